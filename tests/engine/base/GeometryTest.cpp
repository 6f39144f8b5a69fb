/*
 * Checks the rectangle tests and the affine transform arithmetic against values worked out by
 * hand. The rectangle cases come from small tables whose entries sit on an edge, inside it or
 * slightly past it. The transform cases fix the conventions other code can build on: y points up,
 * so a clockwise quarter turn sends +x to -y.
 */
#include <gtest/gtest.h>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"

namespace easel {
namespace {

TEST(RectTest, ContainsPointIncludesEdges) {
    const Rect box(10, 20, 100, 50);
    struct Case {
        Vec2 point;
        bool inside;
    };
    // The box spans x 10 to 110 and y 20 to 70, so {110, 70} is its far corner and 110.1 or 70.1
    // lies just past it.
    const Case cases[] = {
        {{10, 20}, true},      {{110, 70}, true},    {{60, 45}, true},     {{9.9f, 45}, false},
        {{110.1f, 45}, false}, {{60, 19.9f}, false}, {{60, 70.1f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST(RectTest, IntersectsRectIsSymmetricAndCountsTouchingEdges) {
    const Rect box(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool hit;
    };
    // Rect(10, 0, 5, 5) shares just the edge x = 10 and still counts, while Rect(0, -6, 5, 5) ends
    // at y = -1 and misses.
    const Case cases[] = {
        {Rect(5, 5, 10, 10), true},   {Rect(10, 0, 5, 5), true},     {Rect(2, 2, 1, 1), true},
        {Rect(-5, -5, 30, 30), true}, {Rect(10.5f, 0, 5, 5), false}, {Rect(0, -6, 5, 5), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.intersectsRect(c.other), c.hit) << c.other.origin.x << "," << c.other.origin.y;
        EXPECT_EQ(c.other.intersectsRect(box), c.hit);
    }
}

TEST(AffineTransformTest, PositiveRotationTurnsClockwise) {
    const Vec2 turned = AffineTransform::rotationClockwise(90.0f).apply(Vec2(1, 0));
    EXPECT_TRUE(turned.equals(Vec2(0, -1))) << turned.x << "," << turned.y;
}

TEST(AffineTransformTest, InverseUndoesAComposedTransform) {
    const AffineTransform t = AffineTransform::translation(30, -7) *
                              AffineTransform::rotationClockwise(33.0f) *
                              AffineTransform::scaling(2.0f, 0.5f);
    const Vec2 p(12.5f, -3.0f);
    EXPECT_TRUE(t.inverted().apply(t.apply(p)).equals(p));
    EXPECT_TRUE((t * t.inverted()).equals(AffineTransform::identity()));
}

TEST(AffineTransformTest, SingularTransformInvertsToIdentityInsteadOfInfinity) {
    // A scale of 0 on x makes the determinant 0 * 1 = 0, so there is no inverse to divide out.
    EXPECT_TRUE(AffineTransform::scaling(0.0f, 1.0f).inverted().equals(AffineTransform::identity()));
}

TEST(AffineTransformTest, RectMapsToTheBoxAroundItsCorners) {
    // The corners land on (0, 0), (1.41, -1.41), (1.41, 1.41) and (2.83, 0), so the enclosing box
    // starts at y = -1.41 and measures 2.83 both ways.
    const Rect box = AffineTransform::rotationClockwise(45.0f).apply(Rect(0, 0, 2, 2));
    const float half = 1.41421356f;
    EXPECT_TRUE(box.equals(Rect(0, -half, 2 * half, 2 * half)))
        << box.origin.x << "," << box.origin.y << " " << box.size.width << "x" << box.size.height;
}

}  // namespace
}  // namespace easel

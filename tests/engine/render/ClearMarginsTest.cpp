// Pictures with clear margins are drawn as the part that shows: the quad shrinks to the visible pixels
// (and a texel around them) without moving or changing a drawn pixel.

#include <cmath>

#include "engine/render/SpriteQuad.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace easel::test {
namespace {

// Where the unclipped quad puts texture coordinate (u, v): its corners span an affine map.
Vec2 positionOf(const QuadVertex (&quad)[4], float u, float v) {
    const float s = (u - quad[0].u) / (quad[1].u - quad[0].u);
    const float t = (v - quad[0].v) / (quad[2].v - quad[0].v);
    return {quad[0].x + s * (quad[1].x - quad[0].x) + t * (quad[2].x - quad[0].x),
            quad[0].y + s * (quad[1].y - quad[0].y) + t * (quad[2].y - quad[0].y)};
}

// Corners of a rotated, stretched quad, with its u and v running either way (flips).
void makeQuad(QuadVertex (&quad)[4], bool flipX, bool flipY) {
    const float uLeft = flipX ? 1.0f : 0.0f;
    const float vBottom = flipY ? 0.0f : 1.0f;
    const Color4B white{255, 255, 255, 255};
    quad[0] = quadVertex({100.0f, 50.0f}, uLeft, vBottom, white);
    quad[1] = quadVertex({180.0f, 110.0f}, 1.0f - uLeft, vBottom, white);
    quad[2] = quadVertex({70.0f, 90.0f}, uLeft, 1.0f - vBottom, white);
    quad[3] = quadVertex({150.0f, 150.0f}, 1.0f - uLeft, 1.0f - vBottom, white);
}

struct ClipCase {
    const char* name;
    bool flipX;
    bool flipY;
};

class ClipQuadTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipQuadTest, ClippedCornersStayOnTheSamePicture) {
    QuadVertex whole[4];
    makeQuad(whole, GetParam().flipX, GetParam().flipY);
    QuadVertex clipped[4];
    std::copy(std::begin(whole), std::end(whole), std::begin(clipped));
    const TexelBox box{0.25f, 0.1f, 0.5f, 0.8f};
    ASSERT_TRUE(clipQuadToTexels(clipped, box));
    for (const QuadVertex& corner : clipped) {
        EXPECT_GE(corner.u, box.u0 - 1e-6f);
        EXPECT_LE(corner.u, box.u1 + 1e-6f);
        EXPECT_GE(corner.v, box.v0 - 1e-6f);
        EXPECT_LE(corner.v, box.v1 + 1e-6f);
        const Vec2 expected = positionOf(whole, corner.u, corner.v);
        EXPECT_NEAR(corner.x, expected.x, 1e-3f);
        EXPECT_NEAR(corner.y, expected.y, 1e-3f);
    }
    // Still a quad of the box's four corners, in the renderer's corner order.
    EXPECT_FLOAT_EQ(clipped[0].u, clipped[2].u);
    EXPECT_FLOAT_EQ(clipped[1].u, clipped[3].u);
    EXPECT_FLOAT_EQ(clipped[0].v, clipped[1].v);
    EXPECT_FLOAT_EQ(clipped[2].v, clipped[3].v);
    EXPECT_NE(clipped[0].u, clipped[1].u);
    EXPECT_NE(clipped[0].v, clipped[2].v);
}

INSTANTIATE_TEST_SUITE_P(Flips, ClipQuadTest,
                         ::testing::Values(ClipCase{"Plain", false, false}, ClipCase{"FlippedX", true, false},
                                           ClipCase{"FlippedY", false, true}, ClipCase{"Both", true, true}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ClipQuadTest, ABoxOutsideTheShownRectangleDrawsNothingAndAWholeOneChangesNothing) {
    QuadVertex quad[4];
    makeQuad(quad, false, false);
    const QuadVertex before = quad[3];
    EXPECT_TRUE(clipQuadToTexels(quad, TexelBox{}));
    EXPECT_EQ(quad[3].x, before.x);
    EXPECT_EQ(quad[3].u, before.u);
    // A progress bar or sprite frame that shows only the left half, over a picture visible on the right.
    QuadVertex half[4];
    makeQuad(half, false, false);
    half[1].u = half[3].u = 0.5f;
    EXPECT_FALSE(clipQuadToTexels(half, TexelBox{0.6f, 0.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(clipQuadToTexels(quad, TexelBox{0.0f, 0.0f, 0.0f, 0.0f})) << "nothing visible at all";
}

class ClearMarginsTest : public RenderTest {
  protected:
    // A soft-edged disc in the middle of a wide clear picture; `marked` adds corner pixels of alpha 1
    // (too faint to show), which make the whole picture count as visible.
    void writeDisc(const std::string& name, bool marked) {
        writeImage(assets_.file(name), 96, 64, [marked](int x, int y) {
            if (marked && (x == 0 || x == 95) && (y == 0 || y == 63)) return Color4B{0, 0, 0, 1};
            const float d = std::hypot(x - 60.5f, y - 22.5f);
            const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(9.0f - d, 0.0f, 1.0f) * 255));
            return Color4B{static_cast<std::uint8_t>(200 + x % 50), 80, static_cast<std::uint8_t>(y * 3),
                           alpha};
        });
    }

    ImagePixels draw(const char* file, float rotation, float scale, bool flipX, bool flipY) {
        RefPtr<Scene> scene = Scene::create();
        Sprite* ground = Sprite::create("white.png");
        ground->setPosition(480, 320);
        ground->setScale(30.0f);
        ground->setColor({40, 120, 90});
        scene->addChild(ground);
        Sprite* disc = Sprite::create(file);
        disc->setPosition(470, 300);
        disc->setRotation(rotation);
        disc->setScale(scale);
        disc->setFlippedX(flipX);
        disc->setFlippedY(flipY);
        scene->addChild(disc);
        FrameInfo frame;
        frame.scene = scene.get();
        frame.widthPixels = 480;
        frame.heightPixels = 320;
        return Graphics::instance().renderOffscreen(frame).value_or(ImagePixels{});
    }
};

TEST_F(ClearMarginsTest, DrawnExactlyAsTheWholePictureWouldBe) {
    writeDisc("disc.png", false);
    writeDisc("disc-marked.png", true);
    struct Pose {
        float rotation;
        float scale;
        bool flipX;
        bool flipY;
    };
    for (const Pose pose : {Pose{0, 1, false, false}, Pose{30, 3, false, false}, Pose{-75, 5.5f, true, false},
                            Pose{200, 0.6f, false, true}, Pose{12, 7, true, true}}) {
        const ImagePixels clipped = draw("disc.png", pose.rotation, pose.scale, pose.flipX, pose.flipY);
        const ImagePixels whole = draw("disc-marked.png", pose.rotation, pose.scale, pose.flipX, pose.flipY);
        ASSERT_EQ(clipped.rgba.size(), whole.rgba.size());
        ASSERT_FALSE(clipped.rgba.empty());
        int worst = 0;
        for (std::size_t i = 0; i < clipped.rgba.size(); ++i)
            worst = std::max(worst, std::abs(int(clipped.rgba[i]) - int(whole.rgba[i])));
        EXPECT_LE(worst, 1) << "rotation " << pose.rotation << ", scale " << pose.scale;
    }
}

TEST_F(ClearMarginsTest, APictureWithNothingVisibleDrawsNothing) {
    writeImage(assets_.file("clear.png"), 32, 32, [](int, int) { return Color4B{255, 0, 0, 0}; });
    const ImagePixels frame = draw("clear.png", 0, 4, false, false);
    ASSERT_FALSE(frame.rgba.empty());
    EXPECT_EQ(pixelAt(frame, 235, 150).g, 120) << "the ground shows through";
    EXPECT_EQ(Graphics::instance().renderer()->lastFrameStats().quads, 1);
}

}  // namespace
}  // namespace easel::test

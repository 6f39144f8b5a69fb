/*
 * Pins the easing curves that applyEase computes, first at hand-checked points inside the range
 * and then at and beyond both ends.
 */
#include <gtest/gtest.h>

#include "engine/timeline/Ease.h"

namespace easel {
namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, CurvesHitTheirKnownPoints) {
    // The Out curves mirror the In curves: QuadOut at 0.5 is 1 - 0.25 = 0.75. An InOut curve
    // squeezes both into halves, so QuadInOut at 0.25 is 0.5 * 0.25 = 0.125.
    const EasePoint points[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::Constant, 0.99f, 0.0f},
        {Ease::QuadIn, 0.5f, 0.25f},        {Ease::QuadOut, 0.5f, 0.75f},
        {Ease::QuadInOut, 0.25f, 0.125f},   {Ease::QuadInOut, 0.75f, 0.875f},
        {Ease::CubicIn, 0.5f, 0.125f},      {Ease::CubicOut, 0.5f, 0.875f},
        {Ease::CubicInOut, 0.25f, 0.0625f}, {Ease::CubicInOut, 0.75f, 0.9375f},
        {Ease::SineIn, 0.5f, 0.29289f},     {Ease::SineOut, 0.5f, 0.70711f},
        {Ease::SineInOut, 0.5f, 0.5f},      {Ease::ExpoIn, 0.5f, 0.03125f},
        {Ease::ExpoOut, 0.5f, 0.96875f},    {Ease::ExpoInOut, 0.5f, 0.5f},
        {Ease::BackIn, 0.5f, -0.0876975f},  {Ease::BackOut, 0.5f, 1.0876975f},
        {Ease::BackInOut, 0.5f, 0.5f},      {Ease::BounceOut, 1.0f / 2.75f, 1.0f},
        {Ease::BounceIn, 0.5f, 0.234375f},  {Ease::BounceOut, 0.5f, 0.765625f},
        {Ease::BounceInOut, 0.5f, 0.5f},
    };
    for (const EasePoint& p : points) {
        EXPECT_NEAR(applyEase(p.ease, p.t), p.expected, 1e-4f)
            << "ease " << static_cast<int>(p.ease) << " at " << p.t;
    }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop relies on BounceInOut being the last enumerator; a curve added after it would go
    // unchecked.
    for (int e = 0; e <= static_cast<int>(Ease::BounceInOut); ++e) {
        const Ease ease = static_cast<Ease>(e);
        // Compared exactly, because a bare power curve misses its end: 2^-10 is not 0.
        EXPECT_EQ(applyEase(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(applyEase(ease, 1.0f), 1.0f) << e;
        EXPECT_EQ(applyEase(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(applyEase(ease, 1.5f), 1.0f) << e;
    }
}

}  // namespace
}  // namespace easel

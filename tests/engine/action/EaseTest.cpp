/*
 * Checks the easing curves in two ways: by shape, over a table of in, out and in-out triples, and
 * by value, at chosen points. The shape test needs no known numbers, because symmetry ties each in
 * curve to its out curve. Symmetry alone would accept a wrong formula that is mirrored faithfully,
 * so the second test pins actual values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Ease.h"

namespace easel {
namespace {

struct Curve {
    std::string name;
    EaseFunction in;
    EaseFunction out;
    EaseFunction inOut;
};

const std::vector<Curve>& curves() {
    static const std::vector<Curve> all = {
        {"sine", ease::sineIn, ease::sineOut, ease::sineInOut},
        {"quad", ease::quadIn, ease::quadOut, ease::quadInOut},
        {"cubic", ease::cubicIn, ease::cubicOut, ease::cubicInOut},
        {"exponential", ease::exponentialIn, ease::exponentialOut, ease::exponentialInOut},
        {"back", ease::backIn, ease::backOut, ease::backInOut},
        {"elastic", ease::elasticIn, ease::elasticOut, ease::elasticInOut},
        {"bounce", ease::bounceIn, ease::bounceOut, ease::bounceInOut},
    };
    return all;
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndMirrors) {
    for (const Curve& c : curves()) {
        SCOPED_TRACE(c.name);
        for (EaseFunction f : {c.in, c.out, c.inOut}) {
            // An exponential written as 2^(10(t - 1)) gives about 0.00098 at t = 0, which the 1e-3
            // tolerance still admits.
            EXPECT_NEAR(f(0.0f), 0.0f, 1e-3f);
            EXPECT_NEAR(f(1.0f), 1.0f, 1e-3f);
        }
        EXPECT_NEAR(c.inOut(0.5f), 0.5f, 1e-3f);
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) {
            EXPECT_NEAR(c.in(t), 1.0f - c.out(1.0f - t), 1e-3f) << "t=" << t;
            EXPECT_NEAR(c.inOut(t), 1.0f - c.inOut(1.0f - t), 1e-3f) << "t=" << t;
        }
    }
}

TEST(EaseTest, StandardCurveValues) {
    struct Case {
        const char* name;
        EaseFunction f;
        float t;
        float expected;
    };
    // Worked by hand: cubicInOut is 4t^3 in its first half, so 0.25 gives 0.0625;
    // bounceInOut(0.25) is (1 - bounceOut(0.5)) / 2 = (1 - 0.765625) / 2 = 0.1171875.
    const Case cases[] = {
        {"cubicIn", ease::cubicIn, 0.5f, 0.125f},
        {"cubicInOut", ease::cubicInOut, 0.25f, 0.0625f},
        {"cubicInOut", ease::cubicInOut, 0.75f, 0.9375f},
        {"exponentialIn", ease::exponentialIn, 0.5f, 0.03125f},
        {"exponentialInOut", ease::exponentialInOut, 0.25f, 0.015625f},
        {"sineOut", ease::sineOut, 0.5f, 0.7071068f},
        {"backIn", ease::backIn, 0.5f, -0.0876975f},
        {"bounceOut", ease::bounceOut, 0.5f, 0.765625f},
        {"bounceOut", ease::bounceOut, 0.2f, 0.3025f},
        {"bounceInOut", ease::bounceInOut, 0.25f, 0.1171875f},
        {"elasticOut", ease::elasticOut, 0.075f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.f(c.t), c.expected, 1e-4f) << c.name << "(" << c.t << ")";
}

}  // namespace
}  // namespace easel

// Every activity played by its bot, its frames drawn into the kept off-screen buffer, which redraws
// only what changed since the frame before: now and then the same frame is drawn whole into a buffer
// of its own, and the two must not differ in a single pixel.

#include <gtest/gtest.h>

#include <string>

#include "activities/ActivityTable.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "tests/game/support/GameDriver.h"
#include "tests/game/support/PrintActivityRow.h"
#include "tools/autoplay/Autoplay.h"

namespace game_test {
namespace {

// Half the design size keeps the run short and puts damage on pixels of two design units.
constexpr int kWidth = 480;
constexpr int kHeight = 320;
// Every second frame is drawn (the kept buffer's last frame is then two behind), every fifth drawn
// one compared: the drawing's long play stays a few seconds.
constexpr int kDrawEvery = 2;
constexpr int kCompareEvery = 5;

class ChangedOnlyRedraw : public ::testing::TestWithParam<ActivityRow> {};

TEST_P(ChangedOnlyRedraw, TheBotsPlayLooksTheSameAsWholeFrames) {
    easel::Graphics& graphics = easel::Graphics::instance();
    easel::RenderTarget wholeTarget;
    int gameFrames = 0;
    int frames = 0;  // drawn
    int shortWay = 0;
    int compared = 0;
    int differing = 0;
    std::string first;
    easel::ImagePixels kept;
    easel::ImagePixels whole;
    const GameDriver* playing = nullptr;

    DriverOptions options;
    options.afterFrame = [&](double time) {
        easel::Renderer* renderer = graphics.renderer();
        const easel::FrameInfo frame = easel::Graphics::directorFrame(kWidth, kHeight);
        if (++gameFrames % kDrawEvery != 0) return;
        ++frames;
        if (frames % kCompareEvery != 0) {
            graphics.drawOffscreen(frame);
            const easel::FrameStats& stats = renderer->lastFrameStats();
            shortWay += stats.redrawnRects > 0 || stats.quads == 0;
            return;
        }
        ASSERT_TRUE(graphics.renderOffscreen(frame, kept));
        ASSERT_TRUE(wholeTarget.bind(kWidth, kHeight));
        renderer->drawFrame(frame);  // not a kept buffer: drawn whole
        ASSERT_TRUE(wholeTarget.read(whole));
        easel::RenderTarget::unbind();
        ++compared;
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < kept.rgba.size() && i < whole.rgba.size(); ++i)
            bytes += kept.rgba[i] != whole.rgba[i];
        if (bytes > 0 || kept.rgba.size() != whole.rgba.size()) {
            if (differing++ == 0)
                first = "at " + std::to_string(time) + " s in " + (playing ? playing->sceneClass() : "") + ": " +
                        std::to_string(bytes) + " bytes differ";
        }
    };
    {
        GameDriver driver(options);
        playing = &driver;
        // The driver's asset folders hold the shaders.
        if (graphics.renderer() == nullptr) GTEST_SKIP() << "no GL: EGL surfaceless context could not start";
        ASSERT_TRUE(driver.launch());
        std::string report;
        EXPECT_TRUE(runAutoplay(driver.host(), {GetParam().name}, report)) << report;
    }
    wholeTarget.release();
    EXPECT_EQ(differing, 0) << "of " << compared << " frames compared; the first " << first;
    EXPECT_GT(compared, 50);
    // Many frames change in part only: the short way must be taken often.
    EXPECT_GT(shortWay, (frames - compared) / 5) << shortWay << " of " << frames - compared;
}

INSTANTIATE_TEST_SUITE_P(Activities, ChangedOnlyRedraw, ::testing::ValuesIn(activityTable()),
                         [](const ::testing::TestParamInfo<ActivityRow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game_test

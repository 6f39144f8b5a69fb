// Headless frame output: a PNG each time the simulated time crosses a multiple of `every`.

#include <filesystem>

#include "engine/director/Director.h"
#include "engine/host/OffscreenFrames.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace easel::test {
namespace {

// The scene is a 40-pixel white square at scale 5, so 200 design units wide, centred in the 960 x
// 640 design area.
class OffscreenFramesTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // GTEST_SKIP in the base SetUp returns from that function only; without this check the
        // scene would be built with no renderer.
        if (IsSkipped()) return;
        Director::instance().setView(std::make_unique<View>("test", Size(320.0f, 200.0f)));
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::create("white.png");
        sprite->setPosition(480, 320);
        sprite->setScale(5.0f);
        scene->addChild(sprite);
        Director::instance().runWithScene(scene);
    }

    // Frames of 1/30 s with the host's clock, as HeadlessHost reports it.
    static void run(OffscreenFrames& frames, int count) {
        // Counts from 1 because the clock is read after a frame: the first call reports 1/30 s,
        // not 0. Each call of run starts the clock again.
        for (int frame = 1; frame <= count; ++frame) {
            tick();
            frames.afterFrame(frame * static_cast<double>(kFrame));
        }
        // The tests look at the folder as soon as run returns, so the frames are flushed first.
        frames.flush();
    }

    TempFolder out_;
};

TEST_F(OffscreenFramesTest, WritesOneFrameEachTimeTheClockCrossesAMark) {
    // 45 frames end at 45/30 = 1.5 s, so the last frame meets the last mark; 31 frames end at 1.03
    // s, just past the one-second mark.
    const struct {
        double every;
        int frames;
        int expected;
    } cases[] = {
        {0.5, 45, 4},    // 0 (the first frame), 0.5, 1.0, 1.5
        {0.25, 30, 5},   // 0, 0.25, 0.5, 0.75, 1.0
        {0.01, 10, 10},  // marks closer than a frame: one per frame, never more
        {-3.0, 31, 2},   // not a time: every second
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.every);
        // A folder for each interval, so the file count below sees this case's frames alone.
        const std::filesystem::path dir = out_.path() / ("every" + std::to_string(c.every));
        OffscreenFrames frames(dir.string(), c.every, 960, 640);
        run(frames, c.frames);
        EXPECT_EQ(frames.framesWritten(), c.expected);
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            ++files;
            EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
        }
        EXPECT_EQ(files, c.expected) << "temporary files left behind, or frames missing";
        // Frames are numbered from 0, so the last of four is number 3.
        EXPECT_TRUE(std::filesystem::exists(frames.framePath(c.expected - 1)));
    }
}

TEST_F(OffscreenFramesTest, FramesHaveTheWindowSizeAndShowTheScene) {
    OffscreenFrames frames((out_.path() / "frames").string(), 1.0, 960, 640);
    run(frames, 1);
    EXPECT_EQ(frames.framePath(0), (out_.path() / "frames" / "frame_00000.png").string());
    const std::optional<ImagePixels> first = decodeImageFile(frames.framePath(0));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->width, 320);
    EXPECT_EQ(first->height, 200);
    EXPECT_EQ(pixelAt(*first, 160, 100), (Color4B{255, 255, 255, 255}));

    // The window changes size: frames follow it.
    Director::instance().getView()->setFrameSize(Size(200.0f, 100.0f));
    run(frames, 30);
    const std::optional<ImagePixels> second = decodeImageFile(frames.framePath(1));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->width, 200);
    EXPECT_EQ(second->height, 100);
    EXPECT_EQ(pixelAt(*second, 100, 50), (Color4B{255, 255, 255, 255}));

    // And back: a frame read into a buffer recycled from a smaller one is whole.
    Director::instance().getView()->setFrameSize(Size(320.0f, 200.0f));
    run(frames, 60);  // the clock given starts again at 0: the next mark is at 2 s
    const std::optional<ImagePixels> third = decodeImageFile(frames.framePath(2));
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->width, 320);
    EXPECT_EQ(third->height, 200);
    EXPECT_EQ(pixelAt(*third, 160, 100), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(*third, 0, 0), pixelAt(*first, 0, 0));
    EXPECT_EQ(pixelAt(*third, 319, 199), pixelAt(*first, 319, 199));
}

TEST_F(OffscreenFramesTest, AFolderThatCannotBeMadeStopsFramesButNotTheRun) {
    const std::string blocker = out_.file("taken");
    writeBytes(blocker, {1, 2, 3});  // a file where the folder should go
    LogCapture logs;
    // The log capture is already in place, so a message from the constructor counts too. Ten
    // frames reach 0.33 s and pass the marks 0, 0.1, 0.2 and 0.3, so a retry at each mark would
    // log more than once.
    OffscreenFrames frames(blocker + "/frames", 0.1, 960, 640);
    run(frames, 10);
    EXPECT_FALSE(frames.isActive());
    EXPECT_EQ(frames.framesWritten(), 0);
    EXPECT_EQ(logs.lines().size(), 1u) << "one clear line, not one per frame";
}

}  // namespace
}  // namespace easel::test

// The screen capture writes a PNG of the screen's size into the writable folder, then calls back on
// the main thread; every failure calls back with false.

#include <filesystem>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/GlScreenCapture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace easel::test {
namespace {

// What the callback of one capture reported. It counts the calls rather than setting a flag, so an
// answer given twice fails a test just as a missing one does; calls still at 0 means no answer
// came within the frames allowed.
struct CaptureResult {
    int calls = 0;
    bool succeeded = false;
    std::string path;
    std::thread::id thread;
};

// Frames until the callback has run (bounded), as the game would see it.
CaptureResult captureAndWait(const std::string& name) {
    CaptureResult result;
    // The null first argument ties the answer to no layer, so nothing leaving the stage can hold
    // it back.
    captureScreen(
        nullptr,
        [&result](bool succeeded, const std::string& path) {
            ++result.calls;
            result.succeeded = succeeded;
            result.path = path;
            result.thread = std::this_thread::get_id();
        },
        name);
    // Each round runs a frame and then waits for captures under way, so a slow write does not use
    // up the ten frames. The loop stops at the first answer; with none, the result comes back with
    // calls at 0.
    for (int frame = 0; frame < 10 && result.calls == 0; ++frame) {
        tick();
        waitForScreenCaptures();
    }
    return result;
}

// Builds on EngineTest rather than RenderTest, whose SetUp skips when there is no renderer: the
// refusal and failure tests here need no GL, and those that do check for it themselves.
class ScreenCaptureTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Files::instance().addSearchPath(CHALKWICK_ASSET_ROOT);
        writeFixtureImages(assets_);
        Files::instance().setWritableFolder(writable_.path().string());
        // The view's size is the size the picture must have: 300 x 200.
        Director::instance().setView(std::make_unique<View>("test", Size(300.0f, 200.0f)));
        // Installed anew for each test, because one of them replaces the writer with an empty one.
        installGlScreenCapture();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Graphics is shared by all tests, so one that turned it off must not leave it off for the
        // next.
        Graphics::instance().setEnabled(true);
        Graphics::instance().shutdown();
    }

    AssetFolder assets_;
    // Kept apart from the assets, so a listing of this folder shows only what captures wrote.
    TempFolder writable_;
};

TEST_F(ScreenCaptureTest, WritesTheScreenAtItsSizeAndCallsBackOnTheMainThread) {
    if (Graphics::instance().renderer() == nullptr)
        GTEST_SKIP() << "no GL: EGL surfaceless context could not start";
    Scene* scene = Scene::create();
    Sprite* square = Sprite::create("white.png");
    // The centre of the 960 x 640 design area. Both axes shrink by 0.3125 to fit 300 x 200, so the
    // 40-pixel picture at scale 6 covers 240 units, or 75 pixels, around (150, 100). Pixel (5, 5)
    // lies well outside it and shows the background.
    square->setPosition(480, 320);
    square->setScale(6.0f);
    square->setColor({30, 140, 250});
    scene->addChild(square);
    Director::instance().runWithScene(scene);

    const CaptureResult result = captureAndWait("GalleryImageName.png");
    ASSERT_EQ(result.calls, 1);
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.path, writable_.file("GalleryImageName.png"));
    EXPECT_EQ(result.thread, std::this_thread::get_id());

    const std::optional<ImagePixels> image = decodeImageFile(result.path);
    ASSERT_TRUE(image.has_value()) << "the capture is not a readable PNG";
    EXPECT_EQ(image->width, 300);
    EXPECT_EQ(image->height, 200);
    EXPECT_EQ(pixelAt(*image, 150, 100), (Color4B{30, 140, 250, 255}));
    EXPECT_EQ(pixelAt(*image, 5, 5), (Color4B{0, 0, 0, 255}));
    // Nothing but the photo is left behind.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(writable_.path()))
        files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<std::string>{"GalleryImageName.png"});

    // A second capture overwrites the first with the new screen.
    square->setColor({250, 60, 20});
    ASSERT_TRUE(captureAndWait("GalleryImageName.png").succeeded);
    EXPECT_EQ(pixelAt(decodeImageFile(result.path).value(), 150, 100), (Color4B{250, 60, 20, 255}));
}

TEST_F(ScreenCaptureTest, NamesThatLeaveTheWritableFolderAreRefused) {
    // A parent path, a subfolder, an absolute path, a backslash as separator, the bare parent and
    // an empty name.
    for (const char* name : {"../x.png", "a/b.png", "/tmp/x.png", "..\\x.png", "..", ""}) {
        SCOPED_TRACE(name);
        // A fresh log for each name, so the line from an earlier refusal cannot satisfy this
        // check.
        LogCapture logs;
        const CaptureResult result = captureAndWait(name);
        EXPECT_EQ(result.calls, 1);
        EXPECT_FALSE(result.succeeded);
        EXPECT_TRUE(logs.contains("refused"));
    }
    // Where "../x.png" would have landed; the next check covers names that would have ended up
    // inside the folder.
    EXPECT_FALSE(std::filesystem::exists(writable_.path().parent_path() / "x.png"));
    EXPECT_TRUE(std::filesystem::is_empty(writable_.path()));
}

TEST_F(ScreenCaptureTest, WithoutGlItCallsBackFalseWithALogLine) {
    Graphics::instance().setEnabled(false);
    Director::instance().runWithScene(Scene::create());
    LogCapture logs;
    const CaptureResult result = captureAndWait("shot.png");
    EXPECT_EQ(result.calls, 1);
    EXPECT_FALSE(result.succeeded);
    EXPECT_TRUE(logs.contains("screen capture"));
    EXPECT_FALSE(std::filesystem::exists(writable_.file("shot.png")));
}

// A program that runs where no host installed the drawing half still gets its answer.
TEST_F(ScreenCaptureTest, WithNoWriterInstalledItCallsBackFalseWithALogLine) {
    // An empty writer takes the place of the one SetUp installed.
    installScreenCaptureWriter({});
    Director::instance().runWithScene(Scene::create());
    LogCapture logs;
    const CaptureResult result = captureAndWait("shot.png");
    EXPECT_EQ(result.calls, 1);
    EXPECT_FALSE(result.succeeded);
    EXPECT_TRUE(logs.contains("installed no capture writer"));
    EXPECT_FALSE(std::filesystem::exists(writable_.file("shot.png")));
}

TEST_F(ScreenCaptureTest, AFolderThatCannotBeWrittenFailsTheCapture) {
    if (Graphics::instance().renderer() == nullptr)
        GTEST_SKIP() << "no GL: EGL surfaceless context could not start";
    Director::instance().runWithScene(Scene::create());
    std::filesystem::remove_all(writable_.path());  // the folder went away under the game
    LogCapture logs;
    const CaptureResult result = captureAndWait("shot.png");
    EXPECT_EQ(result.calls, 1);
    EXPECT_FALSE(result.succeeded);
    // Only that something was logged is checked, not its wording.
    EXPECT_FALSE(logs.lines().empty());
}

TEST_F(ScreenCaptureTest, HeadlessTheAnswerComesAtTheFrameAfterTheCaptureEveryTime) {
    if (Graphics::instance().renderer() == nullptr)
        GTEST_SKIP() << "no GL: EGL surfaceless context could not start";
    HeadlessHost host({Size(300.0f, 200.0f), false}, {});
    host.install();
    Director::instance().runWithScene(Scene::create());
    // However slow the writer thread is, the host waits for it: the same frame in every run.
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        // Stays 0 until a successful answer; a failed one also stores 0, so the last check of the
        // run catches both.
        std::uint64_t answeredAt = 0;
        const std::uint64_t askedAt = host.frames();
        captureScreen(
            nullptr, [&](bool succeeded, const std::string&) { answeredAt = succeeded ? host.frames() : 0; },
            "shot.png");
        host.step();  // renders the screen, the write finishes before the frame ends
        EXPECT_EQ(answeredAt, 0u);
        host.step();  // the answer runs first thing
        // Asked at frame count 0, the answer must read 1: it runs during the second step, not the
        // first.
        EXPECT_EQ(answeredAt, askedAt + 1);
    }
    // Done here and not in TearDown, which runs only after the local host is destroyed.
    Audio::instance().setBackend(nullptr);  // its clock reads this host
}

TEST_F(ScreenCaptureTest, AnAnswerNeverReachesALayerThatHasGone) {
    Graphics::instance().setEnabled(false);  // the failure answer takes the same road, with no GL needed
    Director::instance().runWithScene(Scene::create());
    const struct {
        const char* name;
        bool leaves;
    } cases[] = {{"stays on stage", false}, {"leaves before the answer", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* layer = Node::create();
        Director::instance().getRunningScene()->addChild(layer);
        int calls = 0;
        captureScreen(
            layer, [&calls](bool, const std::string&) { ++calls; }, "shot.png");
        if (c.leaves) {
            // Removal drops the scene's hold on the layer, and draining drops the one the pool has
            // kept since create().
            layer->removeFromParent();
            AutoreleasePool::instance().drain();  // only the capture holds it now
        }
        // Runs all four frames instead of stopping at the first answer: silence can only be shown
        // by waiting, and a repeated answer would push the count past 1.
        for (int frame = 0; frame < 4; ++frame) {
            tick();
            waitForScreenCaptures();
        }
        EXPECT_EQ(calls, c.leaves ? 0 : 1);
    }
}

}  // namespace
}  // namespace easel::test

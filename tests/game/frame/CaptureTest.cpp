// A screen capture in a headless run answers on a fixed frame, however long the file takes to write:
// the host waits for the write at the end of the frame that took the picture, so a run that replays a
// photo sees it at the same moment every time.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Scene.h"
#include "tests/game/support/GameDriver.h"

namespace {

TEST(HeadlessCapture, TheCallbackComesOnTheFrameAfterThePicture) {
    game_test::GameDriver driver;
    driver.runScene(easel::Scene::create());
    driver.step();

    int calls = 0;
    bool written = false;
    std::string path;
    easel::captureScreen(
        nullptr,
        [&](bool succeeded, const std::string& file) {
            ++calls;
            written = succeeded;
            path = file;
        },
        "HeadlessCapture.png");
    // The picture is taken in the next frame and written off the main thread; its answer is posted
    // for the frame after.
    driver.step();
    EXPECT_EQ(calls, 0);
    driver.step();
    ASSERT_EQ(calls, 1);
    if (written) {
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
    driver.advance(0.5);
    EXPECT_EQ(calls, 1);
}

}  // namespace

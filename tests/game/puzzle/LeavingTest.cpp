// Leaving through the home button, and a scene whose files are broken.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Settings.h"
#include "shell/SettingsKeys.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace puzzle_test {
namespace {

const easel::Vec2 kHome(40.0f, 40.0f);
constexpr const char* kHub = "GamePlaySceneSelection";

using Leaving = PuzzleFixture;

TEST_F(Leaving, HomeStoresFourAndCancelsWhatWasAboutToHappen) {
    playOpening();
    tapCard(0);
    const int clicks = effects(kClick);
    host().tap(kHome);
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition), 4);
    EXPECT_EQ(effects(kClick), clicks + 1);
    // The board would have faded in after 0.5 s and its grid come in after 1.5 s.
    driver_.advance(0.4);
    EXPECT_EQ(node("puzzleslovingBg")->getOpacity(), 0);
    EXPECT_EQ(board(), "");
    ASSERT_TRUE(host().advanceUntilScene(kHub, 2.0));
}

TEST_F(Leaving, HomeWhileAPieceIsHeldEndsTheTouchThere) {
    playOpening();
    openJigsaw();
    constexpr int kFirst = 901;
    constexpr int kSecond = 902;
    director().handleTouch(easel::TouchPhase::Began, kFirst, centre(item(0)));
    director().handleTouch(easel::TouchPhase::Began, kSecond, kHome);
    // Nothing plays on in the fading scene: the held piece is not carried onto its slot.
    director().handleTouch(easel::TouchPhase::Moved, kFirst, centre(slot(0)));
    EXPECT_FALSE(scene_->pieces()[0].done);
    EXPECT_EQ(effects(kDrop), 0);
    director().handleTouch(easel::TouchPhase::Ended, kFirst, centre(slot(0)));
    ASSERT_TRUE(host().advanceUntilScene(kHub, 2.0));
}

// A child holding a piece taps home with another finger: the piece goes home, as a second finger always
// sends it, instead of staying mid-way with its ghost showing through the fade.
TEST_F(Leaving, HomeTappedByASecondFingerSendsTheHeldPieceHome) {
    playOpening();
    openJigsaw();
    const easel::Vec2 home = node(item(0))->getPosition();
    host().touchDown(centre(item(0)), 0);
    host().touchMove(easel::Vec2(480.0f, 560.0f), 0);
    ASSERT_TRUE(scene_->pieces()[0].held);
    ASSERT_TRUE(node(picture(0))->isVisible());
    host().touchDown(kHome, 1);
    EXPECT_FALSE(scene_->pieces()[0].held);
    EXPECT_TRUE(node(item(0))->getPosition().equals(home));
    EXPECT_FALSE(node(picture(0))->isVisible());
    ASSERT_TRUE(host().advanceUntilScene(kHub, 2.0));
}

// A damaged classroom file leaves nothing to play, but the scene builds, names what is missing, takes
// touches everywhere and lets the child go home.
TEST(PuzzleBrokenFile, SceneWithAnUnreadableClassroomFileSurvivesTouchesAndGoesHome) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("chalkwick-broken-puzzle-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "puzzleSloving.csb", std::ios::binary) << "not a scene file";
    game_test::DriverOptions options = game_test::activityOptions();
    options.overrideFolders.push_back(folder.string());
    {
        game_test::GameDriver driver(options);
        driver.runScene(Puzzle::createScene());
        driver.step();
        ASSERT_EQ(driver.sceneClass(), Puzzle::kClassName);
        EXPECT_TRUE(driver.logged("puzzleslovingBg"));
        driver.advance(3.0);
        game_test::dragAllOver(driver);
        driver.advance(5.0);
        EXPECT_EQ(driver.sceneClass(), Puzzle::kClassName);
        driver.tap(kHome);
        EXPECT_TRUE(driver.host().advanceUntilScene(kHub, 2.0));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace puzzle_test

// Leaving through the home button.

#include "bridge/SettingsKeys.h"
#include "engine/platform/Settings.h"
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

}  // namespace
}  // namespace puzzle_test

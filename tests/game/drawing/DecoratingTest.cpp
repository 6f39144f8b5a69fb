// Decorating: the pattern and title buttons fill the grid, a choice lays its picture on the drawing by
// the kind last chosen, Done works with or without decorations, and the fourth Done ends the activity.

#include "tests/game/drawing/DrawingPlay.h"

namespace drawing_test {
namespace {

constexpr const char* kApply = "sounds/when-design apply.mp3";
// Designs count from 0 but the picture folders from 1, so design 2 takes its pictures from
// ColorChanges/3.
constexpr int kDesign = 2;

// Every test starts with all regions coloured and the decoration buttons and Done taking touches.
// press() and pick() tap without advancing the clock, so the checks after them read the state
// straight after the touch.
class Decorating : public ::testing::Test {
  protected:
    void SetUp() override {
        game_.playIntro();
        game_.answerPopup(0);
        game_.chooseDesign(kDesign);
        game_.colourIn();
    }
    void press(int i) { game_.host().tap(game_.centre(DrawingPlay::decorationButton(i))); }
    void pick(int k) { game_.host().tap(game_.centre(DrawingPlay::choice(k))); }

    DrawingPlay game_;
};

// The steps run in order on one game, so each row lists everything visible by then and not only
// what that step changed: the title step still expects the pattern laid before it.
TEST_F(Decorating, TheGridChoiceDecoratesByTheKindOfTheLastButtonPressed) {
    struct Step {
        const char* what;
        int button;  // -1: no button before the choice
        int choice;
        std::string pattern;  // "" = hidden
        std::string title;
        std::string firstCell;
    };
    // Choices also count from 0: choice 3 gives 4.png, choice 1 gives 2.png and choice 5 gives
    // 6.png.
    const std::string pattern4 = "ColorChanges/3/Texture/4.png";
    const std::string title2 = "ColorChanges/3/title/2.png";
    const std::string title6 = "ColorChanges/3/title/6.png";
    const Step steps[] = {
        {"a pattern", 0, 3, pattern4, "", "ColorChanges/Grid/Texture/1.png"},
        {"then a title", 1, 1, pattern4, title2, "ColorChanges/Grid/Title/3/1.png"},
        {"another title, same grid", -1, 5, pattern4, title6, "ColorChanges/Grid/Title/3/1.png"},
        {"the pattern button again, no choice yet", 0, -1, pattern4, title6,
         "ColorChanges/Grid/Texture/1.png"},
    };
    int applied = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.button >= 0) press(step.button);
        if (step.choice >= 0) {
            pick(step.choice);
            ++applied;
        }
        EXPECT_TRUE(game_.shown(DrawingPlay::kGrid));
        // The first cell tells which kind fills the grid. Pattern cells come from one folder for
        // this test, title cells from the folder of the design.
        EXPECT_EQ(game_.image(DrawingPlay::choice(0)), step.firstCell);
        EXPECT_EQ(game_.shown(DrawingPlay::decoration(0)), !step.pattern.empty());
        // The picture is compared only when the decoration should be visible, because an empty
        // string here stands for hidden and not for a file name.
        if (!step.pattern.empty()) {
            EXPECT_EQ(game_.image(DrawingPlay::decoration(0)), step.pattern);
        }
        EXPECT_EQ(game_.shown(DrawingPlay::decoration(1)), !step.title.empty());
        if (!step.title.empty()) {
            EXPECT_EQ(game_.image(DrawingPlay::decoration(1)), step.title);
        }
        // The sound counts choices and not button presses: the totals after the four steps are 1,
        // 2, 3 and 3.
        EXPECT_EQ(game_.effects(kApply), applied);
    }
    // The last choice was a title, but the pattern button was pressed after it, so the kind
    // follows the button.
    EXPECT_EQ(game_.scene->getDecorationKind(), 0);
}

TEST_F(Decorating, AChoiceDoesNothingBeforeAButtonOrWhileTheGridIsHidden) {
    pick(2);
    EXPECT_FALSE(game_.shown(DrawingPlay::decoration(0)));
    EXPECT_FALSE(game_.shown(DrawingPlay::decoration(1)));

    press(0);
    // The button has set a kind by now, so hiding the grid by hand leaves its visibility as the
    // only reason to refuse the next choice.
    game_.node(DrawingPlay::kGrid)->setVisible(false);
    pick(2);
    EXPECT_FALSE(game_.shown(DrawingPlay::decoration(0)));
    EXPECT_EQ(game_.effects(kApply), 0);
}

TEST_F(Decorating, DoneWithoutDecorationsLeavesThemHiddenAndCallsTheNextPupil) {
    game_.host().tap(game_.centre(DrawingPlay::kDone));
    EXPECT_FALSE(game_.scene->isDoneEnabled());
    EXPECT_FALSE(game_.scene->isDecorationEnabled(0));
    EXPECT_FALSE(game_.scene->isDecorationEnabled(1));
    EXPECT_EQ(game_.animation(game_.scene->getMakingTimeline()), "RemoveGrid");
    // The buttons are gone: taps where they were do nothing.
    press(0);
    EXPECT_FALSE(game_.shown(DrawingPlay::kGrid));

    // This is kDoneToNextPopup split in two, to look at the popup while it is still coming in at 3
    // s, before it takes touches at 3.5 s.
    game_.driver_.advance(2.0 + 1.0 + kSlack);
    EXPECT_EQ(game_.animation(game_.scene->getPopupTimeline()), "PopUpCome1");
    // The second request belongs to pupil 4.
    EXPECT_EQ(game_.animation(game_.scene->getActingTimeline(4)), "HandRase0");
    game_.driver_.advance(0.5);
    EXPECT_EQ(game_.animation(game_.scene->getPopupTimeline()), "PopUPAni1");
    EXPECT_TRUE(game_.scene->isPopupEnabled(1));
    EXPECT_FALSE(game_.shown(DrawingPlay::decoration(0)));
    EXPECT_FALSE(game_.shown(DrawingPlay::decoration(1)));
}

TEST_F(Decorating, DoneHidesTheGridAndDisablesItsChoices) {
    // The grid has to be open first, or finding it hidden after Done would prove nothing.
    press(1);
    game_.host().tap(game_.centre(DrawingPlay::kDone));
    EXPECT_FALSE(game_.shown(DrawingPlay::kGrid));
    for (int k = 0; k < GamePlaySceneDrawing::kChoiceCount; ++k)
        EXPECT_FALSE(game_.scene->isChoiceEnabled(k));
}

TEST(DrawingEnd, AfterTheFourthRequestTheHomeButtonPulsesAndHomeWritesTwo) {
    DrawingPlay game;
    game.playIntro();
    for (int p = 0; p < GamePlaySceneDrawing::kRequestCount; ++p) {
        // Requests 0 to 3 use designs 0 to 3. playRequest returns after the wait that would bring
        // the next popup, so the home call must have begun by then on the last round and on no
        // earlier one.
        game.playRequest(p, p);
        EXPECT_EQ(game.scene->isCallingHome(), p == GamePlaySceneDrawing::kRequestCount - 1) << p;
    }
    EXPECT_EQ(game.animation(game.scene->getPopupTimeline()), "PopUpCome4");
    // Node names count from 1, so this is the popup of the fourth request, already answered.
    EXPECT_EQ(game.driver_.findNode("PopUpBg/PopUp4")->isVisible(), false);

    game.host().tap(game.centre(game.scene->getHomeButton()));
    // The setting is read before any time passes, so it must be written by the tap itself and not
    // when the scene changes.
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition), 2);
    EXPECT_TRUE(game.host().advanceUntilScene("GamePlaySceneSelection", 2.0));
}

}  // namespace
}  // namespace drawing_test

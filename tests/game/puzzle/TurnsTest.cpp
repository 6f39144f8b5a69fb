// The opening and the four turns: a pupil raises a hand, a card pops up beside them, and the card
// answers one tap once both wait.

#include "tests/game/puzzle/PuzzleFixture.h"

namespace puzzle_test {
namespace {

struct TurnCase {
    int turn;
    int pupil;  // "Ch" + pupil
    const char* come;
    const char* waiting;
    const char* out;
    const char* puzzle;  // the node that fades in
};

const TurnCase kTurns[] = {
    {0, 2, "PopUpCome0", "PopUPAni0", "PopUpOut0", "puzzleslovingBg"},
    {1, 4, "PopUpCome1", "PopUPAni1", "PopUpOut1", "itemfindingBg"},
    {2, 1, "PopUpCome2", "PopUPAni2", "PopUpOut2", "itemfindingBg1"},
    {3, 3, "PopUpCome3", "PopUPAni3", "PopUpOut3", "toymatchingBg"},
};

using Turns = PuzzleFixture;

TEST_F(Turns, OpeningSpeaksThenTheFirstPupilRaisesAHandTwoSecondsLater) {
    EXPECT_EQ(effects("sounds/puzzleslovingstart.mp3"), 1);
    driver_.advance(kOpeningSeconds - 2 * kFrame);
    EXPECT_EQ(effects(kHandsUp), 0);
    EXPECT_EQ(scene_->getCardTimeline()->getCurrentAnimationName(), "");
    driver_.advance(4 * kFrame);
    EXPECT_EQ(effects(kHandsUp), 1);
    EXPECT_EQ(scene_->getCardTimeline()->getCurrentAnimationName(), "PopUpCome0");
}

// Each turn in its fixed order: the pupil, the card and its three animations, and taps that come too
// early or too late.
TEST_F(Turns, EachTurnRaisesItsPupilsHandAndItsCardAnswersOneTapOnceArmed) {
    playOpening();
    for (const TurnCase& t : kTurns) {
        SCOPED_TRACE(t.come);
        easel::Timeline* hand = scene_->getHandTimeline(t.pupil - 1);
        ASSERT_TRUE(scene_->isPopupArmed(t.turn));
        EXPECT_EQ(scene_->getCardTimeline()->getCurrentAnimationName(), t.waiting);
        EXPECT_EQ(hand->getCurrentAnimationName(), "HandRase1");
        EXPECT_EQ(effects(kHandsUp), t.turn + 1);
        for (int other = 0; other < Puzzle::kTurnCount; ++other) {
            if (other != t.turn) {
                EXPECT_FALSE(scene_->isPopupArmed(other)) << other;
            }
        }

        const int clicks = effects(kClick);
        tapCard(t.turn);
        EXPECT_EQ(effects(kClick), clicks + 1);
        EXPECT_EQ(scene_->getCardTimeline()->getCurrentAnimationName(), t.out);
        EXPECT_EQ(hand->getCurrentAnimationName(), "HandRase2");
        EXPECT_EQ(scene_->getCurrentPopup(), t.turn);
        EXPECT_FALSE(scene_->isPopupArmed(t.turn));
        // Once opened the card stays closed.
        tapCard(t.turn);
        EXPECT_EQ(effects(kClick), clicks + 1);

        // Its puzzle fades in half a second later.
        driver_.advance(0.5 - 2 * kFrame);
        EXPECT_EQ(node(t.puzzle)->getOpacity(), 0);
        driver_.advance(1.0 + 6 * kFrame);
        EXPECT_EQ(node(t.puzzle)->getOpacity(), 255);
        driver_.advance(1.0);

        // Play the puzzle to the start of the next turn.
        switch (t.turn) {
            case 0:
                playGrid(0);
                driver_.advance(kGridToGrid + kSlack);
                playGrid(1);
                driver_.advance(kJigsawToNextTurn + kSlack);
                break;
            case 1:
            case 2:
                findAll(t.turn - 1);
                driver_.advance(kPictureToNextTurn + kSlack);
                break;
            default:
                continue;
        }
        // The next card comes up with its hand but does not answer yet.
        const TurnCase& next = kTurns[t.turn + 1];
        EXPECT_EQ(scene_->getCardTimeline()->getCurrentAnimationName(), next.come);
        EXPECT_EQ(scene_->getHandTimeline(next.pupil - 1)->getCurrentAnimationName(), "HandRase0");
        const int before = effects(kClick);
        tapCard(next.turn);
        EXPECT_EQ(effects(kClick), before);
        EXPECT_FALSE(scene_->isPopupArmed(next.turn));
        driver_.advance(kCardArmSeconds);
    }
}

TEST_F(Turns, ACardTappedBeforeItsTurnDoesNothing) {
    playOpening();
    for (int k = 1; k < Puzzle::kTurnCount; ++k) tapCard(k);
    EXPECT_EQ(effects(kClick), 0);
    EXPECT_EQ(scene_->getCardTimeline()->getCurrentAnimationName(), "PopUPAni0");
}

}  // namespace
}  // namespace puzzle_test

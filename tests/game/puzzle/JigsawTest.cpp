// Puzzle 0: the jigsaw's two grids of six pieces.

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace puzzle_test {
namespace {

// Plays the jigsaw with simulated touches and checks what the scene shows: node positions,
// visibility and opacity, sound counts and the board timeline. The set-up goes through the opening
// and the first card, so a test starts with the first grid answering. Touches take effect at once,
// while checks, hints and grid changes come later on the driver's clock, so tests advance time in
// steps and look around the moment a change is due. A test of the second grid has to complete the
// first one and wait for the second to arm.
constexpr const char* kPraise = "sounds/puzzleSound/";

class Jigsaw : public PuzzleFixture {
  protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        playOpening();
        openJigsaw();
        // Read after openJigsaw, so that the first pick of a piece makes clicks() 1 and not 2.
        clickBase_ = effects(kClick);
    }
    // Clicks since the puzzle armed (the card's tap was one).
    int clicks() const { return effects(kClick) - clickBase_; }
    int clickBase_ = 0;
    // From the first grid's start to the second grid answering.
    void toSecondGrid() {
        // The six pieces go down with no time between them. The wait then covers three steps of
        // one second: the check after the drop, the first grid's way out and the second grid's way
        // in.
        playGrid(0);
        driver_.advance(kGridToGrid + kSlack);
    }
    bool placed(int i) { return scene_->pieces()[i].done; }
};

TEST_F(Jigsaw, APieceIsPlacedTheMomentItMeetsItsSlotAndSettlesIntoIt) {
    const easel::Vec2 slotCentre = centre(slot(2));
    EXPECT_FALSE(node(picture(2))->isVisible());
    host().touchDown(centre(item(2)));
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(scene_->getBoardTimeline()->isPlaying());
    EXPECT_EQ(scene_->getBoardTimeline()->getCurrentFrame(), 60);
    // The ghost shows where it goes.
    EXPECT_TRUE(node(picture(2))->isVisible());
    EXPECT_LT(node(picture(2))->getOpacity(), 255);

    host().touchMove(centre(slot(2)));
    EXPECT_TRUE(placed(2));
    EXPECT_FALSE(node(item(2))->isVisible());
    EXPECT_EQ(node(picture(2))->getOpacity(), 255);
    EXPECT_EQ(effects(kDrop), 1);
    // The release that follows changes nothing.
    host().touchMove(easel::Vec2(480.0f, 600.0f));
    host().touchUp(easel::Vec2(480.0f, 600.0f));
    EXPECT_FALSE(node(item(2))->isVisible());
    EXPECT_TRUE(node(picture(2))->isVisible());

    driver_.advance(0.3 + kSlack);
    EXPECT_NEAR(centre(picture(2)).x, slotCentre.x, 0.01f);
    EXPECT_NEAR(centre(picture(2)).y, slotCentre.y, 0.01f);
}

TEST_F(Jigsaw, APieceLetGoElsewhereJumpsHomeCanBePickedAgainAtOnceAndItsHintReturnsASecondLater) {
    const easel::Vec2 home = node(item(1))->getPosition();
    const easel::Vec2 away(480.0f, 560.0f);
    host().touchDown(centre(item(1)));
    host().touchMove(away);
    EXPECT_TRUE(node(item(1))->getPosition().equals(away));
    host().touchUp(away);
    EXPECT_TRUE(node(item(1))->getPosition().equals(home));
    EXPECT_FALSE(node(picture(1))->isVisible());
    EXPECT_FALSE(placed(1));

    // No time has passed since the release, so the second click proves that picking does not wait
    // for the hint to return.
    host().touchDown(centre(item(1)));
    EXPECT_EQ(clicks(), 2);
    host().touchUp(centre(item(1)));
    // The two releases fall at the same moment, so one second counts for both. The hint is looked
    // for two frames before it is due and again two frames after, which pins the delay without
    // relying on one exact frame.
    driver_.advance(1.0 - 2 * kFrame);
    EXPECT_EQ(board(), "");
    driver_.advance(4 * kFrame);
    EXPECT_EQ(board(), "itemAni0");
    placePiece(1);
    EXPECT_TRUE(placed(1));
}

TEST_F(Jigsaw, PickingAnotherPieceLeavesAPlacedOnePlaced) {
    placePiece(0);
    // Longer than the 0.3 s settling, so the position read next is the final one.
    driver_.advance(0.5);
    const easel::Vec2 settled = node(picture(0))->getPosition();
    host().touchDown(centre(item(3)));
    host().touchMove(easel::Vec2(480.0f, 560.0f));
    EXPECT_FALSE(node(item(0))->isVisible());
    EXPECT_TRUE(node(picture(0))->isVisible());
    EXPECT_EQ(node(picture(0))->getOpacity(), 255);
    EXPECT_TRUE(node(picture(0))->getPosition().equals(settled));
    EXPECT_TRUE(placed(0));
    EXPECT_FALSE(placed(3));
    host().touchUp(easel::Vec2(480.0f, 560.0f));
    // The placed piece cannot be picked where it went.
    host().tap(centre(slot(0)));
    // One click for piece 0 and one for piece 3; the tap on the filled slot adds none.
    EXPECT_EQ(clicks(), 2);
}

TEST_F(Jigsaw, OnlyTheFirstGridPraisesEachPieceASecondAfterItsDrop) {
    struct Case {
        int grid;
        int praisePerPiece;
    };
    for (const Case c : {Case{0, 1}, Case{1, 0}}) {
        SCOPED_TRACE(c.grid);
        // The first grid's last piece has already had its second of waiting, so this is more than
        // the second grid needs to arm.
        if (c.grid == 1) driver_.advance(kGridToGrid + kSlack);
        for (int k = 0; k < Puzzle::kPiecesPerGrid; ++k) {
            // Pieces are numbered through both grids: with six to a grid, the third piece of grid
            // 1 is 6 + 2 = 8.
            const int i = c.grid * Puzzle::kPiecesPerGrid + k;
            const int before = effectsStartingWith(kPraise);
            const int drops = effects(kDrop);
            placePiece(i);
            EXPECT_EQ(effects(kDrop), drops + 1);
            driver_.advance(1.0 - 2 * kFrame);
            EXPECT_EQ(effectsStartingWith(kPraise), before);
            driver_.advance(4 * kFrame);
            EXPECT_EQ(effectsStartingWith(kPraise), before + c.praisePerPiece);
            // The sixth piece completes the grid, so the hint is expected back only after the
            // first five.
            if (k < Puzzle::kPiecesPerGrid - 1) {
                EXPECT_EQ(board(), c.grid == 0 ? "itemAni0" : "itemAni1");
            }
        }
        EXPECT_TRUE(scene_->isGridDone(c.grid));
    }
}

// The last two pieces dropped half a second apart give two checks after the grid is complete: one
// burst, the grid's way out plays to its end, and what follows comes once.
TEST_F(Jigsaw, TwoLastDropsCloseTogetherEndEachGridOnce) {
    struct Case {
        int grid;
        const char* out;
    };
    for (const Case c : {Case{0, "gridOut0"}, Case{1, "gridOut1"}}) {
        SCOPED_TRACE(c.out);
        const int first = c.grid * Puzzle::kPiecesPerGrid;
        for (int k = 0; k < 4; ++k) placePiece(first + k);
        driver_.advance(1.0 + kSlack);
        placePiece(first + 4);
        driver_.advance(0.5);
        placePiece(first + 5);
        driver_.advance(0.5 + kSlack);
        easel::ParticleSystem* burst = scene_->getCompletionParticles();
        EXPECT_TRUE(burst->isActive());
        EXPECT_EQ(board(), c.out);
        burst->stop();

        driver_.advance(0.75);
        EXPECT_FALSE(burst->isActive()) << "a second burst";
        // The way out ran to its end, not cut short by the late check.
        EXPECT_EQ(board(), c.out);
        EXPECT_EQ(scene_->getBoardTimeline()->getCurrentFrame(),
                  scene_->getBoardTimeline()->getAnimationInfo(c.out)->end);
        if (c.grid == 0) {
            driver_.advance(0.5);
            EXPECT_EQ(board(), "gridCome1");
            driver_.advance(1.0);
            EXPECT_EQ(board(), "itemAni1");
            for (int i = 0; i < Puzzle::kPiecesPerGrid; ++i)
                EXPECT_FLOAT_EQ(node(picture(i))->getParent()->getScale(), 0.0f) << i;
        } else {
            driver_.advance(1.5 + kSlack);
            EXPECT_EQ(effects(kHandsUp), 2);
            EXPECT_EQ(scene_->getCardTimeline()->getCurrentAnimationName(), "PopUpCome1");
            driver_.advance(5.0);
            EXPECT_EQ(effects(kHandsUp), 2);
            EXPECT_EQ(node("puzzleslovingBg")->getOpacity(), 0);
        }
    }
}

// A finished picture is a reward: it holds for a moment after its last piece, then leaves in one piece
// (the first shrinks away with its tray, the second fades out with the board), never piece by piece.
TEST_F(Jigsaw, AFinishedPictureHoldsForAMomentAndLeavesWhole) {
    struct Case {
        int grid;
        const char* gone;
    };
    for (const Case c : {Case{0, "the tray has shrunk away"}, Case{1, "the board has faded out"}}) {
        SCOPED_TRACE(c.grid);
        if (c.grid == 1) driver_.advance(kGridToGrid + kSlack);
        playGrid(c.grid);
        const double lastDrop = driver_.time();
        const int first = c.grid * Puzzle::kPiecesPerGrid;
        const easel::Node* tray = node(picture(first))->getParent();
        driver_.advance(0.3 + kSlack);  // settled into the slots
        // Where each picture sits from the tray's centre while the picture is whole.
        std::vector<easel::Vec2> rest;
        for (int k = 0; k < Puzzle::kPiecesPerGrid; ++k)
            rest.push_back(centre(picture(first + k)) - centre(tray));
        const double finished = driver_.time();
        const auto gone = [&] {
            return c.grid == 0 ? tray->getScaleX() == 0.0f : node("puzzleslovingBg")->getOpacity() == 0;
        };
        while (!gone()) {
            ASSERT_LT(driver_.time() - finished, 4.0) << "never " << c.gone;
            const float scale = tray->getScaleX();
            // Full size until a moment after the check that ends the grid.
            if (driver_.time() - lastDrop < 1.0 + 0.25) {
                EXPECT_FLOAT_EQ(scale, 1.0f);
            }
            for (int k = 0; k < Puzzle::kPiecesPerGrid; ++k) {
                const easel::Node* piece = node(picture(first + k));
                EXPECT_TRUE(piece->isVisible()) << k;
                EXPECT_FLOAT_EQ(piece->getScaleX(), 1.0f) << k;
                const easel::Vec2 offset = centre(piece) - centre(tray);
                EXPECT_NEAR(offset.x, rest[k].x * scale, 0.5f) << k << " at " << driver_.time() - finished;
                EXPECT_NEAR(offset.y, rest[k].y * scale, 0.5f) << k << " at " << driver_.time() - finished;
            }
            driver_.step();
        }
        if (c.grid == 0) driver_.advance(1.0);  // the second grid arms
    }
}

// The hint wobbles the pieces; while one is held it stays paused, whichever check or release is due.
TEST_F(Jigsaw, TheHintWaitsWhileAPieceIsHeld) {
    placePiece(0);
    driver_.advance(0.5);
    host().touchDown(centre(item(1)));
    const easel::Vec2 held(470.0f, 560.0f);
    host().touchMove(held);
    // Piece 0's check comes while piece 1 is held.
    driver_.advance(0.5 + kSlack);
    EXPECT_FALSE(scene_->getBoardTimeline()->isPlaying());
    EXPECT_TRUE(node(item(1))->getPosition().equals(held));
    // A running hint would move or turn the piece under the finger.
    EXPECT_FLOAT_EQ(node(item(1))->getRotation(), 0.0f);

    // A release's resume comes while another piece is held.
    host().touchUp(held);
    // The release asks for the hint one second later. Picking piece 2 halfway through means that
    // request comes due during the new hold and must leave the timeline stopped.
    driver_.advance(0.5);
    host().touchDown(centre(item(2)));
    host().touchMove(held);
    driver_.advance(0.5 + kSlack);
    EXPECT_FALSE(scene_->getBoardTimeline()->isPlaying());
    EXPECT_TRUE(node(item(2))->getPosition().equals(held));

    host().touchUp(held);
    driver_.advance(1.0 + kSlack);
    EXPECT_EQ(board(), "itemAni0");
}

TEST_F(Jigsaw, TheSecondGridsPiecesWaitOffTheBoardUntilItArms) {
    host().touchDown(centre(item(6)));
    EXPECT_EQ(clicks(), 0);
    host().touchUp(centre(item(6)));
    toSecondGrid();
    for (int i = Puzzle::kPiecesPerGrid; i < Puzzle::kPieceCount; ++i) {
        EXPECT_TRUE(scene_->pieces()[i].armed) << i;
        EXPECT_TRUE(node(item(i))->getPosition().equals(scene_->pieces()[i].home)) << i;
    }
    host().touchDown(centre(item(7)));
    EXPECT_EQ(scene_->getBoardTimeline()->getCurrentFrame(), 220);
    host().touchUp(centre(item(7)));
}

}  // namespace
}  // namespace puzzle_test

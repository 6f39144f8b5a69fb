// Colouring: rubbing the one enabled brush over the drawing fills its region, the pencil sound counts
// every move of the scene, and a brush let go by lifting comes back right.

#include <array>
#include <functional>

#include "tests/game/drawing/DrawingPlay.h"

namespace drawing_test {
namespace {

constexpr const char* kPencil = "sounds/PencilSounds.mp3";
constexpr const char* kColourDone = "sounds/ColourDone/";
constexpr double kResume = 0.5;

class Colouring : public ::testing::Test {
  protected:
    void SetUp() override {
        game_.playIntro();
        game_.answerPopup(0);
        game_.chooseDesign(0);
    }
    easel::Vec2 home(int b) const { return homes_[b]; }
    void recordHomes() {
        for (int b = 0; b < GamePlaySceneDrawing::kBrushCount; ++b)
            homes_[b] = game_.node(DrawingPlay::brush(b))->getPosition();
    }

    DrawingPlay game_;
    std::array<easel::Vec2, GamePlaySceneDrawing::kBrushCount> homes_{};
};

TEST_F(Colouring, TwoHundredFortyMovesReach240AndTheNextFillsTheRegionAndSendsTheBrushHome) {
    recordHomes();
    ASSERT_EQ(game_.opacity(DrawingPlay::region(0)), 0);
    game_.rubPicture(0, GamePlaySceneDrawing::kFullOpacity);
    EXPECT_EQ(game_.opacity(DrawingPlay::region(0)), 240);
    EXPECT_TRUE(game_.scene->isBrushDragging(0));
    EXPECT_EQ(game_.effectsStartingWith(kColourDone), 0);

    game_.host().touchMove(game_.centre(DrawingPlay::kRubArea));
    EXPECT_EQ(game_.opacity(DrawingPlay::region(0)), 255);
    EXPECT_EQ(game_.effectsStartingWith(kColourDone), 1);
    EXPECT_FALSE(game_.scene->isBrushEnabled(0));
    EXPECT_FALSE(game_.scene->isBrushDragging(0));
    EXPECT_TRUE(game_.node(DrawingPlay::brush(0))->getPosition().equals(home(0)));
    // The filling move is not a colouring move.
    EXPECT_EQ(game_.scene->getColourCounter(), 240);

    // The brush is done: later moves and the release change nothing, no second sound.
    game_.host().touchMove(game_.centre(DrawingPlay::kRubArea));
    game_.lift();
    EXPECT_TRUE(game_.node(DrawingPlay::brush(0))->getPosition().equals(home(0)));
    EXPECT_EQ(game_.effectsStartingWith(kColourDone), 1);
    EXPECT_EQ(game_.opacity(DrawingPlay::region(1)), 0);

    // A second later the next brush calls.
    EXPECT_FALSE(game_.scene->isBrushEnabled(1));
    game_.driver_.advance(kFullToNextBrush + kSlack);
    EXPECT_TRUE(game_.scene->isBrushEnabled(1));
    EXPECT_TRUE(game_.pulsing(1));
    EXPECT_TRUE(game_.shown("Handpointer"));
}

// The child sees the colour go on where the finger rubs: the brush hangs from its tip, which stays
// under the finger, instead of covering the spot with its bristles.
TEST_F(Colouring, TheHeldBrushHasItsTipUnderTheFinger) {
    const easel::Vec2 finger = game_.centre(DrawingPlay::kRubArea) + easel::Vec2(-60.0f, 40.0f);
    game_.rub(0, 3, finger);
    game_.host().touchMove(finger);
    const easel::Node* brush = game_.node(DrawingPlay::brush(0));
    const easel::Size size = brush->getContentSize();
    // The bristles end a few units below the top of the brush's picture.
    constexpr float kTipInset = 6.0f;
    const easel::Vec2 tip = brush->convertToWorldSpace(easel::Vec2(size.width / 2, size.height - kTipInset));
    EXPECT_LE(tip.distance(finger), 8.0f) << "tip at " << tip.x << ", " << tip.y;
    EXPECT_GT(game_.opacity(DrawingPlay::region(0)), 0);
}

TEST_F(Colouring, OnlyTheEnabledBrushReactsAndOnlyOverThePicture) {
    const easel::Vec2 beside(560.0f, 560.0f);
    struct Case {
        const char* what;
        int brush;
        easel::Vec2 over;
    };
    const Case cases[] = {
        {"the next brush before its turn", 1, game_.centre(DrawingPlay::kRubArea)},
        {"the last brush", 5, game_.centre(DrawingPlay::kRubArea)},
        {"the enabled brush beside the picture", 0, beside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game_.rub(c.brush, 30, c.over);
        game_.lift();
        for (int b = 0; b < GamePlaySceneDrawing::kBrushCount; ++b)
            EXPECT_EQ(game_.opacity(DrawingPlay::region(b)), 0);
        EXPECT_EQ(game_.scene->getColourCounter(), 0);
        game_.driver_.advance(kResume + kSlack);
    }
}

// The counter is never reset: the pencil plays on every 40th colouring move since the scene began,
// whichever brush or request makes it.
TEST_F(Colouring, ThePencilCountsEveryColouringMoveAcrossBrushesAndRequests) {
    game_.rubPicture(0, 100);
    game_.lift();
    EXPECT_EQ(game_.effects(kPencil), 2);  // moves 40 and 80
    game_.driver_.advance(kResume + kSlack);
    game_.rubPicture(0, 150);  // 140 more colour, the 141st fills
    game_.lift();
    EXPECT_EQ(game_.scene->getColourCounter(), 240);
    EXPECT_EQ(game_.effects(kPencil), 6);
    game_.driver_.advance(kFullToNextBrush + kSlack);

    // Brush 1 starts at 241: its 40th move is the scene's 280th.
    game_.rubPicture(1, 39);
    EXPECT_EQ(game_.effects(kPencil), 6);
    game_.host().touchMove(game_.centre(DrawingPlay::kRubArea));
    EXPECT_EQ(game_.effects(kPencil), 7);
    EXPECT_EQ(game_.opacity(DrawingPlay::region(1)), 40);
    game_.lift();

    // Finish this request: 6 × 240 moves in all, then the next request goes on counting.
    game_.driver_.advance(kResume + kSlack);
    game_.rubPicture(1, kMovesToFill - 40);
    game_.lift();
    game_.driver_.advance(kFullToNextBrush + kSlack);
    for (int b = 2; b < GamePlaySceneDrawing::kBrushCount; ++b) game_.fillRegion(b);
    EXPECT_EQ(game_.scene->getColourCounter(), 6 * 240);
    EXPECT_EQ(game_.effects(kPencil), 6 * 6);
    game_.pressDone();
    game_.answerPopup(1);
    game_.chooseDesign(0);
    game_.rubPicture(0, 40);
    EXPECT_EQ(game_.scene->getColourCounter(), 6 * 240 + 40);
    EXPECT_EQ(game_.effects(kPencil), 6 * 6 + 1);
    EXPECT_EQ(game_.opacity(DrawingPlay::region(0)), 40);
}

TEST_F(Colouring, ABrushLetGoKeepsItsColourGoesHomeAndCallsAgainHalfASecondLater) {
    recordHomes();
    game_.rubPicture(0, 30);
    game_.driver_.advance(kEarly);  // the pick's instant reset tint ends
    EXPECT_FALSE(game_.shown("Handpointer"));
    EXPECT_FALSE(game_.pulsing(0));
    game_.lift();
    EXPECT_EQ(game_.opacity(DrawingPlay::region(0)), 30);
    EXPECT_TRUE(game_.node(DrawingPlay::brush(0))->getPosition().equals(home(0)));
    EXPECT_TRUE(game_.scene->isBrushEnabled(0));
    game_.driver_.advance(kResume - kEarly);
    EXPECT_FALSE(game_.pulsing(0));
    game_.driver_.advance(kEarly + kSlack);
    EXPECT_TRUE(game_.pulsing(0));
    EXPECT_TRUE(game_.shown("Handpointer"));
    EXPECT_EQ(game_.node(DrawingPlay::brush(0))->getNumberOfRunningActions(), 1u);
}

// The half-second step after a release is not cancelled by what the child does next; it must only
// call a brush that still waits, at rest, and never start a second pulse on one.
TEST_F(Colouring, TheCallAfterAReleaseLandsOnlyOnABrushThatStillWaits) {
    struct Case {
        const char* then;
        std::function<void(DrawingPlay&)> act;
        bool held;
        bool pulsing;
    };
    const Case cases[] = {
        {"picked up again and still held", [](DrawingPlay& g) { g.rubPicture(0, 5); }, true, false},
        {"released a second time",
         [](DrawingPlay& g) {
             g.rubPicture(0, 5);
             g.lift();
         },
         false, true},
        {"filled before the step",
         [](DrawingPlay& g) {
             g.rubPicture(0, kMovesToFill);
             g.lift();
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.then);
        DrawingPlay game;
        game.playIntro();
        game.answerPopup(0);
        game.chooseDesign(0);
        game.rubPicture(0, 10);
        game.lift();
        game.driver_.advance(0.2);
        c.act(game);
        game.driver_.advance(kResume + kSlack);
        EXPECT_EQ(game.scene->isBrushDragging(0), c.held);
        EXPECT_EQ(game.pulsing(0), c.pulsing);
        // One pulse at most, and a held or finished brush keeps its normal size.
        EXPECT_LE(game.node(DrawingPlay::brush(0))->getNumberOfRunningActions(), 1u);
        if (!c.pulsing) {
            EXPECT_FLOAT_EQ(game.node(DrawingPlay::brush(0))->getScaleX(), 1.0f);
        }
        if (c.held) {
            const easel::Vec2 finger(300.0f, 330.0f);
            game.host().touchMove(finger);
            EXPECT_TRUE(game.node(DrawingPlay::brush(0))->getPosition().equals(finger));
        }
        game.lift();
    }
}

TEST_F(Colouring, TheLastRegionBringsTheDecorationButtonsAndDone) {
    game_.colourIn();
    for (int b = 0; b < GamePlaySceneDrawing::kBrushCount; ++b)
        EXPECT_EQ(game_.opacity(DrawingPlay::region(b)), 255);
    EXPECT_EQ(game_.animation(game_.scene->getMakingTimeline()), "DressButtonAni");
    EXPECT_TRUE(game_.scene->isDecorationEnabled(0));
    EXPECT_TRUE(game_.scene->isDecorationEnabled(1));
    EXPECT_TRUE(game_.scene->isDoneEnabled());
    EXPECT_FALSE(game_.shown("Handpointer"));
    EXPECT_EQ(game_.effectsStartingWith(kColourDone), 6);
}

}  // namespace
}  // namespace drawing_test

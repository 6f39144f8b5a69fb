#pragma once
// The puzzle scene on the real assets, run as the first scene (so its opening starts at once), with a
// child's moves for each puzzle: tests play the puzzles before the one they look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "activities/puzzle/GamePlayScenePuzzleSloving.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"
#include "tests/game/support/ActivityFixture.h"

namespace puzzle_test {

using Puzzle = GamePlayScenePuzzleSloving;

constexpr double kFrame = game_test::kFrameSeconds;
constexpr double kSlack = game_test::kStepSlack;

// From the opening to the first pupil's hand going up; from a hand going up to its card answering.
constexpr double kOpeningSeconds = 2.0;
constexpr double kCardArmSeconds = 0.5;
// From a card's tap: its puzzle fades in, arms, and shows its hint.
constexpr double kPuzzleArmSeconds = 0.5 + 1.0 + 1.0;
constexpr double kPictureArmSeconds = 0.5 + 1.0;
// From the last piece of the first grid to the second grid's pieces answering.
constexpr double kGridToGrid = 1.0 + 1.0 + 1.0;
// From the end of a puzzle (its last drop or find) to the next pupil's hand going up.
constexpr double kJigsawToNextTurn = 1.0 + 1.0 + 1.0;
constexpr double kPictureToNextTurn = 1.0 + 1.0;
// From the last toy's match to the home button calling.
constexpr double kToysToHomeCall = 1.0 + 1.0 + 1.0;

constexpr const char* kClick = "sounds/selection.mp3";
constexpr const char* kHandsUp = "sounds/hands-up.mp3";
constexpr const char* kDrop = "sounds/dust-bin-items.mp3";

// One fresh game; a table of cases makes one per case, PuzzleFixture one per test.
class PuzzlePlay : public game_test::ActivityPlay {
  public:
    explicit PuzzlePlay(game_test::DriverOptions options = game_test::activityOptions())
        : ActivityPlay(std::move(options)) {}

    void start() { scene_ = startScene<Puzzle>(Puzzle::createScene()); }

    easel::Director& director() { return easel::Director::instance(); }

    std::string board() const { return scene_->getBoardTimeline()->getCurrentAnimationName(); }

    static std::string card(int k) { return "PopUpBg/PopUp" + std::to_string(k + 1); }
    static std::string item(int i) { return "puzzleslovingBg/item" + std::to_string(i); }
    static std::string picture(int i) {
        return "puzzleslovingBg/tray" + std::to_string(i / Puzzle::kPiecesPerGrid) + "/Applypuzzle" +
               std::to_string(i);
    }
    static std::string slot(int i) { return "puzzleslovingBg/dummy" + std::to_string(i); }
    static std::string pictureNode(int p) { return p == 0 ? "itemfindingBg" : "itemfindingBg1"; }
    static std::string spot(int p, int k) { return pictureNode(p) + "/click" + std::to_string(k); }
    // The same spot on the left-hand picture (the original).
    static std::string mirroredSpot(int p, int k) { return spot(p, k) + "/mirror"; }
    static std::string circle(int p, int k) { return pictureNode(p) + "/differcircle" + std::to_string(k); }
    static std::string toy(int k) { return "toymatchingBg/toy" + std::to_string(k + 1); }
    static std::string shadow(int k) { return "toymatchingBg/Shadow" + std::to_string(k + 1); }
    static std::string line(int k) { return "toymatchingBg/line" + std::to_string(k + 1); }

    void placePiece(int i) { carry(centre(item(i)), centre(slot(i))); }
    void matchToy(int k) { carry(centre(toy(k)), centre(shadow(k))); }
    void tapCard(int k) { host().tap(centre(card(k))); }

    // Each helper starts when the thing it plays answers and ends when the next one does.
    void playOpening() { driver_.advance(kOpeningSeconds + kCardArmSeconds + kSlack); }
    void openJigsaw() {
        tapCard(0);
        driver_.advance(kPuzzleArmSeconds + kSlack);
    }
    void playGrid(int grid) {
        for (int i = grid * Puzzle::kPiecesPerGrid; i < (grid + 1) * Puzzle::kPiecesPerGrid; ++i)
            placePiece(i);
    }
    void playJigsaw() {
        openJigsaw();
        playGrid(0);
        driver_.advance(kGridToGrid + kSlack);
        playGrid(1);
        driver_.advance(kJigsawToNextTurn + kCardArmSeconds + kSlack);
    }
    void openPicture(int p) {
        tapCard(p + 1);
        driver_.advance(kPictureArmSeconds + kSlack);
    }
    void findAll(int p) {
        for (int k = 0; k < Puzzle::kSpotCount; ++k) host().tap(centre(spot(p, k)));
    }
    void playPicture(int p) {
        openPicture(p);
        findAll(p);
        driver_.advance(kPictureToNextTurn + kCardArmSeconds + kSlack);
    }
    void openToys() {
        tapCard(3);
        driver_.advance(kPictureArmSeconds + kSlack);
    }
    void playUpToToys() {
        playOpening();
        playJigsaw();
        playPicture(0);
        playPicture(1);
        openToys();
    }

    Puzzle* scene_ = nullptr;
};

class PuzzleFixture : public ::testing::Test, public PuzzlePlay {
  protected:
    explicit PuzzleFixture(game_test::DriverOptions options = game_test::activityOptions())
        : PuzzlePlay(std::move(options)) {}

    void SetUp() override {
        start();
        ASSERT_NE(scene_, nullptr);
    }
};

}  // namespace puzzle_test

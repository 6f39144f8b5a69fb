#pragma once
// The puzzle mini-game: five pupils sit in the classroom; one after another four of them raise a hand
// and a question card pops up beside them. Tapping the card opens that pupil's puzzle: a jigsaw of two
// grids, two spot-the-difference pictures, and toys matched to their silhouettes. After the fourth the
// home button pulses.
//
// The puzzles are in PuzzleJigsaw.cpp, PuzzleDifferences.cpp and PuzzleToys.cpp.

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "services/frame/DragGroup.h"
#include "services/frame/MiniGameFrame.h"
#include "services/frame/Pupils.h"

class GamePlayScenePuzzleSloving : public PhysicsActivity<GamePlayScenePuzzleSloving> {
  public:
    static constexpr const char* kClassName = "GamePlayScenePuzzleSloving";
    static constexpr int kPupilCount = 5;
    static constexpr int kTurnCount = 4;
    static constexpr int kPieceCount = 12;
    static constexpr int kPiecesPerGrid = 6;
    static constexpr int kGridCount = 2;
    static constexpr int kPictureCount = 2;
    static constexpr int kSpotCount = 5;
    static constexpr int kToyCount = 5;

    // The opening.
    void onEnterTransitionDidFinish() override;

    // Observed by tests; held by this layer.
    easel::Timeline* getCardTimeline() const { return cardTimeline_.get(); }
    easel::Timeline* getHandTimeline(int pupil) const { return pupils_.at(pupil).acting.get(); }
    easel::Timeline* getBoardTimeline() const { return boardTimeline_.get(); }
    easel::Timeline* getPictureTimeline(int picture) const { return pictureTimelines_[picture].get(); }
    easel::Timeline* getToyTimeline() const { return toyTimeline_.get(); }
    int getCurrentPopup() const { return currentPopup_; }
    bool isPopupArmed(int card) const { return hands_.isWaiting(card); }
    bool isGridDone(int grid) const { return gridDone_[grid]; }
    int getFoundCount(int picture) const { return foundCount_[picture]; }
    const kit::DragGroup& pieces() const { return pieces_; }
    const kit::DragGroup& toys() const { return toys_; }
    bool hasEnded() const { return ended_; }

  protected:
    const FrameDefinition& frameDefinition() const override;
    bool setUpActivity() override;
    bool activityTouchBegan(easel::Touch* touch, const easel::Vec2& point) override;

  private:
    // Set-up (GamePlayScenePuzzleSloving.cpp, PuzzleJigsaw.cpp, PuzzleDifferences.cpp, PuzzleToys.cpp).
    void loadCards();
    void loadBoard();
    void loadPictures();
    void loadToys();

    // The pupils' turns and the cards.
    void startTurn(int turn);
    void tapCard(const easel::Vec2& point);
    void openPuzzle(int card);
    void openPuzzleSteps(easel::Node* puzzle, std::function<void()> second, std::function<void()> third);

    // The jigsaw.
    void armGrid(int grid);
    void pickPiece(int piece);
    void dropPiece(int piece);
    void returnPiece(int piece);
    void landingCheck(int grid);
    void resumeGridHint();

    // The difference pictures.
    void armPicture(int picture);
    void hintPicture(int picture);
    void tapSpot(int picture, int spot, const easel::Vec2& point);

    // The toys, then the end.
    void armToys();
    void hintToys();
    void pickToy(int toy);
    bool carryToy(int toy, const easel::Vec2& point);
    void matchToy(int toy);
    void returnToy(int toy);
    void matchingCheck();

    // Scene content (owned by this layer's tree) and the timelines kept to play later.
    easel::Node* root_ = nullptr;
    std::vector<kit::Pupil> pupils_;

    // Cards.
    easel::Node* cardHolder_ = nullptr;
    easel::RefPtr<easel::Timeline> cardTimeline_;
    // The order of the turns: which pupil asks, with which card.
    static std::span<const kit::HandTurn> turns();
    kit::RaisedHands hands_{*this, turns()};
    int currentPopup_ = 0;

    // Jigsaw: one drag record per piece; the picture shows in its slot while the piece is held.
    easel::Node* board_ = nullptr;
    easel::RefPtr<easel::Timeline> boardTimeline_;
    std::array<easel::Node*, kPieceCount> piecePictures_{};
    kit::DragGroup pieces_{*this};
    int activeGrid_ = 0;
    std::array<bool, kGridCount> gridArmed_{};
    std::array<bool, kGridCount> gridDone_{};

    // Difference pictures.
    std::array<easel::Node*, kPictureCount> pictures_{};
    std::array<easel::RefPtr<easel::Timeline>, kPictureCount> pictureTimelines_;
    std::array<std::array<easel::Node*, kSpotCount>, kPictureCount> spots_{};
    // The same spot's tap area on the left-hand picture.
    std::array<std::array<easel::Node*, kSpotCount>, kPictureCount> mirroredSpots_{};
    std::array<std::array<easel::Node*, kSpotCount>, kPictureCount> circles_{};
    std::array<std::array<bool, kSpotCount>, kPictureCount> differenceArmed_{};
    std::array<int, kPictureCount> foundCount_{-1, -1};

    // Toys: one drag record per toy; the flower follows the held one.
    easel::Node* toyBoard_ = nullptr;
    easel::RefPtr<easel::Timeline> toyTimeline_;
    easel::Node* flower_ = nullptr;
    std::array<easel::Node*, kToyCount> shadows_{};
    std::array<easel::Node*, kToyCount> lines_{};
    kit::DragGroup toys_{*this};
    bool ended_ = false;
};

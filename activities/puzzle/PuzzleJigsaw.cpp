// Puzzle 0, the jigsaw: two grids of six pieces on the board. A piece is picked, carried, and placed
// the moment it meets its slot; let go elsewhere it jumps home. Six placed pieces end the grid.

#include <cstdlib>
#include <string>

#include "activities/puzzle/GamePlayScenePuzzleSloving.h"
#include "activities/puzzle/PuzzleAssets.h"
#include "engine/action/Actions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"
#include "services/Steps.h"

using namespace puzzle;

namespace {

using Puzzle = GamePlayScenePuzzleSloving;

// Per grid: the board timeline's frame that shows the grid at rest (held while a piece is carried, so
// the hint does not move pieces under the finger) and its animations.
struct Grid {
    int restFrame = 0;
    const char* hint = "";
    const char* out = "";
    const char* nextCome = nullptr;  // the grid that follows, if any
};
constexpr Grid kGrids[Puzzle::kGridCount] = {
    {60, "itemAni0", "gridOut0", "gridCome1"},
    {220, "itemAni1", "gridOut1", nullptr},
};

// The placed picture settles into its slot from a little above.
const easel::Vec2 kSettle(0.0f, -20.0f);
constexpr float kSettleSeconds = 0.3f;
constexpr std::uint8_t kPlacedOpacity = 255;

constexpr const char* kDropSound = "sounds/dust-bin-items.mp3";
// Praise after every piece of the first grid, one of these at random ("sounds/puzzleSound/N.mp3").
constexpr int kPraiseCount = 6;

constexpr float kNextGridDelay = 1.0f;
constexpr float kNextGridArmDelay = 1.0f;
constexpr float kBoardGoneDelay = 1.0f;

int gridOf(int piece) { return piece / Puzzle::kPiecesPerGrid; }

}  // namespace

void GamePlayScenePuzzleSloving::loadBoard() {
    board_ = need(root_, "puzzleslovingBg", kRootFile);
    boardTimeline_ = runTimeline(board_, kBoardFile);
    for (int i = 0; i < kPieceCount; ++i) {
        const std::string n = std::to_string(i);
        // The placed pictures ride on their grid's tray, so a finished picture leaves in one piece.
        piecePictures_[i] = need(board_, "tray" + std::to_string(gridOf(i)) + "/Applypuzzle" + n, kBoardFile);
        pieces_.add(need(board_, "item" + n, kBoardFile), need(board_, "dummy" + n, kBoardFile));
    }
    pieces_.setRules({
        .picked = [this](int i) { pickPiece(i); },
        .arrived = nullptr,  // its box meets its slot's box
        .landed = [this](int i) { dropPiece(i); },
        .returned = [this](int i) { returnPiece(i); },
        .idle = [this] { resumeGridHint(); },
    });
    activeGrid_ = 0;
}

// The pieces come in by animation, so their homes are where the animation left them.
void GamePlayScenePuzzleSloving::armGrid(int grid) {
    activeGrid_ = grid;
    for (int i = grid * kPiecesPerGrid; i < (grid + 1) * kPiecesPerGrid; ++i) {
        pieces_.rehome(i);
        pieces_.arm(i);
    }
    gridArmed_[grid] = true;
    boardTimeline_->play(kGrids[grid].hint, true);
}

void GamePlayScenePuzzleSloving::pickPiece(int piece) {
    playEffect(kClickSound, false);
    kit::holdFrame(*boardTimeline_, kGrids[gridOf(piece)].restFrame);
    piecePictures_[piece]->setVisible(true);
}

void GamePlayScenePuzzleSloving::dropPiece(int piece) {
    pieces_[piece].node->setVisible(false);
    easel::Node* picture = piecePictures_[piece];
    picture->setOpacity(kPlacedOpacity);
    picture->runAction(easel::MoveBy::create(kSettleSeconds, kSettle));
    playEffect(kDropSound, false);
    const int grid = gridOf(piece);
    runSteps({{kCheckDelay, [this, grid] { landingCheck(grid); }}});
}

void GamePlayScenePuzzleSloving::returnPiece(int piece) {
    piecePictures_[piece]->setVisible(false);
    runSteps({{kHintDelay, [this] { pieces_.resumeIdle(); }}});
}

// One check per drop, a second after it. Two drops close together give two checks after the last
// piece: the first ends the grid, and from then on a check touches no timeline, so a late one cannot
// cut the grid's way out short or restart its hint during the next grid.
void GamePlayScenePuzzleSloving::landingCheck(int grid) {
    if (grid == 0)
        playEffect(("sounds/puzzleSound/" + std::to_string(std::rand() % kPraiseCount) + ".mp3").c_str(),
                   false);
    if (gridDone_[grid]) return;
    if (!pieces_.allDone(grid * kPiecesPerGrid, (grid + 1) * kPiecesPerGrid)) {
        pieces_.resumeIdle();
        return;
    }
    gridDone_[grid] = true;
    burstCompletion();
    boardTimeline_->play(kGrids[grid].out, false);
    if (kGrids[grid].nextCome != nullptr) {
        runSteps({{kNextGridDelay, [this, grid] { boardTimeline_->play(kGrids[grid].nextCome, false); }},
                  {kNextGridArmDelay, [this, grid] { armGrid(grid + 1); }}});
        return;
    }
    runSteps({{kBoardGoneDelay, [this] { board_->runAction(easel::FadeOut::create(kFadeSeconds)); }},
              {kFadeSeconds, [this] { startTurn(1); }}});
}

// The grid's hint, while its pieces wait and none is held (the group checks that).
void GamePlayScenePuzzleSloving::resumeGridHint() {
    if (!gridArmed_[activeGrid_] || gridDone_[activeGrid_]) return;
    boardTimeline_->play(kGrids[activeGrid_].hint, true);
}

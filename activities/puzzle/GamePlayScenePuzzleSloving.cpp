// Set-up, the opening, the pupils' turns with their question cards, and the touch dispatch. The puzzles
// are in PuzzleJigsaw.cpp, PuzzleDifferences.cpp and PuzzleToys.cpp.

#include "activities/puzzle/GamePlayScenePuzzleSloving.h"

#include "activities/puzzle/PuzzleAssets.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"

using namespace puzzle;

namespace {

const FrameDefinition kFrame = {
    .className = GamePlayScenePuzzleSloving::kClassName,
    .homePosition = {40.0f, 40.0f},
    .soundPosition = {110.0f, 40.0f},
    .completionParticles = "particles/endScene.plist",
    .completionCue = CompletionCue::ScaleUpDown,
};

constexpr const char* kOpeningSound = "sounds/puzzleslovingstart.mp3";
constexpr float kOpeningDelay = 2.0f;

// Turn k: the pupil who raises a hand ("Ch" + number) and card k's three animations.
constexpr kit::HandTurn kTurns[GamePlayScenePuzzleSloving::kTurnCount] = {
    {2, "PopUpCome0", "PopUPAni0", "PopUpOut0"},
    {4, "PopUpCome1", "PopUPAni1", "PopUpOut1"},
    {1, "PopUpCome2", "PopUPAni2", "PopUpOut2"},
    {3, "PopUpCome3", "PopUPAni3", "PopUpOut3"},
};
// The card and the hand come up together; the card answers once both wait.
constexpr float kCardArmDelay = 0.5f;

// A tapped card opens its puzzle in three steps: the puzzle fades in, it arms, its hint starts.
constexpr float kPuzzleFadeDelay = 0.5f;
constexpr float kPuzzleStepDelay = 1.0f;

}  // namespace

const FrameDefinition& GamePlayScenePuzzleSloving::frameDefinition() const { return kFrame; }

std::span<const kit::HandTurn> GamePlayScenePuzzleSloving::turns() { return kTurns; }

// ---- set-up --------------------------------------------------------------------------------------

bool GamePlayScenePuzzleSloving::setUpActivity() {
    root_ = addClassroom(kRootFile, "BackBg", kBackFile).root;
    pupils_ = loadPupils(root_, kRootFile, kPupilCount, "DrawingCh");
    loadCards();
    loadBoard();
    loadPictures();
    loadToys();
    return true;
}

void GamePlayScenePuzzleSloving::loadCards() {
    cardHolder_ = need(root_, "PopUpBg", kRootFile);
    cardTimeline_ = runTimeline(cardHolder_, kCardFile);
    std::vector<easel::Node*> cards;
    for (int k = 0; k < kTurnCount; ++k)
        cards.push_back(need(cardHolder_, "PopUp" + std::to_string(k + 1), kCardFile));
    std::vector<easel::Timeline*> hands;
    for (const kit::Pupil& pupil : pupils_) hands.push_back(pupil.acting.get());
    hands_.bind(cardTimeline_.get(), std::move(cards), std::move(hands));
    currentPopup_ = 0;
}

void GamePlayScenePuzzleSloving::onEnterTransitionDidFinish() {
    MiniGameFrame::onEnterTransitionDidFinish();
    playEffect(kOpeningSound, false);
    runSteps({{kOpeningDelay, [this] { startTurn(0); }}});
}

// ---- turns -----------------------------------------------------------------------------------------

void GamePlayScenePuzzleSloving::startTurn(int turn) {
    hands_.raise(turn);
    runSteps({{kCardArmDelay, [this, turn] { hands_.wait(turn); }}});
}

void GamePlayScenePuzzleSloving::tapCard(const easel::Vec2& point) {
    const int card = hands_.tap(point);
    if (card < 0) return;
    currentPopup_ = card;
    openPuzzle(card);
}

// Each puzzle fades in, then gets ready (the jigsaw's grid comes, or it arms), then arms or hints.
void GamePlayScenePuzzleSloving::openPuzzle(int card) {
    switch (card) {
        case 0:
            // The grid must come in before armGrid, which records the pieces' current positions as
            // their homes.
            openPuzzleSteps(
                board_, [this] { boardTimeline_->play("gridCome0", false); }, [this] { armGrid(0); });
            break;
        case 1:
        case 2: {
            // Card 1 opens picture 0 and card 2 opens picture 1. The spots are armed before the
            // hint, so hintPicture must cope with finds already made.
            const int picture = card - 1;
            openPuzzleSteps(
                pictures_[picture], [this, picture] { armPicture(picture); },
                [this, picture] { hintPicture(picture); });
            break;
        }
        default:
            openPuzzleSteps(
                toyBoard_, [this] { armToys(); }, [this] { hintToys(); });
            break;
    }
}

void GamePlayScenePuzzleSloving::openPuzzleSteps(easel::Node* puzzle, std::function<void()> second,
                                                 std::function<void()> third) {
    // Each delay follows the step before it: the fade starts at 0.5 s, the second step runs at 1.5
    // s and the third at 2.5 s.
    runSteps({{kPuzzleFadeDelay, [puzzle] { puzzle->runAction(easel::FadeIn::create(kFadeSeconds)); }},
              {kPuzzleStepDelay, std::move(second)},
              {kPuzzleStepDelay, std::move(third)}});
}

// ---- touches ---------------------------------------------------------------------------------------

bool GamePlayScenePuzzleSloving::activityTouchBegan(easel::Touch*, const easel::Vec2& point) {
    // The waiting card (one at a time); a piece ends the dispatch; then the difference spots and the toys.
    tapCard(point);
    if (pieces_.pick(point) >= 0) return true;
    for (int k = 0; k < kSpotCount; ++k)
        for (int p = 0; p < kPictureCount; ++p) tapSpot(p, k, point);
    toys_.pick(point);
    return true;
}

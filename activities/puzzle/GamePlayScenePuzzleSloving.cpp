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
struct Turn {
    int pupil = 0;
    const char* come = "";
    const char* waiting = "";
    const char* out = "";
};
constexpr Turn kTurns[GamePlayScenePuzzleSloving::kTurnCount] = {
    {2, "PopUpCome0", "PopUPAni0", "PopUpOut0"},
    {4, "PopUpCome1", "PopUPAni1", "PopUpOut1"},
    {1, "PopUpCome2", "PopUPAni2", "PopUpOut2"},
    {3, "PopUpCome3", "PopUPAni3", "PopUpOut3"},
};
constexpr const char* kHandUp = "HandRase0";
constexpr const char* kHandWaiting = "HandRase1";
constexpr const char* kHandDown = "HandRase2";
constexpr const char* kHandsUpSound = "sounds/hands-up.mp3";
// The card and the hand come up together; the card answers once both wait.
constexpr float kCardArmDelay = 0.5f;

// A tapped card opens its puzzle in three steps: the puzzle fades in, it arms, its hint starts.
constexpr float kPuzzleFadeDelay = 0.5f;
constexpr float kPuzzleStepDelay = 1.0f;

}  // namespace

easel::Scene* GamePlayScenePuzzleSloving::createScene() {
    return createPhysicsScene<GamePlayScenePuzzleSloving>();
}

GamePlayScenePuzzleSloving* GamePlayScenePuzzleSloving::create(easel::PhysicsWorld* world) {
    return easel::makeAutoreleased<GamePlayScenePuzzleSloving>(world);
}

const FrameDefinition& GamePlayScenePuzzleSloving::frameDefinition() const { return kFrame; }

// ---- set-up --------------------------------------------------------------------------------------

bool GamePlayScenePuzzleSloving::setUpActivity() {
    loadClassroom();
    loadPupils();
    loadCards();
    loadBoard();
    loadPictures();
    loadToys();
    return true;
}

void GamePlayScenePuzzleSloving::loadClassroom() {
    root_ = addSceneRoot(kRootFile);
    runTimeline(root_, kRootFile);
    runTimeline(need(root_, "BackBg", kRootFile), kBackFile)->play("clockAni", true);
}

void GamePlayScenePuzzleSloving::loadPupils() {
    for (int n = 0; n < kPupilCount; ++n) {
        easel::Node* pupil = need(root_, "Ch" + std::to_string(n + 1), kRootFile);
        const std::string file = "DrawingCh" + std::to_string(n + 1) + ".csb";
        runTimeline(pupil, file.c_str())->play("Breathing", true);
        handTimelines_[n] = runTimeline(pupil, file.c_str());
    }
}

void GamePlayScenePuzzleSloving::loadCards() {
    cardHolder_ = need(root_, "PopUpBg", kRootFile);
    cardTimeline_ = runTimeline(cardHolder_, kCardFile);
    for (int k = 0; k < kTurnCount; ++k)
        cards_[k] = need(cardHolder_, "PopUp" + std::to_string(k + 1), kCardFile);
    popupArmed_.fill(false);
    currentPopup_ = 0;
}

void GamePlayScenePuzzleSloving::onEnterTransitionDidFinish() {
    MiniGameFrame::onEnterTransitionDidFinish();
    playEffect(kOpeningSound, false);
    runSteps({{kOpeningDelay, [this] { startTurn(0); }}});
}

// ---- turns -----------------------------------------------------------------------------------------

void GamePlayScenePuzzleSloving::startTurn(int turn) {
    const Turn& t = kTurns[turn];
    easel::Timeline* hand = handTimelines_[t.pupil - 1].get();
    cardTimeline_->play(t.come, false);
    hand->play(kHandUp, false);
    playEffect(kHandsUpSound, false);
    runSteps({{kCardArmDelay, [this, turn, hand] {
                   cardTimeline_->play(kTurns[turn].waiting, true);
                   hand->play(kHandWaiting, true);
                   popupArmed_[turn] = true;
               }}});
}

void GamePlayScenePuzzleSloving::tapCard(int card, const easel::Vec2& point) {
    if (!popupArmed_[card] || !hits(cards_[card], point)) return;
    playEffect(kClickSound, false);
    cardTimeline_->stop();
    cardTimeline_->play(kTurns[card].out, false);
    currentPopup_ = card;
    easel::Timeline* hand = handTimelines_[kTurns[card].pupil - 1].get();
    hand->stop();
    hand->play(kHandDown, false);
    openPuzzle(card);
    popupArmed_[card] = false;
}

// What each card opens: its puzzle fades in, then two steps follow: the difference pictures and the toys
// are armed, then hinted; the jigsaw's grid comes in, then is armed.
void GamePlayScenePuzzleSloving::openPuzzle(int card) {
    switch (card) {
        case 0:
            openPuzzleSteps(
                board_, [this] { boardTimeline_->play("gridCome0", false); }, [this] { armGrid(0); });
            break;
        case 1:
        case 2: {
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
    runSteps({{kPuzzleFadeDelay, [puzzle] { puzzle->runAction(easel::FadeIn::create(kFadeSeconds)); }},
              {kPuzzleStepDelay, std::move(second)},
              {kPuzzleStepDelay, std::move(third)}});
}

// ---- touches ---------------------------------------------------------------------------------------

bool GamePlayScenePuzzleSloving::activityTouchBegan(easel::Touch*, const easel::Vec2& point) {
    // Every card is tested; a piece ends the dispatch; then the difference spots and the toys.
    for (int k = 0; k < kTurnCount; ++k) tapCard(k, point);
    if (pieces_.pick(point) >= 0) return true;
    for (int k = 0; k < kSpotCount; ++k)
        for (int p = 0; p < kPictureCount; ++p) tapSpot(p, k, point);
    toys_.pick(point);
    return true;
}

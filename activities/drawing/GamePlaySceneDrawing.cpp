// Set-up, intro and the touch dispatch of the drawing activity. The stages are in DrawingRequests.cpp
// (popups, designs, the next request), DrawingColouring.cpp (brushes) and DrawingDecorating.cpp
// (patterns, titles, Done).

#include "activities/drawing/GamePlaySceneDrawing.h"

#include "activities/drawing/DrawingAssets.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"

using namespace drawing;

namespace {

const FrameDefinition kFrame = {
    .className = GamePlaySceneDrawing::kClassName,
    .homePosition = {840.0f, 550.0f},
    .soundPosition = {920.0f, 550.0f},
    .handPointerName = "Handpointer",
    .handPointerFile = "DrawingHandPinter.csb",
    .handPointerAnimation = "HandAni",
    .completionParticles = "particles/endScene.plist",
    .completionCue = CompletionCue::ScaleUpDown,
};

// Request p is asked by this pupil ("Ch" + N); pupil 5 only breathes.
constexpr int kRequestPupils[GamePlaySceneDrawing::kRequestCount] = {2, 4, 1, 3};

constexpr const char* kIntroSound = "sounds/drawingstart.mp3";
constexpr float kFirstHandDelay = 3.0f;
constexpr float kFirstPopupReadyDelay = 0.5f;

}  // namespace

easel::Scene* GamePlaySceneDrawing::createScene() { return createPhysicsScene<GamePlaySceneDrawing>(); }

GamePlaySceneDrawing* GamePlaySceneDrawing::create(easel::PhysicsWorld* world) {
    return easel::makeAutoreleased<GamePlaySceneDrawing>(world);
}

const FrameDefinition& GamePlaySceneDrawing::frameDefinition() const { return kFrame; }

int GamePlaySceneDrawing::pupilOfRequest(int p) { return kRequestPupils[p]; }

// ---- set-up --------------------------------------------------------------------------------------

bool GamePlaySceneDrawing::setUpActivity() {
    loadClassroom();
    loadPupils();
    loadPopups();
    loadDesignPanel();
    loadMakingPanel();
    setBrushRules();
    return true;
}

void GamePlaySceneDrawing::loadClassroom() {
    root_ = addSceneRoot(kRootFile);
    rootTimeline_ = runTimeline(root_, kRootFile);
}

void GamePlaySceneDrawing::loadPupils() {
    for (int n = 0; n < kPupilCount; ++n) {
        easel::Node* pupil = need(root_, "Ch" + std::to_string(n + 1), kRootFile);
        const std::string file = "DrawingCh" + std::to_string(n + 1) + ".csb";
        easel::Timeline* breathing = runTimeline(pupil, file.c_str(), false);
        actingTimelines_[n] = runTimeline(pupil, file.c_str());
        breathing->play("Breathing", true);
    }
}

void GamePlaySceneDrawing::loadPopups() {
    easel::Node* panel = need(root_, "PopUpBg", kRootFile);
    popupTimeline_ = runTimeline(panel, kPopupFile);
    for (int p = 0; p < kRequestCount; ++p)
        popups_[p] = need(panel, "PopUp" + std::to_string(p + 1), kRootFile);
}

void GamePlaySceneDrawing::loadDesignPanel() {
    easel::Node* panel = need(root_, "DrawingSelectionBg", kRootFile);
    selectionTimeline_ = runTimeline(panel, kSelectionFile);
    designFrame_ = need(panel, "frame", kRootFile);
    for (int d = 0; d < kDesignCount; ++d) {
        designs_[d] = need(designFrame_, "sele" + std::to_string(d), kRootFile);
        ticks_[d] = need(designFrame_, "tick" + std::to_string(d), kRootFile);
    }
}

void GamePlaySceneDrawing::loadMakingPanel() {
    easel::Node* panel = need(root_, "DrawingMakingBg", kRootFile);
    makingTimeline_ = runTimeline(panel, kMakingFile);
    rubArea_ = need(panel, "dummy", kRootFile);
    grid_ = need(panel, "grid", kRootFile);
    easel::Node* frame = need(panel, "frame", kRootFile);
    whitePicture_ = needSprite(frame, "whiteBackGroud", kRootFile);
    for (int b = 0; b < kBrushCount; ++b) {
        regions_[b] = needSprite(frame, "colouritem" + std::to_string(b), kRootFile);
        // Homes are recorded each time the panel has arrived (bringBrushes).
        brushes_.add(need(panel, "Brush" + std::to_string(b), kRootFile), rubArea_);
        choices_[b] = needSprite(grid_, "item" + std::to_string(b), kRootFile);
    }
    for (int i = 0; i < kDecorationCount; ++i) {
        decorations_[i] = needSprite(frame, "Decoritem" + std::to_string(i), kRootFile);
        decorationButtons_[i] = need(panel, "dressupbtn" + std::to_string(i), kRootFile);
    }
    doneButton_ = need(panel, "DoneButton", kRootFile);
}

// ---- intro ---------------------------------------------------------------------------------------

void GamePlaySceneDrawing::onEnterTransitionDidFinish() {
    MiniGameFrame::onEnterTransitionDidFinish();
    playEffect(kIntroSound, false);
    easel::Timeline* pupil = actingTimelines_[kRequestPupils[0] - 1].get();
    runSteps({
        {kFirstHandDelay,
         [this, pupil] {
             popupTimeline_->play("PopUpCome0", false);
             pupil->play("HandRase0", false);
             playEffect(kHandsUpSound, false);
         }},
        {kFirstPopupReadyDelay,
         [this, pupil] {
             popupTimeline_->play("PopUPAni0", true);
             pupil->play("HandRase1", true);
             popupEnabled_[0] = true;
         }},
    });
}

// ---- touches ---------------------------------------------------------------------------------------

// The frame has checked the lock and the home button and moved the sparkle; here the order in which a
// touch-down tests things. Only a picked brush ends the touch-down early.
bool GamePlaySceneDrawing::activityTouchBegan(easel::Touch*, const easel::Vec2& point) {
    for (int p = 0; p < kRequestCount; ++p) {
        if (popupEnabled_[p] && hits(popups_[p], point)) tapPopup(p);
    }
    for (int d = 0; d < kDesignCount; ++d) {
        if (designEnabled_[d] && hits(designs_[d], point)) chooseDesign(d);
    }
    if (brushes_.pick(point) >= 0) return true;
    pressDone(point);
    pressDecoration(point);
    tapGridChoice(point);
    return true;
}

// Set-up, intro and the touch dispatch of the drawing activity. The stages are in DrawingRequests.cpp
// (popups, designs, the next request), DrawingColouring.cpp (brushes) and DrawingDecorating.cpp
// (patterns, titles, Done).

#include "activities/drawing/GamePlaySceneDrawing.h"

#include "activities/drawing/DrawingAssets.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"

using namespace drawing;

namespace {

// frameDefinition() hands this table out by reference, so it has to live as long as the program; a
// local built inside that method would leave its caller with a dangling reference.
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

constexpr const char* kIntroSound = "sounds/drawingstart.mp3";
// Each delay counts from the step before it: the first hand goes up 3.0 s after the intro sound
// starts, and its popup accepts a tap at 3.5 s.
constexpr float kFirstHandDelay = 3.0f;
constexpr float kFirstPopupReadyDelay = 0.5f;

}  // namespace

const FrameDefinition& GamePlaySceneDrawing::frameDefinition() const { return kFrame; }

// The result counts from 1, so request 0 gives pupil 2, whose entry is pupils_[1]. There is no
// range check: p must be 0 to 3.
int GamePlaySceneDrawing::pupilOfRequest(int p) { return kTurns[p].pupil; }

// ---- set-up --------------------------------------------------------------------------------------

bool GamePlaySceneDrawing::setUpActivity() {
    // The classroom comes first: the other loaders search below root_, and loadPopups() also reads
    // pupils_.
    loadClassroom();
    loadPopups();
    loadDesignPanel();
    loadMakingPanel();
    setBrushRules();
    setDecorationRules();
    return true;
}

void GamePlaySceneDrawing::loadClassroom() {
    root_ = addSceneRoot(kRootFile);
    rootTimeline_ = runTimeline(root_, kRootFile);
    pupils_ = loadPupils(root_, kRootFile, kPupilCount, "DrawingCh");
}

void GamePlaySceneDrawing::loadPopups() {
    easel::Node* panel = need(root_, "PopUpBg", kRootFile);
    popupTimeline_ = runTimeline(panel, kPopupFile);
    std::vector<easel::Node*> popups;
    // These node names count from 1 while requests count from 0: request 0 owns "PopUp1", although
    // its animation is "PopUpCome0".
    for (int p = 0; p < kRequestCount; ++p)
        popups.push_back(need(panel, "PopUp" + std::to_string(p + 1), kRootFile));
    std::vector<easel::Timeline*> hands;
    // All five pupils go in, in pupils_ order, although only four have a turn. These are bare
    // pointers; the references that keep the timelines alive stay in pupils_.
    for (const kit::Pupil& pupil : pupils_) hands.push_back(pupil.acting.get());
    hands_.bind(popupTimeline_.get(), std::move(popups), std::move(hands));
}

void GamePlaySceneDrawing::loadDesignPanel() {
    easel::Node* panel = need(root_, "DrawingSelectionBg", kRootFile);
    selectionTimeline_ = runTimeline(panel, kSelectionFile);
    designFrame_ = need(panel, "frame", kRootFile);
    // One index ties a design to its tick, sound and pictures, so both arrays must be filled in
    // the same order. designEnabled_ stays false here, and the designs ignore touches until
    // answerPopup() has run its steps.
    for (int d = 0; d < kDesignCount; ++d) {
        designs_[d] = need(designFrame_, "sele" + std::to_string(d), kRootFile);
        ticks_[d] = need(designFrame_, "tick" + std::to_string(d), kRootFile);
    }
}

void GamePlaySceneDrawing::loadMakingPanel() {
    easel::Node* panel = need(root_, "DrawingMakingBg", kRootFile);
    makingTimeline_ = runTimeline(panel, kMakingFile);
    rubArea_ = need(panel, "dummy", kRootFile);
    easel::Node* frame = need(panel, "frame", kRootFile);
    whitePicture_ = needSprite(frame, "whiteBackGroud", kRootFile);
    for (int b = 0; b < kBrushCount; ++b) {
        // Region b is the one brush b colours, and the brush's place in the group follows from the
        // order of the add() calls.
        regions_[b] = needSprite(frame, "colouritem" + std::to_string(b), kRootFile);
        // Homes are recorded each time the panel has arrived (bringBrushes).
        brushes_.add(need(panel, "Brush" + std::to_string(b), kRootFile), rubArea_);
    }
    easel::Node* grid = need(panel, "grid", kRootFile);
    std::vector<easel::Sprite*> choices;
    for (int k = 0; k < kChoiceCount; ++k)
        choices.push_back(needSprite(grid, "item" + std::to_string(k), kRootFile));
    std::vector<easel::Node*> buttons;
    // The picture and the button of one kind share index i: 0 is the pattern, 1 the title. The
    // pictures hang in the frame, the buttons directly in the panel.
    for (int i = 0; i < kDecorationCount; ++i) {
        decorations_[i] = needSprite(frame, "Decoritem" + std::to_string(i), kRootFile);
        buttons.push_back(need(panel, "dressupbtn" + std::to_string(i), kRootFile));
    }
    decorating_.setNodes(std::move(buttons), grid, std::move(choices), need(panel, "DoneButton", kRootFile));
}

// ---- intro ---------------------------------------------------------------------------------------

void GamePlaySceneDrawing::onEnterTransitionDidFinish() {
    MiniGameFrame::onEnterTransitionDidFinish();
    playEffect(kIntroSound, false);
    // Both steps use hands_, so setUpActivity() must have bound it to its popups and timelines by
    // then.
    runSteps({
        {kFirstHandDelay, [this] { hands_.raise(0); }},
        {kFirstPopupReadyDelay, [this] { hands_.wait(0); }},
    });
}

// ---- touches ---------------------------------------------------------------------------------------

// The frame has checked the lock and the home button and moved the sparkle; here the order in which a
// touch-down tests things. Only a picked brush ends the touch-down early.
bool GamePlaySceneDrawing::activityTouchBegan(easel::Touch*, const easel::Vec2& point) {
    // Request 0 is a valid answer, hence the test against zero rather than for truth. The same
    // touch cannot also choose a design, since answerPopup() enables them only 1.5 s later.
    if (const int p = hands_.tap(point); p >= 0) answerPopup(p);
    for (int d = 0; d < kDesignCount; ++d) {
        // chooseDesign() clears every flag at once, so one touch chooses at most one design: if 2
        // is hit, 3 to 5 fail the flag test.
        if (designEnabled_[d] && hits(designs_[d], point)) chooseDesign(d);
    }
    // Brush 0 counts as picked too; only a negative result lets the touch go on to the decorating
    // controls.
    if (brushes_.pick(point) >= 0) return true;
    decorating_.touch(point);
    return true;
}

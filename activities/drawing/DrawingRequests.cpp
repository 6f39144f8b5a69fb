// A request from popup to colouring panel, and the step to the next pupil after Done: the child taps the
// raised hand's speech popup, the design panel slides in, the child picks a design, and the colouring
// panel brings the drawing and the brushes.

#include <cstdlib>
#include <string>

#include "activities/drawing/DrawingAssets.h"
#include "activities/drawing/GamePlaySceneDrawing.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"

using namespace drawing;

namespace {

constexpr float kDesignPanelDelay = 0.5f;
constexpr float kDesignsReadyDelay = 1.0f;

constexpr float kPraiseDelay = 1.0f;
constexpr float kDesignPanelOutDelay = 1.5f;
constexpr float kColouringPanelDelay = 1.0f;
constexpr float kBrushesReadyDelay = 1.0f;
constexpr int kGridSounds = 4;
constexpr const char* kPopupsClosed = "PopUpCome4";

std::string designSound(int d) { return "sounds/DrawingselectSound/" + std::to_string(d) + ".mp3"; }
std::string gridSound(int r) { return "sounds/DrawingGridSound/" + std::to_string(r) + ".mp3"; }

}  // namespace

// The raised hands have clicked, sent popup p out and brought its pupil's hand down.
void GamePlaySceneDrawing::answerPopup(int p) {
    currentRequest_ = p;
    runSteps({
        {kDesignPanelDelay, [this] { selectionTimeline_->play("itemComing", false); }},
        {kDesignsReadyDelay, [this] { designEnabled_.fill(true); }},
    });
}

void GamePlaySceneDrawing::chooseDesign(int d) {
    chosenDesign_ = d;
    playEffect(designSound(d), false);
    designEnabled_.fill(false);
    for (int b = 0; b < kBrushCount; ++b) {
        regions_[b]->setImage(regionPicture(d, b));
        regions_[b]->setOpacity(0);
    }
    whitePicture_->setImage(lineDrawing(d));
    // Until the child chooses, the pattern and title nodes hold the design's own first look, hidden.
    decorations_[0]->setImage(patternPicture(d, d));
    decorations_[1]->setImage(titlePicture(d, d));
    decorations_[0]->setVisible(false);
    decorations_[1]->setVisible(false);
    // The last design's pictures are no longer shown: a child who colours every design would otherwise
    // keep all six sets of pictures alive.
    easel::TextureCache::instance().removeUnusedTextures();
    ticks_[d]->setVisible(true);
    runSteps({
        {kPraiseDelay,
         [this] {
             burstCompletion();
             playEffect(gridSound(std::rand() % kGridSounds), false);
         }},
        {kDesignPanelOutDelay, [this] { selectionTimeline_->play("itemComingOut", false); }},
        {kColouringPanelDelay,
         [this, d] {
             ticks_[d]->setVisible(false);
             makingTimeline_->play("ItemComing", false);
         }},
        {kBrushesReadyDelay, [this] { bringBrushes(); }},
    });
}

// The colouring panel has arrived: every brush starts again from where it stands now, the first one
// pulsing under the hint hand.
void GamePlaySceneDrawing::bringBrushes() {
    for (int b = 0; b < kBrushCount; ++b) brushes_.restart(b);
    pulseBrush(0);
    brushes_.arm(0);
    showHandPointer(true);
}

// 3 s after Done: the next pupil's popup comes and the hand goes up. After the fourth request the
// popups play their closing range, which shows none of them.
void GamePlaySceneDrawing::nextRequestArrives() {
    const int next = currentRequest_ + 1;
    if (next >= kRequestCount) {
        popupTimeline_->play(kPopupsClosed, false);
        return;
    }
    hands_.raise(next);
}

// Half a second after the popup came: it waits for the child's tap, or after the fourth request the
// activity is over and the home button calls.
void GamePlaySceneDrawing::nextRequestWaits() {
    const int p = currentRequest_;
    if (p + 1 >= kRequestCount) {
        over_ = true;
        startCompletion();
        return;
    }
    hands_.wait(p + 1);
}

// Decorating: after the last region the pattern and title buttons and Done come in. A button fills the
// six-choice grid with patterns or with the chosen design's titles; a choice lays its picture over the
// drawing. Done sends the picture away and calls the next pupil.

#include <string>

#include "activities/drawing/DrawingAssets.h"
#include "activities/drawing/GamePlaySceneDrawing.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"

using namespace drawing;

namespace {

constexpr const char* kApplySound = "sounds/when-design apply.mp3";

constexpr float kDoneCelebrateDelay = 2.0f;
constexpr float kNextPupilDelay = 1.0f;
constexpr float kNextPopupDelay = 0.5f;

}  // namespace

void GamePlaySceneDrawing::pressDone(const easel::Vec2& point) {
    if (!doneEnabled_ || !hits(doneButton_, point)) return;
    playEffect(kClickSound, false);
    grid_->setVisible(false);
    choiceEnabled_.fill(false);
    decorationEnabled_.fill(false);
    makingTimeline_->play("RemoveGrid", false);
    runSteps({
        {kDoneCelebrateDelay, [this] { burstCompletion(); }},
        {kNextPupilDelay, [this] { nextRequestArrives(); }},
        {kNextPopupDelay, [this] { nextRequestWaits(); }},
    });
    doneEnabled_ = false;
}

void GamePlaySceneDrawing::pressDecoration(const easel::Vec2& point) {
    for (int i = 0; i < kDecorationCount; ++i) {
        if (!decorationEnabled_[i] || !hits(decorationButtons_[i], point)) continue;
        playEffect(kClickSound, false);
        for (int k = 0; k < kChoiceCount; ++k) {
            choices_[k]->setImage(i == 0 ? patternChoicePicture(k) : titleChoicePicture(chosenDesign_, k));
            choiceEnabled_[k] = true;
        }
        grid_->setVisible(true);
        decorationKind_ = i;
    }
}

void GamePlaySceneDrawing::tapGridChoice(const easel::Vec2& point) {
    for (int k = 0; k < kChoiceCount; ++k) {
        if (!choiceEnabled_[k] || !grid_->isVisible() || !hits(choices_[k], point)) continue;
        playEffect(kClickSound, false);
        easel::Sprite* decoration = decorations_[decorationKind_];
        decoration->setImage(decorationKind_ == 0 ? patternPicture(chosenDesign_, k)
                                                  : titlePicture(chosenDesign_, k));
        // The choice it replaced is shown nowhere else now.
        easel::TextureCache::instance().removeUnusedTextures();
        decoration->setVisible(true);
        playEffect(kApplySound, false);
    }
}

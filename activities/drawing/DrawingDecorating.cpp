// Decorating: after the last region the pattern and title buttons and Done come in. A button fills the
// six-choice grid with patterns or with the chosen design's titles; a choice lays its picture over the
// drawing. Done sends the picture away and calls the next pupil. The buttons, the grid and Done are the
// kit's choice panel; what a choice and Done do is here.

#include <string>

#include "activities/drawing/DrawingAssets.h"
#include "activities/drawing/GamePlaySceneDrawing.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"

using namespace drawing;

namespace {

constexpr int kPatternKind = 0;
constexpr const char* kApplySound = "sounds/when-design apply.mp3";

constexpr float kDoneCelebrateDelay = 2.0f;
constexpr float kNextPupilDelay = 1.0f;
constexpr float kNextPopupDelay = 0.5f;

}  // namespace

void GamePlaySceneDrawing::setDecorationRules() {
    decorating_.setRules({
        .choicePicture =
            [this](int kind, int k) {
                return kind == kPatternKind ? patternChoicePicture(k) : titleChoicePicture(chosenDesign_, k);
            },
        .chosen = [this](int kind, int k) { decorate(kind, k); },
        .done = [this] { pictureGiven(); },
        .clickOnChoice = true,
    });
}

// Only the decoration of the kind whose button was pressed last changes.
void GamePlaySceneDrawing::decorate(int kind, int choice) {
    easel::Sprite* decoration = decorations_[kind];
    decoration->setImage(kind == kPatternKind ? patternPicture(chosenDesign_, choice)
                                              : titlePicture(chosenDesign_, choice));
    // The choice it replaced is shown nowhere else now.
    easel::TextureCache::instance().removeUnusedTextures();
    decoration->setVisible(true);
    playEffect(kApplySound, false);
}

// Done has hidden the grid and closed the panel: the picture goes to its pupil and the next one asks.
void GamePlaySceneDrawing::pictureGiven() {
    makingTimeline_->play("RemoveGrid", false);
    runSteps({
        {kDoneCelebrateDelay, [this] { burstCompletion(); }},
        {kNextPupilDelay, [this] { nextRequestArrives(); }},
        {kNextPopupDelay, [this] { nextRequestWaits(); }},
    });
}

// Choosing a pupil (the walks, the button rows) and the wardrobe: category buttons and the grid's pages.

#include "activities/dressup/GamePlaySceneDressUp.h"
#include "engine/action/Actions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"

using namespace dressup;

// ---- choosing a pupil ------------------------------------------------------------------------------

bool GamePlaySceneDressUp::tapPupil(const easel::Vec2& point) {
    for (int k = 0; k < kPupilCount; ++k) {
        // Two flags gate a tap: the first is cleared for all pupils when a choice starts, the
        // second stays true for the pupil already in, so tapping that one again does nothing.
        if (pupilSelectable_[k] && !pupilChosen_[k] && hits(areas_[k], point)) {
            choosePupil(k);
            return true;
        }
    }
    return false;
}

void GamePlaySceneDressUp::choosePupil(int pupil) {
    pupilChosen_[pupil] = true;
    pupilSelectable_.fill(false);
    pointers_[pupil]->setVisible(false);

    rowsPupil_ = pupil;
    placeButtonRows();
    bringPanel();

    for (int other = 0; other < kPupilCount; ++other) {
        if (other == pupil) continue;
        if (!pupilChosen_[other]) {
            pupilChosen_[other] = true;  // blocked until the walk in has played out
            continue;
        }
        walkTimelines_[other]->play(kWalkOut, false);
        dressing_[other]->setVisible(false);
        runSteps({{kWalkedOutAfter, [this, other] { pupilChosen_[other] = false; }}});
    }
    walkTimelines_[pupil]->play(kWalkIn, false);

    runSteps({{kShowDressingAfter,
               [this, pupil] {
                   dressing_[pupil]->setVisible(true);
                   for (int other = 0; other < kPupilCount; ++other) {
                       if (other != pupil) pupilChosen_[other] = false;
                   }
               }},
              {kSelectableAgainAfter, [this] { pupilSelectable_.fill(true); }}});
}

// The chosen pupil's four buttons into the rows, riding on the panel while it still comes in; everyone
// else's out of view, row by row.
void GamePlaySceneDressUp::placeButtonRows() {
    const easel::Vec2 lag = buttonPanel_->getPosition() - panelShown_;
    for (int c = 0; c < kCategoryCount; ++c) {
        categoryButtons_[c]->setPosition(pupilOf(c) == rowsPupil_ ? kRowShown[kindOf(c)] + lag
                                                                  : kRowAway[kindOf(c)]);
    }
}

// The panel waits out of view until the first pupil is chosen, so it never arrives empty, and then
// comes in with that pupil's buttons on it.
void GamePlaySceneDressUp::bringPanel() {
    if (panelCalled_) return;
    panelCalled_ = true;
    buttonTimeline_->setLastFrameCallback([this] {
        unschedule(kPanelRideKey);
        placeButtonRows();
    });
    // The ride runs after each frame's timelines, from the next frame on; the panel starts moving with
    // it, so on every frame the buttons stand where the panel is drawn.
    schedule(
        [this](float) {
            if (buttonTimeline_->getCurrentAnimationName() != kButtonsArrive)
                buttonTimeline_->play(kButtonsArrive, false);
            placeButtonRows();
        },
        0.0f, kPanelRideKey);
}

// ---- categories and pages --------------------------------------------------------------------------

bool GamePlaySceneDressUp::pressCategory(const easel::Vec2& point) {
    for (int c = 0; c < kCategoryCount; ++c) {
        if (hits(categoryButtons_[c], point)) {
            openCategory(c);
            return true;
        }
    }
    return false;
}

// Leaves currentPage_ alone, so a category opens on the page last looked at. activityTouchBegan()
// does not claim this press, so no touch end will follow and the effects have to be stopped here.
void GamePlaySceneDressUp::openCategory(int category) {
    playEffect(kClickSound, false);
    currentCategory_ = category;
    grid_->setVisible(true);
    showPage();
    stopTouchEffects();
}

bool GamePlaySceneDressUp::pressUp(const easel::Vec2& point) {
    if (!up_->isVisible() || !hits(up_, point)) return false;
    currentPage_ = (currentPage_ + 1) % kPageCount;
    showPage();
    if (tapBurst_ != nullptr) tapBurst_->stop();
    return true;
}

bool GamePlaySceneDressUp::pressDown(const easel::Vec2& point) {
    if (!down_->isVisible() || !hits(down_, point)) return false;
    // Page 0 is tested for because the remainder would not wrap it: in C++ (0 - 1) % 2 is -1, an
    // index before the array.
    currentPage_ = currentPage_ == 0 ? kPageCount - 1 : currentPage_ - 1;
    showPage();
    stopTouchEffects();
    return true;
}

void GamePlaySceneDressUp::showPage() {
    hideAllThumbnails();
    for (easel::Sprite* thumbnail : thumbnails_[currentCategory_][currentPage_]) thumbnail->setVisible(true);
}

// Goes through every category because currentCategory_ or currentPage_ has already changed when
// showPage() runs, so the page shown before is no longer known.
void GamePlaySceneDressUp::hideAllThumbnails() {
    for (auto& category : thumbnails_) {
        for (auto& page : category) {
            for (easel::Sprite* thumbnail : page) thumbnail->setVisible(false);
        }
    }
}

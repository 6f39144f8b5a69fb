// Stages 1 and 2 on the dirty-floor layer: rubbish into the bin, then one brush per dirt patch.

#include <algorithm>
#include <cstdint>
#include <string>

#include "activities/cleaning/CleaningAssets.h"
#include "activities/cleaning/GamePlaySceneCleaning.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"

using namespace cleaning;

namespace {

// Dust timeline frames that show the held thing at rest, so its idle animation does not move it
// under the finger.
constexpr int kTrashHeldFrame = 70;
constexpr int kBrushHeldFrame[GamePlaySceneCleaning::kBrushCount] = {400, 510};
const easel::Vec2 kBrushHome[GamePlaySceneCleaning::kBrushCount] = {{792.05f, 89.49f}, {801.54f, 61.8f}};

// Where the hand pointer shows each brush its patch.
struct PointerPose {
    easel::Vec2 position;
    float rotation = 0.0f;
};
const PointerPose kBrushPointer[GamePlaySceneCleaning::kBrushCount] = {{{351.9f, 510.11f}, -87.55f},
                                                                       {{452.35f, 60.41f}, 0.0f}};

// A patch counts as clean below this opacity; every rubbing move takes 1 off.
constexpr int kCleanBelowOpacity = 21;
constexpr int kMovesPerSplash = 40;

constexpr float kBinGoneDelay = 1.0f;
constexpr float kBrushComesDelay = 2.0f;
constexpr float kBrushReadyDelay = 1.0f;
constexpr float kBrushIdleDelay = 0.5f;
constexpr float kFirstBrushOutDelay = 0.3333f;
constexpr float kSecondBrushComesDelay = 1.0f;
constexpr float kSecondBrushReadyDelay = 1.0f;
constexpr float kLastBrushOutDelay = 1.0f;
constexpr float kTidyUpDelay = 1.5f;

constexpr const char* kBinSound = "sounds/dust-bin-items.mp3";
constexpr const char* kWaterSound = "sounds/water-clean.mp3";
constexpr const char* kSecondBrushSound = "sounds/clean-floorstr.mp3";

bool any(const auto& flags) {
    return std::any_of(flags.begin(), flags.end(), [](bool flag) { return flag; });
}

}  // namespace

void GamePlaySceneCleaning::loadFloorLayer() {
    dustLayer_ = need(root_, "cleaningDustBg", kRootFile);
    dustTimeline_ = runTimeline(dustLayer_, kDustFile);
    dustbin_ = need(dustLayer_, "dustbin", kRootFile);
    for (int i = 0; i < kTrashCount; ++i) {
        trash_[i] = need(dustLayer_, "cleanitem" + std::to_string(i), kRootFile);
        trashHome_[i] = trash_[i]->getPosition();
    }
    for (int b = 0; b < kBrushCount; ++b) {
        brushes_[b] = need(dustLayer_, "bruhs" + std::to_string(b + 1), kRootFile);
        patches_[b] = need(dustLayer_, "cleandust" + std::to_string(b), kRootFile);
        bags_[b] = need(root_, "bag" + std::to_string(b + 1), kRootFile);
        bagPlaces_[b] = need(root_, "BagApply" + std::to_string(b + 1), kRootFile);
    }
    rubCounter_ = 0;
}

// ---- stage 1: rubbish ------------------------------------------------------------------------------

bool GamePlaySceneCleaning::pickTrash(const easel::Vec2& point) {
    for (int i = 0; i < kTrashCount; ++i) {
        if (!trashEnabled_[i] || !hits(trash_[i], point)) continue;
        playEffect(kClickSound, false);
        dustTimeline_->stop();
        dustTimeline_->gotoFrameAndPause(kTrashHeldFrame);
        // The scene file already points it at the bin.
        showHandPointer(true);
        selectedTrash_ = i;
        trashDragging_[i] = true;
        return true;
    }
    return false;
}

void GamePlaySceneCleaning::moveTrash(const easel::Vec2& point) {
    const int i = selectedTrash_;
    if (!trashDragging_[i]) return;
    moveTo(trash_[i], point);
    // Counted the moment it meets the bin; the release that follows does nothing more.
    if (!overlaps(trash_[i], dustbin_)) return;
    showHandPointer(false);
    trashEnabled_[i] = false;
    trashDragging_[i] = false;
    trash_[i]->setVisible(false);
    dustTimeline_->play("fallitem" + std::to_string(i), false);
    trashDone_[i] = true;
    playEffect(kBinSound, false);
    runSteps({{kCheckDelay, [this] { trashCheck(); }}});
}

void GamePlaySceneCleaning::releaseTrash() {
    const int i = selectedTrash_;
    if (!trashDragging_[i]) return;
    trashDragging_[i] = false;
    showHandPointer(false);
    trash_[i]->setPosition(trashHome_[i]);
    runSteps({{kCheckDelay, [this] { resumeTrashIdle(); }}});
}

// One check per drop; the first that sees all three clears a flag so a later one cannot end the stage
// again.
void GamePlaySceneCleaning::trashCheck() {
    if (!(trashDone_[0] && trashDone_[1] && trashDone_[2])) {
        resumeTrashIdle();
        return;
    }
    trashDone_[0] = false;
    celebrate();
    runSteps({
        {kBinGoneDelay, [this] { dustTimeline_->play("RemoveDustBine", false); }},
        {kBrushComesDelay,
         [this] {
             dustTimeline_->play("BrushCome0", false);
             placeHandPointer(kBrushPointer[0].position, kBrushPointer[0].rotation);
         }},
        {kBrushReadyDelay,
         [this] {
             dustTimeline_->play("BrushAni0", true);
             brushEnabled_[0] = true;
         }},
    });
}

// A child who picked another item in the meantime holds it frozen; its own release resumes later.
void GamePlaySceneCleaning::resumeTrashIdle() {
    if (any(trashDragging_)) return;
    dustTimeline_->play("itemAni", true);
}

// ---- stage 2: scrubbing ----------------------------------------------------------------------------

bool GamePlaySceneCleaning::pickBrush(const easel::Vec2& point) {
    for (int b = 0; b < kBrushCount; ++b) {
        if (!brushEnabled_[b] || !hits(brushes_[b], point)) continue;
        playEffect(kClickSound, false);
        dustTimeline_->stop();
        dustTimeline_->gotoFrameAndPause(kBrushHeldFrame[b]);
        showHandPointer(true);
        selectedBrush_ = b;
        brushDragging_[b] = true;
        return true;
    }
    return false;
}

void GamePlaySceneCleaning::moveBrush(const easel::Vec2& point) {
    const int b = selectedBrush_;
    if (!brushDragging_[b]) return;
    easel::Node* brush = brushes_[b];
    moveTo(brush, point);
    // Each brush cleans only its own patch.
    easel::Node* patch = patches_[b];
    if (!overlaps(brush, patch)) return;
    showHandPointer(false);
    if (patch->getOpacity() < kCleanBelowOpacity) {
        stopAllEffect();
        rubCounter_ = 0;
        patch->setOpacity(0);
        brushEnabled_[b] = false;
        brushDragging_[b] = false;
        brush->setPosition(kBrushHome[b]);
        runSteps({{kCheckDelay, [this] { scrubCheck(); }}});
        return;
    }
    ++rubCounter_;
    if (rubCounter_ % kMovesPerSplash == 0) playEffect(kWaterSound, false);
    patch->setOpacity(static_cast<std::uint8_t>(patch->getOpacity() - 1));
}

void GamePlaySceneCleaning::releaseBrush() {
    const int b = selectedBrush_;
    if (!brushDragging_[b]) return;
    // The patch keeps its opacity and the counter keeps counting.
    brushDragging_[b] = false;
    showHandPointer(false);
    brushes_[b]->setPosition(kBrushHome[b]);
    runSteps({{kBrushIdleDelay, [this, b] { resumeBrushIdle(b); }}});
}

void GamePlaySceneCleaning::scrubCheck() {
    if (selectedBrush_ == 1) {
        celebrate();
        runSteps({
            {kLastBrushOutDelay, [this] { dustTimeline_->play("BrushOut1", false); }},
            {kTidyUpDelay,
             [this] {
                 rootTimeline_->play("itemAni", true);
                 itemEnabled_.fill(true);
             }},
        });
        return;
    }
    runSteps({
        {kFirstBrushOutDelay, [this] { dustTimeline_->play("BrushOut0", false); }},
        {kSecondBrushComesDelay,
         [this] {
             dustTimeline_->play("BrushCome1", false);
             placeHandPointer(kBrushPointer[1].position, kBrushPointer[1].rotation);
             playEffect(kSecondBrushSound, false);
         }},
        {kSecondBrushReadyDelay,
         [this] {
             dustTimeline_->play("BrushAni1", true);
             brushEnabled_[1] = true;
         }},
    });
}

// "BrushAni" drives the brush's position, so playing it under a held brush would pin the brush to its
// home while the finger rubs elsewhere.
void GamePlaySceneCleaning::resumeBrushIdle(int brush) {
    if (any(brushDragging_)) return;
    dustTimeline_->play("BrushAni" + std::to_string(brush), true);
}

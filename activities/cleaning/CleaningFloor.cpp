// The first two stages, on the dirty-floor layer: rubbish into the bin, then one brush per dirt patch.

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

// A patch at 20 or less is wiped clean by the next move; every move before takes 1 off. The water
// splashes every 40th move.
constexpr int kCleanAtOpacity = 20;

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

}  // namespace

void GamePlaySceneCleaning::loadFloorLayer() {
    dustLayer_ = need(root_, "cleaningDustBg", kRootFile);
    dustTimeline_ = runTimeline(dustLayer_, kDustFile);
    dustbin_ = need(dustLayer_, "dustbin", kRootFile);
    for (int i = 0; i < kTrashCount; ++i)
        trash_.add(need(dustLayer_, "cleanitem" + std::to_string(i), kRootFile), dustbin_);
    for (int b = 0; b < kBrushCount; ++b) {
        brushes_.add(need(dustLayer_, "bruhs" + std::to_string(b + 1), kRootFile),
                     need(dustLayer_, "cleandust" + std::to_string(b), kRootFile), kBrushHome[b]);
    }
    scrubbing_.restartCount();
    setTrashRules();
    setBrushRules();
}

// ---- rubbish ---------------------------------------------------------------------------------------

void GamePlaySceneCleaning::setTrashRules() {
    trash_.setRules({
        .picked =
            [this](int) {
                playEffect(kClickSound, false);
                kit::holdFrame(*dustTimeline_, kTrashHeldFrame);
                // The scene file already points it at the bin.
                showHandPointer(true);
            },
        // Counted the moment it meets the bin; the release that follows does nothing more.
        .arrived = nullptr,
        .landed =
            [this](int i) {
                showHandPointer(false);
                trash_[i].node->setVisible(false);
                dustTimeline_->play("fallitem" + std::to_string(i), false);
                playEffect(kBinSound, false);
                runSteps({{kCheckDelay, [this] { trashCheck(); }}});
            },
        .returned =
            [this](int) {
                showHandPointer(false);
                runSteps({{kCheckDelay, [this] { trash_.resumeIdle(); }}});
            },
        // A child who picked another item in the meantime holds it frozen; its own release resumes later.
        .idle = [this] { dustTimeline_->play("itemAni", true); },
    });
}

// One check per drop; the first that sees all three ends the stage, so a later one cannot end it again.
void GamePlaySceneCleaning::trashCheck() {
    if (!trash_.endsStage(trashOver_)) return;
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
             brushes_.arm(0);
         }},
    });
}

// ---- scrubbing -------------------------------------------------------------------------------------

kit::RubDefinition GamePlaySceneCleaning::scrubbingRule() {
    return {.step = -1, .doneAt = kCleanAtOpacity, .finishedOpacity = 0, .sound = kWaterSound};
}

void GamePlaySceneCleaning::setBrushRules() {
    brushes_.setRules({
        .picked =
            [this](int b) {
                playEffect(kClickSound, false);
                kit::holdFrame(*dustTimeline_, kBrushHeldFrame[b]);
                showHandPointer(true);
            },
        .arrived = [this](int b, const easel::Vec2&) { return rubPatch(b); },
        .landed =
            [this](int b) {
                brushes_[b].node->setPosition(brushes_[b].home);
                runSteps({{kCheckDelay, [this] { scrubCheck(); }}});
            },
        // The patch keeps its opacity and the counter keeps counting.
        .returned =
            [this](int) {
                showHandPointer(false);
                runSteps({{kBrushIdleDelay, [this] { brushes_.resumeIdle(); }}});
            },
        // "BrushAni" drives the brush's position; the group plays it only while no brush is held. Only one
        // brush is armed at a time, so the last one picked is the one that waits.
        .idle = [this] { dustTimeline_->play("BrushAni" + std::to_string(brushes_.selected()), true); },
    });
}

// Each brush cleans only its own patch; true when the patch is clean. The second patch's splashes
// count from zero again.
bool GamePlaySceneCleaning::rubPatch(int b) {
    const kit::Rub rub = scrubbing_.rub(brushes_[b].node, brushes_[b].target);
    if (rub == kit::Rub::Missed) return false;
    showHandPointer(false);
    if (rub != kit::Rub::Finished) return false;
    scrubbing_.restartCount();
    return true;
}

void GamePlaySceneCleaning::scrubCheck() {
    if (brushes_.selected() == 1) {
        celebrate();
        runSteps({
            {kLastBrushOutDelay, [this] { dustTimeline_->play("BrushOut1", false); }},
            {kTidyUpDelay,
             [this] {
                 rootTimeline_->play("itemAni", true);
                 items_.armAll();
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
             brushes_.arm(1);
         }},
    });
}

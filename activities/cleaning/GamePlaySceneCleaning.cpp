// Set-up, intro and the touch dispatch shared by all five stages. The stages themselves are in
// CleaningFloor.cpp (rubbish, scrubbing) and CleaningRoom.cpp (tidying, decorating, bags).

#include "activities/cleaning/GamePlaySceneCleaning.h"

#include "activities/cleaning/CleaningAssets.h"
#include "engine/timeline/Timeline.h"

using namespace cleaning;

namespace {

const FrameDefinition kFrame = {
    .className = GamePlaySceneCleaning::kClassName,
    .homePosition = {40.0f, 40.0f},
    .soundPosition = {110.0f, 40.0f},
    .handPointerName = "HandPointer",
    .handPointerFile = "HandPointer.csb",
    .handPointerAnimation = "HandPointerAni",
    .completionParticles = "particles/endScene.plist",
    .completionCue = CompletionCue::ScaleUpDown,
};

// Pupils 1 to 3 act in a loop; pupil 4 takes turns between two moves.
constexpr const char* kPupilLoops[] = {"MainAni", "MainAni0", "MainAni"};
// Both pauses are part of the repeated sequence, so a round lasts 0.5 + 4 + 4 = 8.5 s: MainAni0
// starts at 0.5 s, MainAni1 at 4.5 s, and MainAni0 again at 9 s.
constexpr float kPupil4Lead = 0.5f;
constexpr float kPupil4Pause = 4.0f;

constexpr float kIntroCapDelay = 1.0f;
constexpr float kIntroItemsDelay = 1.0f;
constexpr const char* kIntroSound = "sounds/startSP.mp3";
constexpr const char* kItemsReadySound = "sounds/dustbinbtnstart.mp3";

}  // namespace

const FrameDefinition& GamePlaySceneCleaning::frameDefinition() const { return kFrame; }

// ---- set-up --------------------------------------------------------------------------------------

bool GamePlaySceneCleaning::setUpActivity() {
    const Classroom room = addClassroom(kRootFile, "cleaningBack", kBackFile);
    root_ = room.root;
    rootTimeline_ = room.timeline;
    pupils_ = loadPupils(root_, kRootFile, kPupilCount, "MainChar");
    loadFloorLayer();
    loadRoomStages();
    return true;
}

void GamePlaySceneCleaning::onEnterTransitionDidFinish() {
    MiniGameFrame::onEnterTransitionDidFinish();
    playEffect(kIntroSound, false);
    runSteps({
        {kIntroCapDelay, [this] { dustTimeline_->play("RemoveCap", false); }},
        {kIntroItemsDelay,
         [this] {
             playEffect(kItemsReadySound, false);
             dustTimeline_->play("itemAni", true);
             trash_.armAll();
         }},
    });

    easel::Timeline* pupil4 = pupils_[3].acting.get();
    kit::runStepsForever(*this, {
                                    {kPupil4Lead, [pupil4] { pupil4->play("MainAni0", false); }},
                                    {kPupil4Pause, [pupil4] { pupil4->play("MainAni1", false); }},
                                    {kPupil4Pause, nullptr},
                                });
    for (int n = 0; n < 3; ++n) pupils_[n].acting->play(kPupilLoops[n], true);
}

// ---- touches ---------------------------------------------------------------------------------------

// The frame moves what is held and lets it go; here only the order in which a touch-down tests things.
bool GamePlaySceneCleaning::activityTouchBegan(easel::Touch*, const easel::Vec2& point) {
    // The first three groups end at their first hit; the decoration tests all run; bags come last.
    if (trash_.pick(point) >= 0 || brushes_.pick(point) >= 0 || items_.pick(point) >= 0) return true;
    decorations_.touch(point);
    bags_.pick(point);
    return true;
}

// ---- shared by the stages ----------------------------------------------------------------------------

void GamePlaySceneCleaning::celebrate() {
    burstCompletion();
    playEffect(kStarSound, false);
}

// Only moves and turns the pointer; showing it is left to the picked rules. Stage 1 uses the pose
// from the scene file, and each brush sets its own before it is armed. Without a pointer node
// nothing happens.
void GamePlaySceneCleaning::placeHandPointer(const easel::Vec2& position, float rotation) {
    if (easel::Node* pointer = getHandPointer()) {
        pointer->setRotation(rotation);
        pointer->setPosition(position);
    }
}

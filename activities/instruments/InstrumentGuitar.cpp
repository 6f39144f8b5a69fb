// The guitar panel: the neck, then the bridge, then the patch (tapped, it sticks itself over the crack),
// then the strings. Only the next piece can be taken; a dragged piece fits when the finger is on the guitar.

#include <string>

#include "activities/instruments/GamePlaySceneInstrumentRepairing.h"
#include "activities/instruments/InstrumentAssets.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

using namespace instruments;

namespace {

constexpr int kPatchPiece = 2;
constexpr int kLastPiece = 3;
// Frames that show the pieces at rest while one is held. The strings (piece 3) are held at a frame of
// their own, after the patch: the bridge's frame would take the bridge and the patch off the guitar again.
constexpr int kHeldFrame[GamePlaySceneInstrumentRepairing::kPieceCount] = {100, 170, 250, 430};
// The neck joins with one sound, the bridge and the strings with the other (the patch is tapped).
constexpr const char* kFitSound[GamePlaySceneInstrumentRepairing::kPieceCount] = {kJoinSound2, kJoinSound1,
                                                                                  "", kJoinSound1};

constexpr float kNextPieceDelay = 0.6666f;
constexpr float kPatchWorkingTime = 2.5f;
constexpr float kAfterPatchDelay = 1.0f;
constexpr float kCelebrateDelay = 1.0f;
constexpr float kGridOutDelay = 1.0f;
constexpr float kPlayingDelay = 1.0f;

}  // namespace

void GamePlaySceneInstrumentRepairing::loadGuitar() {
    guitarPanel_ = need(root_, "GuitarBg", kRootFile);
    guitarTimeline_ = runTimeline(guitarPanel_, kGuitarFile);
    guitarTarget_ = need(guitarPanel_, "dummy", kGuitarFile);
    guitarCircle_ = need(guitarPanel_, "Circle", kGuitarFile);
    // The patch has a record too, so records and pieces share their numbers; it is tapped, never armed.
    for (int k = 0; k < kPieceCount; ++k)
        guitarPieces_.add(need(guitarPanel_, "item" + std::to_string(k), kGuitarFile), guitarTarget_,
                          kGuitarPianoTrayHome[k]);
    guitarPieces_.setRules({
        .picked = [this](int k) { pickGuitarPiece(k); },
        // The finger itself must be on the guitar; the piece's box merely touching it is not enough.
        .arrived = [this](int, const easel::Vec2& point) { return hits(guitarTarget_, point); },
        .landed = [this](int k) { fitGuitarPiece(k); },
        .returned =
            [this](int) {
                guitarCircle_->setVisible(false);
                resumeIdleAfterRelease(guitarPieces_);
            },
        .idle = [this] { guitarTimeline_->play(idleAnimation(guitarPieces_.selected()), true); },
    });
    taps_.add(guitarPieces_[kPatchPiece].node, [this] { tapPatch(); });
}

void GamePlaySceneInstrumentRepairing::startGuitar() { offerPiece(*guitarTimeline_, guitarPieces_, 0); }

void GamePlaySceneInstrumentRepairing::pickGuitarPiece(int piece) {
    playEffect(kit::kClickSound, false);
    kit::holdFrame(*guitarTimeline_, kHeldFrame[piece]);
    guitarCircle_->setVisible(true);
}

// The tap has disarmed the patch, so a second tap does nothing.
void GamePlaySceneInstrumentRepairing::tapPatch() {
    playEffect(kit::kClickSound, false);
    kit::holdFrame(*guitarTimeline_, kHeldFrame[kPatchPiece]);
    guitarTimeline_->play("PachcusWorking", false);
    runSteps({
        {kPatchWorkingTime, [this] { burstCompletion(); }},
        {kAfterPatchDelay, [this] { offerPiece(*guitarTimeline_, guitarPieces_, kLastPiece); }},
    });
}

void GamePlaySceneInstrumentRepairing::fitGuitarPiece(int piece) {
    guitarPieces_[piece].node->setVisible(false);
    guitarCircle_->setVisible(false);
    guitarTimeline_->play("ItemDrop" + std::to_string(piece), false);
    playEffect(kFitSound[piece], false);
    if (piece == kLastPiece) {
        guitarDone();
        return;
    }
    runSteps({{kNextPieceDelay, [this, piece] {
                   const int next = piece + 1;
                   guitarTimeline_->play(idleAnimation(next), true);
                   if (next == kPatchPiece)
                       taps_.arm(kPatchTap);
                   else
                       guitarPieces_.arm(next);
               }}});
}

void GamePlaySceneInstrumentRepairing::guitarDone() {
    runSteps({
        {kNextPieceDelay, [this] { burstCompletion(); }},
        {kCelebrateDelay,
         [this] {
             playRepairPraise();
             guitarTimeline_->play("GridOut", false);
         }},
        {kGridOutDelay, [this] { closePanel(guitarPanel_, kGuitar); }},
        {kPlayingDelay,
         [this] {
             playOnPupil(kGuitar);
             nextChoice();
         }},
    });
}

// The piano panel, in the child's order: both rubbish items into the bin, the spray tapped, the cloth
// rubbed over the two dust patches, the keys into the keyboard, the music stand onto the lid.

#include <string>

#include "activities/instruments/GamePlaySceneInstrumentRepairing.h"
#include "activities/instruments/InstrumentAssets.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

using namespace instruments;

namespace {

constexpr int kSprayPiece = 0;
constexpr int kClothPiece = 1;
constexpr int kKeysPiece = 2;
constexpr int kStandPiece = 3;
// Frames that show the pieces at rest while one is held.
constexpr int kRubbishHeldFrame = 60;
constexpr int kHeldFrame[GamePlaySceneInstrumentRepairing::kPieceCount] = {320, 510, 560, 650};

// The cloth lies folded small in the tray and opens up in the hand.
constexpr float kClothTrayScale = 0.37f;
constexpr float kClothHeldScale = 1.0f;

constexpr float kBinCheckDelay = 1.0f;
constexpr float kBinGoesDelay = 1.0f;
constexpr float kSprayNextDelay = 2.0f;
constexpr float kSpraySoundDelay = 0.6666f;
constexpr float kSprayTime = 2.5f;
constexpr float kAfterSprayDelay = 1.5f;
constexpr float kCelebrateDelay = 1.0f;
constexpr float kNextPieceDelay = 1.0f;
constexpr float kStepDelay = 1.0f;

constexpr const char* kBinSound = "sounds/part-in-bin.mp3";
constexpr const char* kSpraySound = "sounds/spray-sound.mp3";
constexpr const char* kRubSound = "sounds/cleaning.mp3";

}  // namespace

void GamePlaySceneInstrumentRepairing::loadPiano() {
    pianoPanel_ = need(root_, "PainoRepair", kRootFile);
    pianoTimeline_ = runTimeline(pianoPanel_, kPianoFile);
    easel::Node* bin = need(pianoPanel_, "dustbin", kPianoFile);
    // Rubbish goes back to where the scene file put it.
    for (int b = 0; b < kRubbishCount; ++b)
        rubbish_.add(need(pianoPanel_, "dustbinitem" + std::to_string(b), kPianoFile), bin);
    for (int b = 0; b < kPatchCount; ++b) {
        dust_[b] = need(pianoPanel_, "dust" + std::to_string(b + 1), kPianoFile);
        circles_[b] = need(pianoPanel_, "Circle" + std::to_string(b + 1), kPianoFile);
    }
    easel::Node* const places[kPieceCount] = {nullptr, nullptr, need(pianoPanel_, "Applyitem0", kPianoFile),
                                              need(pianoPanel_, "Applyitem1", kPianoFile)};
    for (int k = 0; k < kPieceCount; ++k)
        pianoPieces_.add(need(pianoPanel_, "item" + std::to_string(k), kPianoFile), places[k],
                         kGuitarPianoTrayHome[k]);

    rubbish_.setRules({
        .picked = [this](int b) { pickRubbish(b); },
        .arrived = nullptr,  // its box meets the bin's
        .landed = [this](int b) { binRubbish(b); },
        .returned = [this](int) { resumeIdleAfterRelease(rubbish_); },
        .idle = [this] { pianoTimeline_->play("Handindication", true); },
    });
    pianoPieces_.setRules({
        .picked = [this](int k) { pickPianoPiece(k); },
        .arrived =
            [this](int k, const easel::Vec2&) {
                return k == kClothPiece ? rubWithCloth()
                                        : overlaps(pianoPieces_[k].node, pianoPieces_[k].target);
            },
        .landed =
            [this](int k) {
                if (k == kClothPiece)
                    clothDone();
                else
                    fitPianoPiece(k);
            },
        .returned = [this](int k) { returnPianoPiece(k); },
        .idle = [this] { pianoTimeline_->play(idleAnimation(pianoPieces_.selected()), true); },
    });
    taps_.add(pianoPieces_[kSprayPiece].node, [this] { tapSpray(); });
}

// A dust patch is clean below opacity 21: every cloth move over it takes 1 off, the move that finds it
// at 20 or less wipes the rest away.
kit::RubDefinition GamePlaySceneInstrumentRepairing::clothRule() {
    return {.step = -1, .doneAt = 20, .finishedOpacity = 0, .sound = kRubSound};
}

// ---- rubbish ---------------------------------------------------------------------------------------

void GamePlaySceneInstrumentRepairing::startPiano() {
    pianoTimeline_->play("Handindication", true);
    rubbish_.armAll();
}

void GamePlaySceneInstrumentRepairing::pickRubbish(int) {
    playEffect(kit::kClickSound, false);
    kit::holdFrame(*pianoTimeline_, kRubbishHeldFrame);
}

void GamePlaySceneInstrumentRepairing::binRubbish(int item) {
    rubbish_[item].node->setVisible(false);
    pianoTimeline_->play("itemMoveinBin" + std::to_string(item), false);
    playEffect(kBinSound, false);
    runSteps({{kBinCheckDelay, [this] { binCheck(); }}});
}

// One check per item binned; the first that sees both sets a flag, so the other cannot go on twice. That
// other one only praises: the hint hand must not come back to point at a bin that is about to leave.
void GamePlaySceneInstrumentRepairing::binCheck() {
    if (binEmptied_ || !rubbish_.allDone()) {
        playRepairPraise();
        if (!binEmptied_) rubbish_.resumeIdle();
        return;
    }
    binEmptied_ = true;
    burstCompletion();
    runSteps({
        {kBinGoesDelay, [this] { pianoTimeline_->play("RemoveBine", false); }},
        {kSprayNextDelay,
         [this] {
             pianoTimeline_->play(idleAnimation(kSprayPiece), true);
             taps_.arm(kSprayTap);
         }},
    });
}

// ---- the spray -------------------------------------------------------------------------------------

// The tap has disarmed the spray, so a second tap does nothing.
void GamePlaySceneInstrumentRepairing::tapSpray() {
    playEffect(kit::kClickSound, false);
    kit::holdFrame(*pianoTimeline_, kHeldFrame[kSprayPiece]);
    pianoTimeline_->play("SprayWorking", false);
    runSteps({
        {kSpraySoundDelay, [this] { playEffect(kSpraySound, true); }},
        {kSprayTime, [this] { stopAllEffect(); }},
        {kAfterSprayDelay, [this] { offerPiece(*pianoTimeline_, pianoPieces_, kClothPiece); }},
    });
}

// ---- the cloth and the two pieces ------------------------------------------------------------------

void GamePlaySceneInstrumentRepairing::pickPianoPiece(int piece) {
    playEffect(kit::kClickSound, false);
    kit::holdFrame(*pianoTimeline_, kHeldFrame[piece]);
    if (piece == kClothPiece) {
        pianoPieces_[piece].node->setScale(kClothHeldScale);
        // Both hints, even over a patch already clean: the first touch of the cloth there hides it again.
        for (easel::Node* circle : circles_) circle->setVisible(true);
    } else {
        // Circle2 shows the keys' place, Circle1 the stand's.
        circles_[piece == kKeysPiece ? 1 : 0]->setVisible(true);
    }
}

// Each patch the cloth touches loses 1 opacity, so one move over both rubs both. True once both are clean.
bool GamePlaySceneInstrumentRepairing::rubWithCloth() {
    easel::Node* cloth = pianoPieces_[kClothPiece].node;
    for (int b = 0; b < kPatchCount; ++b) {
        // A clean patch is not rubbed again: only the move that finishes it stops the sounds.
        if (patchClean_[b]) {
            if (overlaps(cloth, dust_[b])) circles_[b]->setVisible(false);
            continue;
        }
        const kit::Rub rub = clothRubbing_.rub(cloth, dust_[b]);
        if (rub == kit::Rub::Missed) continue;
        circles_[b]->setVisible(false);
        if (rub == kit::Rub::Finished) patchClean_[b] = true;
    }
    return patchClean_[0] && patchClean_[1];
}

void GamePlaySceneInstrumentRepairing::clothDone() {
    stopAllEffect();
    easel::Node* cloth = pianoPieces_[kClothPiece].node;
    cloth->setScale(kClothTrayScale);
    cloth->setPosition(kGuitarPianoTrayHome[kClothPiece]);
    runSteps({
        {kCelebrateDelay, [this] { burstCompletion(); }},
        {kNextPieceDelay, [this] { offerPiece(*pianoTimeline_, pianoPieces_, kKeysPiece); }},
    });
}

void GamePlaySceneInstrumentRepairing::returnPianoPiece(int piece) {
    if (piece == kClothPiece) {
        pianoPieces_[piece].node->setScale(kClothTrayScale);
        for (easel::Node* circle : circles_) circle->setVisible(false);
    } else {
        circles_[piece == kKeysPiece ? 1 : 0]->setVisible(false);
    }
    resumeIdleAfterRelease(pianoPieces_);
}

void GamePlaySceneInstrumentRepairing::fitPianoPiece(int piece) {
    pianoPieces_[piece].node->setVisible(false);
    circles_[piece == kKeysPiece ? 1 : 0]->setVisible(false);
    pianoTimeline_->play(piece == kKeysPiece ? "Drop2" : "Drop3", false);
    playEffect(piece == kKeysPiece ? kJoinSound1 : kJoinSound2, false);
    if (piece == kStandPiece) {
        pianoDone();
        return;
    }
    runSteps({{kNextPieceDelay, [this] { offerPiece(*pianoTimeline_, pianoPieces_, kStandPiece); }}});
}

void GamePlaySceneInstrumentRepairing::pianoDone() {
    runSteps({
        {kStepDelay,
         [this] {
             burstCompletion();
             playRepairPraise();
         }},
        {kStepDelay, [this] { pianoTimeline_->play("GridOut", false); }},
        {kStepDelay, [this] { closePanel(pianoPanel_, kPiano); }},
        {kStepDelay, [this] { nextChoice(); }},
    });
}

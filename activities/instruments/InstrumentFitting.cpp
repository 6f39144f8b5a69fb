// The piece-fitting panels: the drum, the saxophone and the music book. Four loose pieces in a tray; a
// piece fits when the finger carrying it is inside its place (the hidden placed piece, or for the book
// the outline), slides down into it, and half a second later the panel checks whether it is whole.

#include <string>

#include "activities/instruments/GamePlaySceneInstrumentRepairing.h"
#include "activities/instruments/InstrumentAssets.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

using namespace instruments;

namespace {

// The panel timeline shows the pieces at rest here while one is held, so its idle wobble stops.
constexpr int kHeldFrame = 80;
constexpr float kSlideTime = 0.5f;
constexpr float kSlideDrumSax = 20.0f;
constexpr float kSlideMusic = 30.0f;
constexpr float kCheckDelay = 0.5f;
constexpr float kGridOutDelay = 1.0f;
constexpr float kPanelOutDelay = 1.0f;
constexpr float kPlayingDelay = 1.0f;
constexpr int kDrumExtrasPiece = 0;
constexpr int kSaxExtrasPiece = 2;

}  // namespace

void GamePlaySceneInstrumentRepairing::loadFitPanel(FitPanel& fit, const char* panelName, const char* file,
                                                    bool targetIsOutline) {
    fit.name = panelName;
    fit.panel = need(root_, panelName, kRootFile);
    fit.timeline = runTimeline(fit.panel, file);
    for (int k = 0; k < kPieceCount; ++k) {
        const std::string n = std::to_string(k);
        fit.placed[k] = need(fit.panel, "placeditem" + n, file);
        fit.outlines[k] = need(fit.panel, "shadow" + n, file);
        fit.pieces.add(need(fit.panel, "item" + n, file), targetIsOutline ? fit.outlines[k] : fit.placed[k],
                       kFitTrayHome[k]);
    }
    fit.slide = targetIsOutline ? kSlideMusic : kSlideDrumSax;
    fit.joinSound = &fit == &sax_ ? kJoinSound2 : kJoinSound1;
    if (&fit == &drum_) {
        fit.extrasPiece = kDrumExtrasPiece;
        fit.extras = {need(fit.panel, "placeditem111", file), nullptr};
        fit.extraOutline = need(fit.panel, "stickshadow", file);
        fit.panelOut = [this] { showMended(kDrumPupil, {drumBone_, leftHandStick_, rightHandStick_}, true); };
        fit.playing = [this] {
            playOnPupil(kDrumPupil);
            nextChoice();
        };
    } else if (&fit == &sax_) {
        fit.extrasPiece = kSaxExtrasPiece;
        fit.extras = {need(fit.panel, "appleditem2", file), need(fit.panel, "appleditem1", file)};
        fit.panelOut = [this] { showMended(kSaxPupil, {saxBone_}, true); };
        fit.playing = [this] {
            playOnPupil(kSaxPupil);
            nextChoice();
        };
    } else {
        fit.panelOut = [] {};
        fit.playing = [this] { callHome(); };  // the activity is over
    }

    FitPanel* self = &fit;
    fit.pieces.setRules({
        .picked = [this, self](int) { pickPiece(*self); },
        // The finger itself must be inside the place; the piece's box merely touching it is not enough.
        .arrived = [this, self](int k,
                                const easel::Vec2& point) { return hits(self->pieces[k].target, point); },
        .landed = [this, self](int k) { fitPiece(*self, k); },
        .returned = [this, self](int) { resumeIdleAfterRelease(self->pieces); },
        .idle = [self] { self->timeline->play("itemAni", true); },
    });
}

void GamePlaySceneInstrumentRepairing::armPieces(FitPanel& fit) {
    fit.timeline->play("itemAni", true);
    fit.pieces.armAll();
}

void GamePlaySceneInstrumentRepairing::pickPiece(FitPanel& fit) {
    playEffect(kClickSound, false);
    fit.timeline->stop();
    fit.timeline->gotoFrameAndPause(kHeldFrame);
}

void GamePlaySceneInstrumentRepairing::fitPiece(FitPanel& fit, int piece) {
    fit.pieces[piece].node->setVisible(false);
    const easel::Vec2 down(0.0f, -fit.slide);
    auto slideIn = [&down](easel::Node* part) {
        part->setVisible(true);
        part->runAction(easel::MoveBy::create(kSlideTime, down));
    };
    if (piece == fit.extrasPiece)
        for (easel::Node* extra : fit.extras)
            if (extra != nullptr) slideIn(extra);
    slideIn(fit.placed[piece]);
    playEffect(fit.joinSound, false);
    runSteps({{kCheckDelay, [this, &fit, piece] { panelCheck(fit, piece); }}});
}

// The outline hidden is the fitted piece's: the piece picked since (within the half second) keeps its own.
void GamePlaySceneInstrumentRepairing::panelCheck(FitPanel& fit, int piece) {
    fit.outlines[piece]->setVisible(false);
    if (piece == fit.extrasPiece && fit.extraOutline != nullptr) fit.extraOutline->setVisible(false);
    if (fit.whole || !fit.pieces.allDone()) {
        playRepairPraise();
        fit.pieces.resumeIdle();
        return;
    }
    fit.whole = true;
    fitPanelDone(fit);
}

void GamePlaySceneInstrumentRepairing::fitPanelDone(FitPanel& fit) {
    burstCompletion();
    runSteps({
        {kGridOutDelay, [&fit] { fit.timeline->play("GridOut", false); }},
        {kPanelOutDelay,
         [&fit] {
             fit.panel->runAction(easel::FadeOut::create(kPanelFade));
             fit.panelOut();
         }},
        {kPlayingDelay, [&fit] { fit.playing(); }},
    });
}

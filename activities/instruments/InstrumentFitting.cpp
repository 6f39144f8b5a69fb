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

}  // namespace

struct GamePlaySceneInstrumentRepairing::FitPanelRow {
    const char* panel;
    const char* file;
    // The book's pieces fit inside their outlines; the drum's and saxophone's inside the hidden placed piece.
    bool targetIsOutline;
    float slide;
    const char* joinSound;
    // Extra placed parts that come with one piece (drum: the second stick; saxophone: two more keys), and
    // that piece's second outline.
    int extrasPiece;
    const char* extras[2];
    const char* extraOutline;
    // Whose instrument it is; the book (-1) is the last thing mended and ends the activity.
    int instrument;
};

const GamePlaySceneInstrumentRepairing::FitPanelRow GamePlaySceneInstrumentRepairing::kDrumPanel = {
    .panel = "DrumRepairBg",
    .file = kDrumFile,
    .targetIsOutline = false,
    .slide = kSlideDrumSax,
    .joinSound = kJoinSound1,
    .extrasPiece = 0,
    .extras = {"placeditem111", nullptr},
    .extraOutline = "stickshadow",
    .instrument = kDrum};
const GamePlaySceneInstrumentRepairing::FitPanelRow GamePlaySceneInstrumentRepairing::kSaxPanel = {
    .panel = "SaxRepairBg",
    .file = kSaxFile,
    .targetIsOutline = false,
    .slide = kSlideDrumSax,
    .joinSound = kJoinSound2,
    .extrasPiece = 2,
    .extras = {"appleditem2", "appleditem1"},
    .extraOutline = nullptr,
    .instrument = kSaxophone};
const GamePlaySceneInstrumentRepairing::FitPanelRow GamePlaySceneInstrumentRepairing::kBookPanel = {
    .panel = "musiceBg11",
    .file = kMusicFile,
    .targetIsOutline = true,
    .slide = kSlideMusic,
    .joinSound = kJoinSound1,
    .extrasPiece = -1,
    .extras = {nullptr, nullptr},
    .extraOutline = nullptr,
    .instrument = -1};

void GamePlaySceneInstrumentRepairing::loadFitPanel(FitPanel& fit, const FitPanelRow& row) {
    fit.row = &row;
    fit.panel = need(root_, row.panel, kRootFile);
    fit.timeline = runTimeline(fit.panel, row.file);
    for (int k = 0; k < kPieceCount; ++k) {
        const std::string n = std::to_string(k);
        fit.placed[k] = need(fit.panel, "placeditem" + n, row.file);
        fit.outlines[k] = need(fit.panel, "shadow" + n, row.file);
        fit.pieces.add(need(fit.panel, "item" + n, row.file),
                       row.targetIsOutline ? fit.outlines[k] : fit.placed[k], kFitTrayHome[k]);
    }
    for (std::size_t e = 0; e < fit.extras.size(); ++e)
        if (row.extras[e] != nullptr) fit.extras[e] = need(fit.panel, row.extras[e], row.file);
    if (row.extraOutline != nullptr) fit.extraOutline = need(fit.panel, row.extraOutline, row.file);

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
    playEffect(kit::kClickSound, false);
    kit::holdFrame(*fit.timeline, kHeldFrame);
}

void GamePlaySceneInstrumentRepairing::fitPiece(FitPanel& fit, int piece) {
    fit.pieces[piece].node->setVisible(false);
    const easel::Vec2 down(0.0f, -fit.row->slide);
    auto slideIn = [&down](easel::Node* part) {
        part->setVisible(true);
        part->runAction(easel::MoveBy::create(kSlideTime, down));
    };
    if (piece == fit.row->extrasPiece)
        for (easel::Node* extra : fit.extras)
            if (extra != nullptr) slideIn(extra);
    slideIn(fit.placed[piece]);
    playEffect(fit.row->joinSound, false);
    runSteps({{kCheckDelay, [this, &fit, piece] { panelCheck(fit, piece); }}});
}

// The outline hidden is the fitted piece's: the piece picked since (within the half second) keeps its own.
void GamePlaySceneInstrumentRepairing::panelCheck(FitPanel& fit, int piece) {
    fit.outlines[piece]->setVisible(false);
    if (piece == fit.row->extrasPiece && fit.extraOutline != nullptr) fit.extraOutline->setVisible(false);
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
        {kPanelOutDelay, [this, &fit] { closePanel(fit.panel, fit.row->instrument); }},
        {kPlayingDelay,
         [this, &fit] {
             if (fit.row->instrument < 0) {
                 callHome();  // the book was the last thing: the activity is over
                 return;
             }
             playOnPupil(fit.row->instrument);
             nextChoice();
         }},
    });
}

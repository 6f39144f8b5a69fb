// Colouring: the child rubs each brush, in order, over the drawing. Every move of the held brush over
// the rub area ("dummy") makes its colour region 1 more opaque; at 240 the next move fills it, the brush
// goes home and, a second later, the next brush pulses (or, after the last, the decorating starts).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "activities/drawing/DrawingAssets.h"
#include "activities/drawing/GamePlaySceneDrawing.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"

using namespace drawing;

namespace {

constexpr std::uint8_t kFilledOpacity = 255;
constexpr const char* kPencilSound = "sounds/PencilSounds.mp3";
constexpr int kColourStep = 1;
constexpr int kColourDoneSounds = 3;

constexpr float kCheckDelay = 1.0f;
constexpr float kBrushResumeDelay = 0.5f;
constexpr float kBrushesOutDelay = 1.0f;
constexpr float kDecorationsReadyDelay = 1.5f;

std::string colourDoneSound(int r) { return "sounds/ColourDone/" + std::to_string(r) + ".mp3"; }

}  // namespace

kit::RubDefinition GamePlaySceneDrawing::colouringRule() {
    return {.step = kColourStep,
            .doneAt = kFullOpacity,
            .finishedOpacity = kFilledOpacity,
            .sound = kPencilSound};
}

void GamePlaySceneDrawing::setBrushRules() {
    brushes_.setRules({
        .picked =
            [this](int b) {
                playEffect(kClickSound, false);
                reSetNode(brushes_[b].node);
                showHandPointer(false);
            },
        // The frame has moved the brush to the finger.
        .arrived = [this](int b, const easel::Vec2&) { return colourMove(b); },
        .landed =
            [this](int b) {
                brushes_[b].node->setPosition(brushes_[b].home);
                playEffect(colourDoneSound(std::rand() % kColourDoneSounds), false);
                runSteps({{kCheckDelay, [this] { colourCheck(); }}});
            },
        // The region keeps what it has; the brush calls again a moment later.
        .returned =
            [this](int b) {
                runSteps({{kBrushResumeDelay, [this, b] { resumeBrush(b); }}});
            },
        .idle = nullptr,
    });
}

// One colouring move of brush b over the paper; true when its region was already full, which this move
// completes (the brush then lands and rubs no more).
bool GamePlaySceneDrawing::colourMove(int b) {
    return colouring_.rub(brushes_[b].node, rubArea_, regions_[b]) == kit::Rub::Finished;
}

void GamePlaySceneDrawing::colourCheck() {
    const int b = brushes_.selected();
    if (b == kBrushCount - 1) {
        burstCompletion();
        runSteps({
            {kBrushesOutDelay, [this] { makingTimeline_->play("RemoveBrushGrid", false); }},
            {kDecorationsReadyDelay,
             [this] {
                 makingTimeline_->play("DressButtonAni", true);
                 decorating_.open();
             }},
        });
        return;
    }
    showHandPointer(true);
    pulseBrush(b + 1);
    brushes_.arm(b + 1);
}

// Brush b calls the child; started only on a brush at rest, so two pulses never run on one node.
void GamePlaySceneDrawing::pulseBrush(int b) {
    reSetNode(brushes_[b].node);
    scaleUpDown(brushes_[b].node, kit::kPulse.time, kit::kPulse.up, kit::kPulse.down);
}

// Half a second after a release. By then the child may have picked the brush up again, filled its
// region or released it a second time (two of these steps pending): only a brush still waiting for the
// child, armed and not held, pulses again.
void GamePlaySceneDrawing::resumeBrush(int b) {
    const kit::Dragged& brush = brushes_[b];
    if (!brush.armed || brush.held || brush.done) return;
    showHandPointer(true);
    pulseBrush(b);
}

#pragma once
// The instrument-repairing scene on the real assets, run as the first scene (so its intro starts at
// once), with a child's moves for each panel: tests mend the instruments before the one they look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "activities/instruments/GamePlaySceneInstrumentRepairing.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"
#include "tests/game/support/ActivityFixture.h"

namespace instruments_test {

using Scene = GamePlaySceneInstrumentRepairing;

constexpr double kFrame = game_test::kFrameSeconds;
constexpr double kSlack = game_test::kStepSlack;

constexpr double kIntroSeconds = 3.0;
// From the tap on a button until the panel takes touches.
constexpr double kPanelReady = 1.0 + 0.5;
// From the panel check (0.5 s after the last fit) to the next-choice step.
constexpr double kFitCheckDelay = 0.5;
constexpr double kCheckToNextChoice = 1.0 + 1.0 + 1.0;
// Moves that clean a dust patch from full opacity: 235 bring it to 20, the next one finishes it.
constexpr int kMovesToClean = 236;

constexpr const char* kClick = "sounds/selection.mp3";
constexpr const char* kSpraySound = "sounds/spray-sound.mp3";
constexpr const char* kRubSound = "sounds/cleaning.mp3";

// The trays' fixed places (the game's table; the scene files put the pieces there too).
const easel::Vec2 kFitTrayHome[4] = {
    {217.24f, 440.25f}, {212.31f, 340.76f}, {210.88f, 237.72f}, {212.12f, 139.62f}};
const easel::Vec2 kGuitarTrayHome[4] = {
    {213.43f, 447.87f}, {212.31f, 340.76f}, {210.88f, 237.72f}, {212.12f, 139.62f}};
const easel::Vec2* const kPianoTrayHome = kGuitarTrayHome;  // the same table

// A point where the unfolded cloth covers both dust patches at once.
const easel::Vec2 kOverBothPatches(630.0f, 347.0f);

class InstrumentsFixture : public game_test::ActivityFixture {
  protected:
    void SetUp() override {
        scene_ = startScene<Scene>(Scene::createScene());
        ASSERT_NE(scene_, nullptr);
    }

    std::string animation(int panel) { return scene_->getPanelTimeline(panel)->getCurrentAnimationName(); }

    static std::string button(int i) { return "btn" + std::to_string(i); }
    static std::string piece(const std::string& panel, int k) { return panel + "/item" + std::to_string(k); }
    static std::string at(const std::string& panel, const std::string& name) { return panel + "/" + name; }

    void playIntro() { driver_.advance(kIntroSeconds + kSlack); }
    void choose(int instrument) {
        host().tap(centre(button(instrument)));
        driver_.advance(kPanelReady + kSlack);
    }

    // Each mends its instrument from the choosing state up to the next-choice step.
    void mendFitPanel(int instrument, const std::string& panel) {
        choose(instrument);
        for (int k = 0; k < Scene::kPieceCount; ++k)
            carry(piece(panel, k), at(panel, "placeditem" + std::to_string(k)));
        driver_.advance(kFitCheckDelay + kCheckToNextChoice + kSlack);
    }
    void mendDrum() { mendFitPanel(Scene::kDrum, "DrumRepairBg"); }
    void mendSax() { mendFitPanel(Scene::kSaxophone, "SaxRepairBg"); }
    void mendGuitar() {
        choose(Scene::kGuitar);
        carry(piece("GuitarBg", 0), at("GuitarBg", "dummy"));
        driver_.advance(0.6666 + kSlack);
        carry(piece("GuitarBg", 1), at("GuitarBg", "dummy"));
        driver_.advance(0.6666 + kSlack);
        host().tap(centre(piece("GuitarBg", 2)));
        driver_.advance(2.5 + 1.0 + kSlack);
        carry(piece("GuitarBg", 3), at("GuitarBg", "dummy"));
        driver_.advance(0.6666 + 1.0 + 1.0 + 1.0 + kSlack);
    }
    void binRubbish() {
        carry(at("PainoRepair", "dustbinitem0"), at("PainoRepair", "dustbin"));
        carry(at("PainoRepair", "dustbinitem1"), at("PainoRepair", "dustbin"));
        driver_.advance(1.0 + 1.0 + 2.0 + kSlack);
    }
    void spray() {
        host().tap(centre(piece("PainoRepair", 0)));
        driver_.advance(0.6666 + 2.5 + 1.5 + kSlack);
    }
    // Touches the cloth and rubs over `over`, finger still down.
    void rubCloth(const easel::Vec2& over, int moves) { rub(centre(piece("PainoRepair", 1)), over, moves); }
    void mendPiano() {
        choose(Scene::kPiano);
        binRubbish();
        spray();
        rubCloth(kOverBothPatches, kMovesToClean);
        lift();
        driver_.advance(1.0 + 1.0 + kSlack);
        carry(piece("PainoRepair", 2), at("PainoRepair", "Applyitem0"));
        driver_.advance(1.0 + kSlack);
        carry(piece("PainoRepair", 3), at("PainoRepair", "Applyitem1"));
        driver_.advance(1.0 + 1.0 + 1.0 + 1.0 + kSlack);
    }
    void mend(int instrument) {
        switch (instrument) {
            case Scene::kGuitar:
                mendGuitar();
                break;
            case Scene::kDrum:
                mendDrum();
                break;
            case Scene::kSaxophone:
                mendSax();
                break;
            default:
                mendPiano();
                break;
        }
    }

    Scene* scene_ = nullptr;
};

}  // namespace instruments_test

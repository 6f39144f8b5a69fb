#pragma once
// The instrument-repairing scene on the real assets, run as the first scene (so its intro starts at
// once), with a child's moves for each panel: tests mend the instruments before the one they look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "activities/instruments/GamePlaySceneInstrumentRepairing.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Node.h"
#include "engine/timeline/SceneFileData.h"
#include "engine/timeline/SceneFileReader.h"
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
// The guitar: from a piece's fit until the next one answers; from the tap on the patch until the strings
// answer (it works, then a pause); from the strings' fit to the next-choice step.
constexpr double kGuitarNextPiece = 0.6666;
constexpr double kPatchWorks = 2.5 + 1.0;
constexpr double kGuitarToNextChoice = 0.6666 + 1.0 + 1.0 + 1.0;
// The piano: from the second rubbish binned until the spray answers (the check, the bin goes, a pause);
// from the tap on the spray until the cloth answers (its sound starts, it sprays, a pause); from the last
// rub until the keys answer; from the keys' fit until the stand answers; from the stand's fit to the
// next-choice step.
constexpr double kBinToSpray = 1.0 + 1.0 + 2.0;
constexpr double kSprayToCloth = 0.6666 + 2.5 + 1.5;
constexpr double kClothToKeys = 1.0 + 1.0;
constexpr double kKeysToStand = 1.0;
constexpr double kPianoToNextChoice = 1.0 + 1.0 + 1.0 + 1.0;
// Moves that clean a dust patch from full opacity: 235 bring it to 20, the next one finishes it.
constexpr int kMovesToClean = 236;

constexpr const char* kClick = "sounds/selection.mp3";
constexpr const char* kSpraySound = "sounds/spray-sound.mp3";
constexpr const char* kRubSound = "sounds/cleaning.mp3";

// The trays' places a released piece goes back to, where the panel's shipped scene file puts piece k.
// Read when asked, so the running test's search folders find the file.
class TrayHomes {
  public:
    explicit constexpr TrayHomes(const char* file) : file_(file) {}
    easel::Vec2 operator[](int k) const {
        const std::unique_ptr<easel::SceneFileData> data = easel::SceneFileReader::load(file_);
        if (data == nullptr) {
            ADD_FAILURE() << file_ << " cannot be read";
            return {};
        }
        const std::string name = "item" + std::to_string(k);
        for (const easel::SceneNodeData& child : data->root.children)
            if (child.name == name) return child.position;
        ADD_FAILURE() << file_ << " has no " << name;
        return {};
    }

  private:
    const char* file_;
};
// The piece-fitting panels share the drum's places, as the game does.
inline constexpr TrayHomes kFitTrayHome{"instrumentDrumRepair.csb"};
inline constexpr TrayHomes kGuitarTrayHome{"instrumentGuitarRepair.csb"};
inline constexpr TrayHomes kPianoTrayHome{"instrumentPainoRepair.csb"};

// A point where the unfolded cloth covers both dust patches at once.
const easel::Vec2 kOverBothPatches(630.0f, 347.0f);

// One fresh game; a table of cases makes one per case, InstrumentsFixture one per test.
class InstrumentsPlay : public game_test::ActivityPlay {
  public:
    void start() { scene_ = startScene<Scene>(Scene::createScene()); }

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
    // The guitar's piece k fitted, until the next one answers.
    void fitGuitarPiece(int k) {
        carry(piece("GuitarBg", k), at("GuitarBg", "dummy"));
        driver_.advance(kGuitarNextPiece + kSlack);
    }
    // The tap on the patch, until the strings answer.
    void tapGuitarPatch() {
        host().tap(centre(piece("GuitarBg", 2)));
        driver_.advance(kPatchWorks + kSlack);
    }
    void mendGuitar() {
        choose(Scene::kGuitar);
        fitGuitarPiece(0);
        fitGuitarPiece(1);
        tapGuitarPatch();
        carry(piece("GuitarBg", 3), at("GuitarBg", "dummy"));
        driver_.advance(kGuitarToNextChoice + kSlack);
    }
    void binRubbish() {
        carry(at("PainoRepair", "dustbinitem0"), at("PainoRepair", "dustbin"));
        carry(at("PainoRepair", "dustbinitem1"), at("PainoRepair", "dustbin"));
        driver_.advance(kBinToSpray + kSlack);
    }
    void spray() {
        host().tap(centre(piece("PainoRepair", 0)));
        driver_.advance(kSprayToCloth + kSlack);
    }
    // Touches the cloth and rubs over `over`, finger still down.
    void rubCloth(const easel::Vec2& over, int moves) { rub(centre(piece("PainoRepair", 1)), over, moves); }
    // The rubbish binned, the spray tapped and both dust patches rubbed clean, until the keys answer.
    void cleanPiano() {
        binRubbish();
        spray();
        rubCloth(kOverBothPatches, kMovesToClean);
        lift();
        driver_.advance(kClothToKeys + kSlack);
    }
    void mendPiano() {
        choose(Scene::kPiano);
        cleanPiano();
        carry(piece("PainoRepair", 2), at("PainoRepair", "Applyitem0"));
        driver_.advance(kKeysToStand + kSlack);
        carry(piece("PainoRepair", 3), at("PainoRepair", "Applyitem1"));
        driver_.advance(kPianoToNextChoice + kSlack);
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

class InstrumentsFixture : public ::testing::Test, public InstrumentsPlay {
  protected:
    void SetUp() override {
        start();
        ASSERT_NE(scene_, nullptr);
    }
};

}  // namespace instruments_test

#pragma once
// The cleaning scene on the real assets, run as the first scene (so its intro starts at once), with a
// child's moves for each stage: tests play the stages before the one they look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "activities/cleaning/GamePlaySceneCleaning.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"
#include "tests/game/support/ActivityFixture.h"

namespace cleaning_test {

constexpr double kFrame = game_test::kFrameSeconds;
constexpr double kSlack = game_test::kStepSlack;

// Seconds from the end of one stage (its last drop or rub) until the next stage takes touches.
constexpr double kIntroSeconds = 2.0;
constexpr double kTrashToBrush0 = 1.0 + 1.0 + 2.0 + 1.0;
constexpr double kBrush0ToBrush1 = 1.0 + 0.3333 + 1.0 + 1.0;
constexpr double kBrush1ToTidy = 1.0 + 1.0 + 1.5;
constexpr double kTidyToDecorating = 1.0 + 1.0 + 1.0;
constexpr double kDoneToBags = 2.0 + 1.0 + 2.0;
constexpr double kBagsToPulse = 1.0 + 1.0;

// Moves needed to clean a patch from full opacity: 235 bring it to 20, the next one finishes it.
constexpr int kMovesToClean = 236;

// One fresh game; a table of cases makes one per case, CleaningFixture one per test.
class CleaningPlay : public game_test::ActivityPlay {
  public:
    explicit CleaningPlay(game_test::DriverOptions options = game_test::activityOptions())
        : ActivityPlay(std::move(options)) {}

    void startCleaning() { scene_ = startScene<GamePlaySceneCleaning>(GamePlaySceneCleaning::createScene()); }

    static std::string trash(int i) { return "cleaningDustBg/cleanitem" + std::to_string(i); }
    static std::string brush(int b) { return "cleaningDustBg/bruhs" + std::to_string(b + 1); }
    static std::string patch(int b) { return "cleaningDustBg/cleandust" + std::to_string(b); }
    static std::string item(int j) { return "cleaningRoot/item" + std::to_string(j); }
    static std::string outline(int j) { return "cleaningRoot/shadow" + std::to_string(j); }
    static std::string bag(int k) { return "cleaningRoot/bag" + std::to_string(k + 1); }
    static std::string bagPlace(int k) { return "cleaningRoot/BagApply" + std::to_string(k + 1); }
    static std::string choice(int g) { return "DressUpBg/btngrid/item" + std::to_string(g); }
    static std::string category(int c) { return "DressUpBg/btn" + std::to_string(c); }

    void dropTrash(int i) { carry(centre(trash(i)), centre("cleaningDustBg/dustbin")); }
    void placeItem(int j) { carry(centre(item(j)), centre(outline(j))); }
    void hangBag(int k) { carry(centre(bag(k)), centre(bagPlace(k))); }

    // Touches down on the brush and rubs its patch (or any point) `moves` times, finger still down.
    void rub(int b, int moves, const easel::Vec2& over) { ActivityPlay::rub(centre(brush(b)), over, moves); }
    void rubOwnPatch(int b, int moves) { rub(b, moves, centre(patch(b))); }

    // Each plays its stage from the moment it takes touches to the moment the next one does.
    void playIntro() { driver_.advance(kIntroSeconds + kSlack); }
    void playTrashStage() {
        for (int i = 0; i < GamePlaySceneCleaning::kTrashCount; ++i) dropTrash(i);
        driver_.advance(kTrashToBrush0 + kSlack);
    }
    void playScrubStage() {
        rubOwnPatch(0, kMovesToClean);
        host().touchUp(centre(patch(0)));
        driver_.advance(kBrush0ToBrush1 + kSlack);
        rubOwnPatch(1, kMovesToClean);
        host().touchUp(centre(patch(1)));
        driver_.advance(kBrush1ToTidy + kSlack);
    }
    void playTidyStage() {
        for (int j = 0; j < GamePlaySceneCleaning::kItemCount; ++j) placeItem(j);
        driver_.advance(kTidyToDecorating + kSlack);
    }
    void pressDone() {
        host().tap(centre("DressUpBg/DoneButton"));
        driver_.advance(kDoneToBags + kSlack);
    }
    void playUpToTidying() {
        playIntro();
        playTrashStage();
        playScrubStage();
    }
    void playUpToDecorating() {
        playUpToTidying();
        playTidyStage();
    }
    void playEveryStage() {
        playUpToDecorating();
        host().tap(centre(category(1)));
        host().tap(centre(choice(4)));
        pressDone();
        for (int k = 0; k < GamePlaySceneCleaning::kBagCount; ++k) hangBag(k);
        driver_.advance(kBagsToPulse + kSlack);
    }

    GamePlaySceneCleaning* scene_ = nullptr;
};

class CleaningFixture : public ::testing::Test, public CleaningPlay {
  protected:
    explicit CleaningFixture(game_test::DriverOptions options = game_test::activityOptions())
        : CleaningPlay(std::move(options)) {}

    void SetUp() override {
        startCleaning();
        ASSERT_NE(scene_, nullptr);
    }
};

}  // namespace cleaning_test

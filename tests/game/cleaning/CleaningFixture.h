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
#include "tests/game/support/GameDriver.h"

namespace cleaning_test {

constexpr double kFrame = 1.0 / 30.0;
// Delays are met within a frame; a little more covers the frame a new action waits before it starts.
constexpr double kSlack = 3 * kFrame;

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

inline game_test::DriverOptions cleaningOptions() {
    game_test::DriverOptions options;
    options.appSearchPaths = true;
    return options;
}

class CleaningFixture : public ::testing::Test {
  protected:
    explicit CleaningFixture(game_test::DriverOptions options = cleaningOptions())
        : driver_(std::move(options)) {}

    void SetUp() override { startCleaning(); }
    void startCleaning() {
        driver_.runScene(GamePlaySceneCleaning::createScene());
        driver_.step();
        scene_ = dynamic_cast<GamePlaySceneCleaning*>(driver_.runningLayer());
        ASSERT_NE(scene_, nullptr);
    }

    easel::HeadlessHost& host() { return driver_.host(); }

    easel::Node* node(const std::string& path) {
        easel::Node* found = driver_.findNode(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    easel::Vec2 centre(const std::string& path) {
        easel::Node* found = node(path);
        return found != nullptr ? easel::HeadlessHost::worldCentre(found) : easel::Vec2();
    }
    std::string image(const std::string& path) {
        auto* sprite = dynamic_cast<easel::Sprite*>(node(path));
        return sprite != nullptr ? sprite->imageName() : "";
    }
    int opacity(const std::string& path) {
        easel::Node* found = node(path);
        return found != nullptr ? found->getOpacity() : -1;
    }

    int effects(const std::string& file) const {
        const auto& calls = driver_.sounds();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&file](const easel::AudioCallRecord& call) {
                return call.call == "effect" && call.file == file;
            }));
    }
    int stopAllCalls() const {
        const auto& calls = driver_.sounds();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(),
                          [](const easel::AudioCallRecord& call) { return call.call == "stop-all"; }));
    }

    static std::string trash(int i) { return "cleaningDustBg/cleanitem" + std::to_string(i); }
    static std::string brush(int b) { return "cleaningDustBg/bruhs" + std::to_string(b + 1); }
    static std::string patch(int b) { return "cleaningDustBg/cleandust" + std::to_string(b); }
    static std::string item(int j) { return "cleaningRoot/item" + std::to_string(j); }
    static std::string outline(int j) { return "cleaningRoot/shadow" + std::to_string(j); }
    static std::string bag(int k) { return "cleaningRoot/bag" + std::to_string(k + 1); }
    static std::string bagPlace(int k) { return "cleaningRoot/BagApply" + std::to_string(k + 1); }
    static std::string choice(int g) { return "DressUpBg/btngrid/item" + std::to_string(g); }
    static std::string category(int c) { return "DressUpBg/btn" + std::to_string(c); }

    // Picks up what lies at `from`, carries it to `to` in one move and lets go there.
    void carry(const easel::Vec2& from, const easel::Vec2& to) {
        host().touchDown(from);
        host().touchMove(to);
        host().touchUp(to);
    }
    void dropTrash(int i) { carry(centre(trash(i)), centre("cleaningDustBg/dustbin")); }
    void placeItem(int j) { carry(centre(item(j)), centre(outline(j))); }
    void hangBag(int k) { carry(centre(bag(k)), centre(bagPlace(k))); }

    // Touches down on the brush and rubs its patch (or any point) `moves` times, finger still down.
    void rub(int b, int moves, const easel::Vec2& over) {
        host().touchDown(centre(brush(b)));
        for (int m = 0; m < moves; ++m) host().touchMove(over + easel::Vec2(m % 2 == 0 ? 4.0f : -4.0f, 0.0f));
    }
    void rubOwnPatch(int b, int moves) { rub(b, moves, centre(patch(b))); }
    void lift() { host().touchUp(easel::Vec2(480.0f, 600.0f)); }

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

    game_test::GameDriver driver_;
    GamePlaySceneCleaning* scene_ = nullptr;
};

}  // namespace cleaning_test

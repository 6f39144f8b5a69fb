#pragma once
// The eating scene on the real assets, run as the first scene (so its opening starts at once), with a
// child's moves for each stage: tests play the stages before the one they look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "activities/eating/GamePlaySceneEating.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"
#include "tests/game/support/GameDriver.h"

namespace eating_test {

constexpr double kFrame = 1.0 / 30.0;
// Delays are met within a frame; a little more covers the frame a new action waits before it starts.
constexpr double kSlack = 3 * kFrame;

// Seconds from the end of the enter transition until the juicer answers a tap: 3 s, 0.5 s, 0.5 s.
constexpr double kOpening = 4.0;
constexpr double kFruitsReady = 0.5;
constexpr double kFruitLands = 1.17;
// The last landing, the 0.2 s check at worst, then 0.5 s to the run hint.
constexpr double kRunReady = kFruitLands + 0.2 + 0.5;
constexpr double kJuicing = 1.33;
constexpr double kPouring = 1.33;
// From a boy's last item to the next child being served (0.5 + 3.33 + 0.5 + 0.5).
constexpr double kSpoonToBottle = 4.83;
constexpr double kBottleToSweet = 1.0;
constexpr double kGlassToSpoon = 0.5;
// From the sweet to the first tool (0.5 + 3.33 + 0.5 + 0.75, then the board's 0.5 s growth).
constexpr double kSweetToBoard = 5.08 + 0.5;
constexpr double kToolWork = 2.0;
constexpr double kTomatoComes = 2.0 + 1.0;
constexpr double kTapWait = 1.0;
constexpr double kBakeOrCut = 3.33;
constexpr double kPlateToLemon = 1.0;
// From the lemon to the apple (0.5 + 3.33 + 0.5 + 0.75); from the apple to the banana (0.5 + 0.75).
constexpr double kLemonToApple = 5.08;
constexpr double kAppleToBanana = 1.25;
// From the banana to the home button shaking.
constexpr double kBananaToEnd = 5.08;

inline game_test::DriverOptions eatingOptions() {
    game_test::DriverOptions options;
    options.appSearchPaths = true;
    return options;
}

inline const char* const kFruitNodes[] = {"nashpate", "strawberry", "banana", "orange", "apple", "lemon"};

class EatingFixture : public ::testing::Test {
  protected:
    explicit EatingFixture(game_test::DriverOptions options = eatingOptions())
        : driver_(std::move(options)) {}

    void SetUp() override {
        driver_.runScene(GamePlaySceneEating::createScene());
        driver_.step();
        scene_ = dynamic_cast<GamePlaySceneEating*>(driver_.runningLayer());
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
    bool shown(const std::string& path) {
        easel::Node* found = node(path);
        return found != nullptr && found->isVisible();
    }
    int effects(const std::string& file) const {
        const auto& calls = driver_.sounds();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&file](const easel::AudioCallRecord& call) {
                return call.call == "effect" && call.file == file;
            }));
    }
    void clearSounds() { host().sounds()->clear(); }

    static std::string fruit(int k) { return std::string("frame/") + kFruitNodes[k]; }

    // Picks up what lies at `from`, carries it to `to` in one move and lets go there.
    void carry(const easel::Vec2& from, const easel::Vec2& to) {
        host().touchDown(from);
        host().touchMove(to);
        host().touchUp(to);
    }
    void carry(const std::string& from, const std::string& to) { carry(centre(from), centre(to)); }
    // Somewhere on nothing at all (not home, not a button).
    void tapEmpty() { host().tap(easel::Vec2(480.0f, 610.0f)); }

    void playOpening() { driver_.advance(kOpening + kSlack); }
    void openJuicer() {
        host().tap(centre("eatingRoot/rect"));
        driver_.advance(kFruitsReady + kSlack);
    }
    void dropFruits(std::initializer_list<int> fruits) {
        for (int k : fruits) carry(fruit(k), "juiceMaking/rect");
    }
    void makeJuice() {
        playOpening();
        openJuicer();
        dropFruits({0, 1, 2});
        driver_.advance(kRunReady + kSlack);
        tapEmpty();
        driver_.advance(kJuicing + kSlack);
        tapEmpty();
        driver_.advance(kPouring + kSlack);
    }
    void serveBoys() {
        carry("juiceMaking/glass", "charTray1");
        driver_.advance(kGlassToSpoon + kSlack);
        carry("eatingRoot/spoon", "charTray1");
        driver_.advance(kSpoonToBottle + kSlack);
        carry("eatingRoot/bottle3", "charTray2");
        driver_.advance(kBottleToSweet + kSlack);
        carry("eatingRoot/sweetTouch", "charTray2");
        driver_.advance(kSweetToBoard + kSlack);
    }
    void makePizza() {
        for (int i = 0; i < GamePlaySceneEating::kToolCount; ++i) {
            carry("pizza/btn" + std::to_string(i), "pizza/rect");
            driver_.advance((i < 2 ? kToolWork : kTomatoComes) + kSlack);
        }
        host().tap(centre("pizza/tomato"));
        driver_.advance(kTapWait + kSlack);
        host().tap(centre("pizza/btn3"));
        driver_.advance(kTapWait + kSlack);
        host().tap(centre("pizza/fullPizza"));
        driver_.advance(kBakeOrCut + kSlack);
        host().tap(centre("pizza/btn4"));
        driver_.advance(kBakeOrCut + kSlack);
    }
    void serveGirls() {
        carry("plateForPizza/pizza1", "pizzaRect");
        driver_.advance(kPlateToLemon + kSlack);
        carry("eatingRoot/lemon", "charTray3");
        driver_.advance(kLemonToApple + kSlack);
        carry("eatingRoot/apple", "charTray4");
        driver_.advance(kAppleToBanana + kSlack);
        carry("eatingRoot/banana", "charTray4");
        driver_.advance(kBananaToEnd + kSlack);
    }

    game_test::GameDriver driver_;
    GamePlaySceneEating* scene_ = nullptr;
};

}  // namespace eating_test

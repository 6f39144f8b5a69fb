#pragma once
// The eating scene on the real assets, run as the first scene (so its opening starts at once), with a
// child's moves for each stage: tests play the stages before the one they look at.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "activities/eating/GamePlaySceneEating.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"
#include "tests/game/support/ActivityFixture.h"

namespace eating_test {

constexpr double kFrame = game_test::kFrameSeconds;
constexpr double kSlack = game_test::kStepSlack;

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
// From the lemon to the apple (0.5 + 3.33 + 0.5 + 0.75, then her 0.5 s walk to the table); from the
// apple to the banana (0.5 + 0.75).
constexpr double kLemonToSecondGirl = 5.08;
constexpr double kLemonToApple = kLemonToSecondGirl + 0.5;
constexpr double kAppleToBanana = 1.25;
// From the banana to the home button shaking.
constexpr double kBananaToEnd = 5.08;

inline const char* const kFruitNodes[] = {"nashpate", "strawberry", "banana", "orange", "apple", "lemon"};

// One fresh game; a table of cases makes one per case, EatingFixture one per test.
class EatingPlay : public game_test::ActivityPlay {
  public:
    void start() { scene_ = startScene<GamePlaySceneEating>(GamePlaySceneEating::createScene()); }

    static std::string fruit(int k) { return std::string("frame/") + kFruitNodes[k]; }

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
    // One carry each, then the wait until the next item answers.
    struct Serving {
        const char* item;
        const char* tray;
        double wait;
    };
    void serve(std::initializer_list<Serving> servings) {
        for (const Serving& s : servings) {
            carry(s.item, s.tray);
            driver_.advance(s.wait + kSlack);
        }
    }
    void serveBoys() {
        serve({{"juiceMaking/glass", "charTray1", kGlassToSpoon},
               {"eatingRoot/spoon", "charTray1", kSpoonToBottle},
               {"eatingRoot/bottle3", "charTray2", kBottleToSweet},
               {"eatingRoot/sweetTouch", "charTray2", kSweetToBoard}});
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
        serve({{"plateForPizza/pizza1", "pizzaRect", kPlateToLemon},
               {"eatingRoot/lemon", "charTray3", kLemonToApple},
               {"eatingRoot/apple", "charTray4", kAppleToBanana},
               {"eatingRoot/banana", "charTray4", kBananaToEnd}});
    }

    GamePlaySceneEating* scene_ = nullptr;
};

class EatingFixture : public ::testing::Test, public EatingPlay {
  protected:
    void SetUp() override {
        start();
        ASSERT_NE(scene_, nullptr);
    }
};

}  // namespace eating_test

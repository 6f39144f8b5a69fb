// The whole activity: every stage in order, the completion sounds, the end and the way back to the hub;
// and the autoplay bot on the design screen and under a banner (the layer squashed, touches stretched).

#include "bridge/SettingsKeys.h"
#include "engine/platform/Settings.h"
#include "tests/game/eating/EatingFixture.h"
#include "tests/game/support/AutoplayCheck.h"

namespace eating_test {
namespace {

using PlayThrough = EatingFixture;

TEST_F(PlayThrough, FourChildrenFedWithSixCompletionsThenHomeShakesAndLeadsToTheHub) {
    makeJuice();
    serveBoys();
    makePizza();
    serveGirls();
    // One after each boy, two after each girl: exactly the completions the chains name.
    EXPECT_EQ(effects("sounds/completion.mp3"), 6);
    EXPECT_TRUE(scene_->isCallingHome());
    for (int n = 1; n <= 4; ++n) EXPECT_LT(node("char" + std::to_string(n))->getPosition().x, 0.0f) << n;
    for (int i = 0; i < GamePlaySceneEating::kItemCount; ++i) EXPECT_FALSE(scene_->items()[i].armed) << i;

    // Nothing moves on by itself; the next button at scale 0 is never hit, even at its own centre.
    driver_.advance(5.0);
    EXPECT_EQ(driver_.runningLayer(), scene_);
    host().tap(easel::Vec2(920.0f, 550.0f));
    driver_.advance(1.0);
    EXPECT_EQ(driver_.runningLayer(), scene_);
    EXPECT_EQ(effects("sounds/selection.mp3"), 0);

    host().tap(centre(scene_->getHomeButton()));
    EXPECT_EQ(effects("sounds/selection.mp3"), 1);
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition), 5);
    EXPECT_TRUE(driver_.advanceUntil([&] { return driver_.sceneClass() == "GamePlaySceneSelection"; }, 2.0));
}

TEST(EatingAutoplay, ServesAllFourChildrenAndLeavesWithTheRingOnTheEatingButton) {
    game_test::expectAutoplayEndsInHub({
        .activity = "eating",
        .reportLines = {"eating: juice made", "eating: served", "eating: pizza made",
                        "eating: played to its end"},
    });
}

}  // namespace
}  // namespace eating_test

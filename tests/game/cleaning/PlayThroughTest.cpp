// The activity as a whole: in from the hub, all five stages, out through the home button; the touch
// lock; leaving mid-stage. (A broken scene file: tests/game/frame/BrokenFileTest.cpp.)

#include "bridge/SettingsKeys.h"
#include "shell/GamePlaySceneSelection.h"
#include "tests/game/cleaning/CleaningFixture.h"

namespace cleaning_test {
namespace {

// Checks the activity across its stages by touching the running scenes: a whole round from hub to
// hub, a spell with touches locked, and an exit with timed steps still waiting. Sound counts,
// picture names and the stored marker show what ran. Each test brings up its own scene, since the
// first has to enter through the hub and the other two start on cleaning directly.
constexpr const char* kHub = "GamePlaySceneSelection";
constexpr const char* kCleaning = "GamePlaySceneCleaning";
const easel::Vec2 kHome(40.0f, 40.0f);

// The default of -1 tells "nothing stored yet" from the 1 that leaving through home writes.
int storedMarker() { return easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition, -1); }

class PlayThrough : public CleaningFixture {
  protected:
    // Left empty so the base SetUp does not start cleaning; scene_ stays null until a test sets
    // it.
    void SetUp() override {}
};

TEST_F(PlayThrough, FromTheHubThroughAllFiveStagesAndHomeWithTheRingOnTheCleaningButton) {
    driver_.runScene(GamePlaySceneSelection::createScene());
    driver_.step();
    ASSERT_EQ(driver_.sceneClass(), kHub);
    ASSERT_TRUE(driver_.tapNode("btn1"));
    EXPECT_EQ(driver_.messagesNamed("loadAdMobInterstitial").size(), 1u);
    ASSERT_TRUE(host().advanceUntilScene(kCleaning, 2.0));
    // The hub made this scene, so startCleaning never set scene_; it has to come from the running
    // layer.
    scene_ = dynamic_cast<GamePlaySceneCleaning*>(driver_.runningLayer());
    ASSERT_NE(scene_, nullptr);

    playEveryStage();
    EXPECT_EQ(opacity(patch(0)), 0);
    EXPECT_EQ(opacity(patch(1)), 0);
    for (int j = 0; j < GamePlaySceneCleaning::kItemCount; ++j)
        EXPECT_TRUE(node("cleaningRoot/applyitem" + std::to_string(j))->isVisible()) << j;
    // playEveryStage taps category 1 and choice 4, and picture names count from 1, hence
    // Appleditem2 and 5.png.
    EXPECT_EQ(image("cleaningRoot/Dressupitem1"), "DressUpOfClassRoom/Appleditem2/5.png");
    // One star each for the rubbish, the two patches together, the items, Done and the bags.
    EXPECT_EQ(effects("sounds/star-particles-2.mp3"), 5);
    EXPECT_GT(scene_->getHomeButton()->getNumberOfRunningActions(), 0u);
    for (const easel::AudioCallRecord& call : driver_.sounds()) EXPECT_FALSE(call.missing) << call.file;

    host().tap(kHome);
    EXPECT_EQ(storedMarker(), 1);
    ASSERT_TRUE(host().advanceUntilScene(kHub, 2.0));
    driver_.advance(2.0);
    auto* hub = dynamic_cast<GamePlaySceneSelection*>(driver_.runningLayer());
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->getMarkerRing(), nullptr);
    EXPECT_EQ(hub->getMarkerRing()->getPosition(), node("selection/btn1")->getPosition());
}

TEST_F(PlayThrough, EveryTouchIsRefusedWhileTouchesAreLockedTheHomeButtonToo) {
    startCleaning();
    playIntro();
    easel::Settings::instance().setBoolForKey(keys::touchState, false);

    host().tap(kHome);
    const easel::Vec2 home = node(trash(0))->getPosition();
    dropTrash(0);
    driver_.advance(1.0);
    EXPECT_EQ(driver_.sceneClass(), kCleaning);
    EXPECT_EQ(storedMarker(), -1);
    EXPECT_TRUE(node(trash(0))->isVisible());
    EXPECT_TRUE(node(trash(0))->getPosition().equals(home));
    EXPECT_EQ(effects("sounds/selection.mp3"), 0);
    EXPECT_EQ(effects("sounds/dust-bin-items.mp3"), 0);

    // The same drag and tap now work, which shows that the lock refused them and not a missed
    // target.
    easel::Settings::instance().setBoolForKey(keys::touchState, true);
    dropTrash(0);
    EXPECT_EQ(effects("sounds/dust-bin-items.mp3"), 1);
    host().tap(kHome);
    EXPECT_EQ(storedMarker(), 1);
    EXPECT_TRUE(host().advanceUntilScene(kHub, 2.0));
}

TEST_F(PlayThrough, LeavingMidStageCancelsEveryPendingStep) {
    startCleaning();
    playIntro();
    for (int i = 0; i < GamePlaySceneCleaning::kTrashCount; ++i) dropTrash(i);
    host().tap(kHome);
    const int stars = effects("sounds/star-particles-2.mp3");
    // The fade lasts 0.5 s; the trash check would have come after 1 s.
    ASSERT_TRUE(host().advanceUntilScene(kHub, 2.0));
    // Six seconds outlast the 5 s from the last drop to the first brush, so a surviving step would
    // show up as a star.
    driver_.advance(6.0);
    EXPECT_EQ(effects("sounds/star-particles-2.mp3"), stars);
    // Without this, a star played before leaving would let the comparison above pass.
    EXPECT_EQ(stars, 0);
}

}  // namespace
}  // namespace cleaning_test

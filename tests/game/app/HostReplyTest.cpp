// A reply from the phone host, as the player and the tests deliver it: through the player's own host
// hooks, which hand it to the game at once.

#include <gtest/gtest.h>

#include <cstdint>

#include "bridge/SettingsKeys.h"
#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "tests/game/support/GameDriver.h"

namespace {

using game_test::GameDriver;

TEST(HostReply, ReachesTheGameBeforeTheNextFrame) {
    GameDriver driver;
    ASSERT_TRUE(driver.launch());
    driver.advance(1.0);
    ASSERT_FALSE(easel::Settings::instance().getBoolForKey(keys::video10Viewed, false));
    const std::uint64_t frames = easel::Director::instance().getFrameCount();

    driver.host().hostReply("returnFromUnity", R"({"bundleid":"10"})");
    EXPECT_TRUE(easel::Settings::instance().getBoolForKey(keys::video10Viewed, false));
    EXPECT_TRUE(driver.logged("returnFromUnity 10"));
    EXPECT_EQ(easel::Director::instance().getFrameCount(), frames);
}

}  // namespace

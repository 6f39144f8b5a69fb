// The autoplay bot unlocks the dress-up activity through the simulated reward video, dresses all four
// pupils, saves one photo into the gallery and ends in the hub with the ring on "btn6", on the plain
// design screen and on a wider phone with a banner.

#include <gtest/gtest.h>

#include "bridge/SettingsKeys.h"
#include "engine/platform/Settings.h"
#include "tests/game/support/AutoplayCheck.h"
#include "tests/game/support/GameDriver.h"

namespace {

TEST(DressUpAutoplay, UnlocksDressesEveryPupilSavesOnePhotoAndLeavesWithTheRingOnTheDressUpButton) {
    game_test::expectAutoplayEndsInHub({
        .activity = "dressup",
        .reportLines = {"dressup is locked: watching the reward video", "dressup: pupil 1 dressed",
                        "dressup: pupil 2 dressed", "dressup: pupil 3 dressed", "dressup: pupil 4 dressed",
                        "dressup: photo saved into", "dressup: played to its end"},
        .alsoCheck =
            [](game_test::GameDriver& driver) {
                EXPECT_TRUE(easel::Settings::instance().getBoolForKey(keys::video10Viewed));
                EXPECT_EQ(driver.phone().galleryFiles().size(), 1u);
            },
    });
}

}  // namespace

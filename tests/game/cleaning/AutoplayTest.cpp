// The autoplay bot plays the cleaning activity from launch to its end and back to the hub, on the
// plain design screen and on a wider phone with a banner (the layer squashed, touches stretched).

#include <gtest/gtest.h>

#include "tests/game/support/AutoplayCheck.h"

namespace {

TEST(CleaningAutoplay, PlaysAllFiveStagesAndLeavesThroughHomeWithTheRingOnTheCleaningButton) {
    game_test::expectAutoplayEndsInHub({
        .activity = "cleaning",
        .reportLines = {"cleaning: rubbish in the bin", "cleaning: floor and board scrubbed",
                        "cleaning: items on the shelf", "cleaning: furniture redecorated",
                        "cleaning: bags hung up", "cleaning: played to its end"},
    });
}

}  // namespace

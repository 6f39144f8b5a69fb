// The autoplay bot plays all four turns of the puzzle activity from launch and leaves through home with
// the hub's ring on "btn4", on the design screen and on a wider phone with a banner.

#include <gtest/gtest.h>

#include "tests/game/support/AutoplayCheck.h"

namespace {

TEST(PuzzleAutoplay, PlaysAllFourTurnsAndLeavesThroughHomeWithTheRingOnTheFourthButton) {
    game_test::expectAutoplayEndsInHub({
        .activity = "puzzle",
        .reportLines = {"puzzle: both jigsaw grids fitted", "puzzle: five differences in picture 1",
                        "puzzle: five differences in picture 2", "puzzle: every toy on its shadow",
                        "puzzle: played to its end"},
    });
}

}  // namespace

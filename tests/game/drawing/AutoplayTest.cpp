// The autoplay bot colours all four requests from launch and leaves through home, on the design screen
// and on a wider phone with a banner (the layer squashed, touches stretched); the hub's ring then stands
// on the drawing button.

#include <gtest/gtest.h>

#include "tests/game/support/AutoplayCheck.h"

namespace {

TEST(DrawingAutoplay, ColoursAllFourRequestsAndLeavesThroughHomeWithTheRingOnTheDrawingButton) {
    game_test::expectAutoplayEndsInHub({
        .activity = "drawing",
        .reportLines = {"drawing: request 1: picture given", "drawing: request 2: picture given",
                        "drawing: request 3: picture given", "drawing: request 4: picture given",
                        "drawing: played to its end"},
    });
}

}  // namespace

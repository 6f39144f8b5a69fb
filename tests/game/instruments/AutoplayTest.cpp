// The autoplay bot mends all four instruments and the book from launch, and leaves through home with the
// hub's ring on "btn3", on the design screen and on a wider phone with a banner.

#include <gtest/gtest.h>

#include "tests/game/support/AutoplayCheck.h"

namespace {

TEST(InstrumentsAutoplay, MendsEverythingAndLeavesThroughHomeWithTheRingOnTheInstrumentsButton) {
    game_test::expectAutoplayEndsInHub({
        .activity = "instruments",
        .reportLines = {"instruments: GuitarBg mended", "instruments: DrumRepairBg mended",
                        "instruments: SaxRepairBg mended", "instruments: PainoRepair mended",
                        "instruments: music book mended", "instruments: played to its end"},
    });
}

}  // namespace

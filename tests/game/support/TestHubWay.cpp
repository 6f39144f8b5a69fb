#include "tests/game/support/TestHubWay.h"

#include <string_view>

#include "shell/GamePlaySceneSelection.h"

namespace game_test {
namespace {

// A plain function is all the frame's way can hold, so the marker lives here.
int gMarker = 0;

int markerOf(std::string_view) { return gMarker; }

}  // namespace

TestHubWay::TestHubWay(int marker)
    : previous_(installHubNavigation({&markerOf, &GamePlaySceneSelection::createScene})) {
    gMarker = marker;
}

TestHubWay::~TestHubWay() { installHubNavigation(previous_); }

void TestHubWay::setMarker(int marker) { gMarker = marker; }

}  // namespace game_test

#pragma once
// The autoplay bot of one activity, run from launch on the design screen and on a wide phone with a
// banner: its report has every line, it ends in the hub after the activity's end, the activity wrote
// its marker (its row of the activity table) to "HandPointerPosition" once, and the hub's ring stands on
// that activity's button.

#include <functional>
#include <string>
#include <vector>

namespace game_test {

class GameDriver;

struct AutoplayExpectation {
    std::string activity;                  // as the activity table names it: "cleaning"
    std::vector<std::string> reportLines;  // in any order, the last one the activity's end
    // What else the run must have left behind (a saved photo, an unlock), checked on each screen.
    std::function<void(GameDriver&)> alsoCheck = nullptr;
};

void expectAutoplayEndsInHub(const AutoplayExpectation& expected);

}  // namespace game_test

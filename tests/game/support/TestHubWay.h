#pragma once
// The way back to the hub for an activity of the tests' own, which no row of the activity table names:
// the real hub, and the marker the test picks for it to store on leaving. One at a time; it puts back the
// way it replaced when it goes.

#include "services/frame/HubNavigation.h"

namespace game_test {

class TestHubWay {
  public:
    explicit TestHubWay(int marker);
    ~TestHubWay();
    TestHubWay(const TestHubWay&) = delete;
    TestHubWay& operator=(const TestHubWay&) = delete;

    void setMarker(int marker);

  private:
    HubNavigation previous_;
};

}  // namespace game_test

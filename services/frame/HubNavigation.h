#pragma once
// The way from an activity back to the hub. The hub and the table of activities sit above the frame, so
// the frame never names them: the shell installs this before any activity runs (the app at launch, the
// game tests' driver when it prepares a game), and the home button only calls it.

#include <string_view>

namespace easel {
class Scene;
}

struct HubNavigation {
    // What the activity of that scene class writes to "HandPointerPosition" when the child leaves it, so
    // the hub's ring stands on its button; -1 when no activity has that class.
    int (*markerOf)(std::string_view activityClass) = nullptr;
    // A new hub scene to fade to; nullptr when its set-up failed.
    easel::Scene* (*createHub)() = nullptr;
};

// Replaces the installed way and returns the one it replaces (a test puts it back).
HubNavigation installHubNavigation(const HubNavigation& navigation);
// Empty (both nullptr) until installed.
const HubNavigation& hubNavigation();

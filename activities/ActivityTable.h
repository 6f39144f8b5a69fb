#pragma once
// The mini-games, one row each, in hub order: the one place that names them all. The hub builds its
// buttons and places its ring from these rows, the way back from an activity writes its row's marker,
// and autoplay plays them in this order with the bots registered under their names. A new activity is a
// new row here and its name in CHALKWICK_ACTIVITIES (CMakeLists.txt); services/frame/README.md lists the
// rest.

#include <span>
#include <string_view>

namespace easel {
class Scene;
}

// How the hub starts an activity when its button is tapped.
enum class HubEntry {
    Plain,              // at once
    AfterInterstitial,  // asks the host for an interstitial first
    // Locked behind the reward video until "video10Viewed" is stored: a tap asks the host for the video
    // ("callUnityAd10") and the hub stays; the hub's lock covers the button meanwhile.
    LockedUntilRewardVideo,
};

struct ActivityRow {
    const char* name;       // autoplay's name for it: "cleaning"
    const char* button;     // its button, a child of the hub's "selection.csb": "btn1"
    const char* className;  // its scene class: "GamePlaySceneCleaning"
    // Written to "HandPointerPosition" when the child leaves the activity; the hub's ring then stands on
    // `button`. The rows' markers are 0 to count - 1, each once; the main menu writes 0.
    int marker;
    HubEntry entry;
    // A new scene of the activity; nullptr (logged) when its set-up failed.
    easel::Scene* (*createScene)();
};

std::span<const ActivityRow> activityTable();
// nullptr when no row has it.
const ActivityRow* findActivity(std::string_view name);
const ActivityRow* findActivityByClass(std::string_view className);
const ActivityRow* findActivityByMarker(int marker);

/*
 * Supplies two functions as plain pointers, a marker lookup and the hub's scene factory.
 */
#include "shell/HubWay.h"

#include <string_view>

#include "activities/ActivityTable.h"
#include "services/frame/HubNavigation.h"
#include "shell/GamePlaySceneSelection.h"

namespace {

// A class without a row in the table yields -1.
int markerOf(std::string_view activityClass) {
    const ActivityRow* row = findActivityByClass(activityClass);
    return row != nullptr ? row->marker : -1;
}

}  // namespace

void installHubWay() { installHubNavigation({&markerOf, &GamePlaySceneSelection::createScene}); }

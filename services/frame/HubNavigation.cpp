/*
 * Keeps one process-wide way back to the hub, in a function-local static that is built on first
 * use.
 */
#include "services/frame/HubNavigation.h"

#include <utility>

namespace {

HubNavigation& installed() {
    static HubNavigation navigation;
    return navigation;
}

}  // namespace

HubNavigation installHubNavigation(const HubNavigation& navigation) {
    return std::exchange(installed(), navigation);
}

const HubNavigation& hubNavigation() { return installed(); }

/*
 * Fills the one application slot, after giving the engine's files and HTTP client their name.
 */
#include "app/StartHook.h"

#include <memory>
#include <utility>

#include "app/AppDelegate.h"
#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/Files.h"

namespace {

std::unique_ptr<AppDelegate>& applicationSlot() {
    static std::unique_ptr<AppDelegate> slot;
    return slot;
}

}  // namespace

void chalkwickStartHook() {
    easel::Log::debug("chalkwick: start hook, creating the application");
    easel::Files::instance().setAppName(AppDelegate::kAppName);
    easel::Http::instance().setUserAgent(AppDelegate::kAppName);
    // The new object is stored first, so chalkwickApplication() already returns it while the old
    // one is being destroyed.
    std::unique_ptr<AppDelegate> previous = std::exchange(applicationSlot(), std::make_unique<AppDelegate>());
    previous.reset();
}

AppDelegate* chalkwickApplication() { return applicationSlot().get(); }

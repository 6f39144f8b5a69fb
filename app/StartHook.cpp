/*
 * Keeps the application in one function-local static, built empty on first use and shared by both
 * functions.
 */
#include "app/StartHook.h"

#include <memory>
#include <utility>

#include "app/AppDelegate.h"
#include "engine/base/Log.h"

namespace {

std::unique_ptr<AppDelegate>& applicationSlot() {
    static std::unique_ptr<AppDelegate> slot;
    return slot;
}

}  // namespace

void chalkwickStartHook() {
    easel::Log::debug("chalkwick: start hook, creating the application");
    // The new object is built first; if that throws, the old one stays.
    std::unique_ptr<AppDelegate> previous = std::exchange(applicationSlot(), std::make_unique<AppDelegate>());
    previous.reset();
}

AppDelegate* chalkwickApplication() { return applicationSlot().get(); }

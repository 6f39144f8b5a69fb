#pragma once
// Starting the main menu on the real assets for a scenario, and reading what it did.

#include <algorithm>
#include <string>

#include "bridge/SettingsKeys.h"
#include "services/promotion/ParentalGate.h"
#include "services/promotion/mainAd.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/net/UrlOpener.h"
#include "engine/platform/Settings.h"
#include "shell/MainMenu.h"
#include "tests/game/support/GameDriver.h"

namespace menu_test {

constexpr double kFrame = 1.0 / 30.0;

inline game_test::DriverOptions menuOptions() {
    game_test::DriverOptions options;
    options.appSearchPaths = true;
    return options;
}

// The menu as the first scene: it enters and finishes entering at once, so its intro starts now.
inline MainMenu* startMenu(game_test::GameDriver& driver) {
    easel::UrlOpener::instance().clearOpenedUrls();
    driver.runScene(MainMenu::createScene());
    driver.step();
    return dynamic_cast<MainMenu*>(driver.runningLayer());
}

inline int effectsPlayed(const game_test::GameDriver& driver, const std::string& file) {
    const auto& calls = driver.sounds();
    return static_cast<int>(std::count_if(
        calls.begin(), calls.end(),
        [&file](const easel::AudioCallRecord& call) { return call.call == "effect" && call.file == file; }));
}

inline bool urlOpened(const std::string& address) {
    const std::vector<std::string> urls = easel::UrlOpener::instance().openedUrls();
    return std::find(urls.begin(), urls.end(), address) != urls.end();
}

inline bool flag(const char* key, bool fallback = false) {
    return easel::Settings::instance().getBoolForKey(key, fallback);
}

// One finger (the mouse) down on the gate's key, held for that long, then lifted.
inline void holdGateKey(game_test::GameDriver& driver, int key, double seconds) {
    const easel::Node* node = driver.findNode("parentalGate/gatePanel/key" + std::to_string(key));
    ASSERT_NE(node, nullptr) << "no key " << key;
    const easel::Vec2 at = easel::HeadlessHost::worldCentre(node);
    driver.host().touchDown(at);
    driver.advance(seconds);
    driver.host().touchUp(at);
    driver.step();
}

// Does the grown-up's task on the gate open in the running scene.
inline void solveParentalGate(game_test::GameDriver& driver) {
    const ParentalGate* gate = ParentalGate::openGate(driver.runningLayer());
    ASSERT_NE(gate, nullptr) << "no gate is asking";
    for (int number : gate->getNumbers()) holdGateKey(driver, number, ParentalGate::kHoldSeconds);
}

}  // namespace menu_test

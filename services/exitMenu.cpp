/*
 * Takes a snapshot of three stored flags when the helper is built and hands the layer to
 * setSceneScale; a later change in the store does not reach a helper that already exists.
 */
#include "services/exitMenu.h"

#include "bridge/SettingsKeys.h"
#include "engine/platform/Settings.h"

exitMenu* exitMenu::createExitMenu(easel::Menu* menu, easel::Layer* layer) {
    return easel::makeAutoreleased<exitMenu>(menu, layer);
}

bool exitMenu::init(easel::Menu* menu, easel::Layer* layer) {
    if (!loadAd::init()) return false;
    menu_ = menu;
    layer_ = layer;
    const easel::Settings& settings = easel::Settings::instance();
    isOnMain_ = settings.getBoolForKey(keys::isOnMain);
    isOnLoading_ = settings.getBoolForKey(keys::isOnLoading);
    downloadExitImageComplete_ = settings.getBoolForKey(keys::downloadExitImageComplete);
    setSceneScale(layer);
    return true;
}

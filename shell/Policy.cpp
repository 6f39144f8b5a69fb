/*
 * Writes the start settings during init, so they are in place before the timer started in onEnter
 * creates the loading scene. handOverStarted_ limits each layer to one such timer.
 */
#include "shell/Policy.h"

#include "bridge/SettingsKeys.h"
#include "engine/action/Actions.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureCache.h"
#include "services/SceneFactory.h"
#include "shell/Splash.h"

easel::Scene* Policy::createScene() { return createSceneWith<Policy>("Policy"); }

Policy* Policy::create() { return createLayer<Policy>(); }

bool Policy::init() {
    if (!loadAd::init()) return false;
    easel::TextureCache::instance().removeAllTextures();

    easel::Settings& settings = easel::Settings::instance();
    // These replace whatever an earlier run saved, the sound and effect switches included, so each
    // start begins from the same values.
    settings.setBoolForKey(keys::scaleY, false);
    settings.setIntegerForKey(keys::adData, 0);
    settings.setBoolForKey(keys::soundState, true);
    settings.setBoolForKey(keys::effectState, true);
    settings.setBoolForKey(keys::firstStart, true);
    settings.setBoolForKey(keys::touchState, true);
    settings.setBoolForKey(keys::bannerAllowed, false);
    settings.setIntegerForKey(keys::useCase, 2);
    settings.setIntegerForKey(keys::load, 5);
    settings.setIntegerForKey(keys::show, 1);
    return true;
}

void Policy::onEnter() {
    loadAd::onEnter();
    // Entering again (a host that re-runs the scene) must not queue a second loading scene.
    if (handOverStarted_) return;
    handOverStarted_ = true;
    // Splash is created inside the callback, so its set-up, which already starts the loading bar,
    // does not run until the wait is over.
    runAction(easel::Sequence::create(easel::DelayTime::create(kWaitSeconds),
                                      easel::CallFunc::create([this] { runScene(Splash::createScene()); })));
}

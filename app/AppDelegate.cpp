/*
 * Launch works in a fixed order: view, timing, design size and folders first, then the first scene
 * is built, and only after that are the ad flags cleared and the banner requested. Handing the
 * scene to the director comes last. When no scene was built, the flags are already cleared and the
 * banner message already sent by the time false is returned.
 */
#include "app/AppDelegate.h"

#include <memory>

#include "bridge/DeviceMetrics.h"
#include "bridge/MessageBridge.h"
#include "bridge/SettingsKeys.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "services/loadBanner.h"
#include "shell/HubWay.h"
#include "shell/Policy.h"

// An exact compare: a changed interval stops the build until this value is changed too.
static_assert(AppDelegate::kFrameInterval == 0.033333335f);

bool AppDelegate::applicationDidFinishLaunching() {
    easel::Director& director = easel::Director::instance();
    // A view set before launch is kept, not replaced.
    if (director.getView() == nullptr) director.setView(std::make_unique<easel::View>(kViewName));
    DeviceMetrics::setSceneHeightSource(deviceSceneHeightFromView);

    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, easel::ResolutionPolicy::Stretch);
    for (const char* folder : kSearchPaths) easel::Files::instance().addSearchPath(folder);
    installHubWay();

    easel::Scene* scene = Policy::createScene();
    easel::Settings& settings = easel::Settings::instance();
    settings.setBoolForKey(keys::isAdLoaded, false);
    settings.setBoolForKey(keys::unityAdLoaded, false);
    SendMessageWithParams("loadAdMobBanner");
    if (scene == nullptr) {
        easel::Log::error("launch: the first scene could not be built");
        return false;
    }
    director.runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() { easel::Director::instance().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { easel::Director::instance().startAnimation(); }

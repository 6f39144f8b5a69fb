/*
 * Makes room for a banner by shrinking a layer, using values the host left in the settings store.
 * Both public calls branch on the scaleY key: when it is true the fit runs, otherwise a request
 * may go out and the layer keeps its size. A request does not fit the layer later by itself;
 * setSceneScale has to be called again once the key is set.
 */
#include "services/loadBanner.h"

#include "bridge/MessageBridge.h"
#include "bridge/SettingsKeys.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/platform/Settings.h"

namespace {

constexpr const char* kBannerRequest = "loadAdMobBanner";
constexpr const char* kShowBanner = "showAd";
constexpr const char* kBundleId = "loadADMob";

}  // namespace

int deviceSceneHeightFromView() {
    const easel::Director& director = easel::Director::instance();
    const easel::View* view = director.getView();
    if (view == nullptr) return 0;
    // For example, a view scale of 1.5 and a window height of 640 give 960.
    return static_cast<int>(view->getScaleY() * director.getWinSize().height);
}

void loadBanner::loadBannerAd(easel::Layer* layer) {
    if (easel::Settings::instance().getBoolForKey(keys::scaleY)) {
        setSceneScale(layer);
        return;
    }
    requestBanner(layer);
}

void loadBanner::requestBanner(easel::Layer* layer) {
    bannerLayer_ = layer;
    SendMessageWithParams(kBannerRequest, easel::ValueMap{{"bundleid", easel::Value(kBundleId)}});
}

void loadBanner::setSceneScale(easel::Layer* layer) {
    const easel::Settings& settings = easel::Settings::instance();
    const bool bannerKnown = settings.getBoolForKey(keys::scaleY);
    const bool bannerAllowed = settings.getBoolForKey(keys::bannerAllowed);
    if (!bannerKnown) {
        if (bannerAllowed) requestBanner(layer);
        return;
    }

    // Sent before the size checks, so the host gets this message even when the fit is skipped
    // below.
    SendMessageWithParams(kShowBanner);
    const int deviceHeight = deviceSceneHeightFromView();
    const int bannerHeight = settings.getIntegerForKey(keys::adData);
    easel::Log::info("ad size form java %f", static_cast<double>(bannerHeight));
    easel::Log::info("device scene height %d", deviceHeight);
    // This must come before the division: 0 / 0 would give NaN, which passes both range
    // comparisons further down.
    if (deviceHeight <= 0) {
        easel::Log::warning("banner fit skipped: no device height to divide by");
        return;
    }
    // A banner of 96 on a screen of 960 gives 0.9. The scale is absolute, so repeating the fit
    // does not shrink the layer further.
    const float scale = 1.0f - static_cast<float>(bannerHeight) / static_cast<float>(deviceHeight);
    easel::Log::info("scale of scene %f", static_cast<double>(scale));
    if (layer == nullptr) {
        easel::Log::error("banner fit: no layer to fit");
        return;
    }
    if (scale <= 0.0f || scale > 1.0f) {
        // A banner as tall as the screen, or a negative height, would hide or flip the whole scene.
        easel::Log::warning("banner fit skipped: banner height %d does not fit a screen of %d", bannerHeight,
                            deviceHeight);
        return;
    }
    layer->setAnchorPoint(easel::Vec2(0.0f, 0.0f));
    layer->setScaleY(scale);
}

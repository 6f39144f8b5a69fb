/*
 * Stores the layer and menu pointers, then sends the host the interstitial request as a message.
 */
#include "services/loadAd.h"

#include "bridge/MessageBridge.h"
#include "engine/base/Value.h"

void loadAd::loadInterAd(easel::Layer* layer, easel::Menu* menu) {
    adLayer_ = layer;
    adMenu_ = menu;
    SendMessageWithParams("loadAdMobInterstitial", easel::ValueMap{{"bundleid", easel::Value("loadADMob")}});
}

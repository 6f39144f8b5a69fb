#pragma once
// The reply handler of the bridge: what the native side does with the host's "returnFromUnity" (reward
// and video ad reports) and "returnFromBanner" (the banner's height) replies. Every effect is a write to
// the settings store; a banner reply also sends "hideAd".

#include <jansson.h>

#include <string>

class NDKHelper {
  public:
    // name "" means the reply had no name: nothing happens. params may be null.
    static void HandleMessage(const std::string& name, const json_t* params);
};

#pragma once
// The banner helper at the root of every scene and panel class: asks the host for a banner and, once
// the host has reported its height ("scaleY" and "adData" in the store), squashes a layer vertically
// towards its bottom edge so the top of the screen stays free for the banner.

#include "engine/scene/Layer.h"

class loadBanner : public easel::Layer {
  public:
    // Fits at once when the banner is known; otherwise remembers the layer and requests a banner.
    void loadBannerAd(easel::Layer* layer);
    // The banner fit. With no banner known it requests one only while "bannerAllowed" is true.
    void setSceneScale(easel::Layer* layer);

    // Only remembered, never dereferenced: it may be gone by the time anyone looks.
    const easel::Layer* getBannerLayer() const { return bannerLayer_; }

  private:
    void requestBanner(easel::Layer* layer);

    const easel::Layer* bannerLayer_ = nullptr;
};

// The view's vertical scale factor times the director's window height (640 design units), truncated:
// the screen height in device pixels; 0 without a view. The app hands it to the bridge too, whose
// banner reply logs the same value.
int deviceSceneHeightFromView();

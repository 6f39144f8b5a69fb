#pragma once
// The base of every scene and panel class: a layer with the banner fit, the touch lock and attention
// actions (Animations), the sound service (its Music base), and the interstitial request.

#include "services/Animations.h"
#include "services/Music.h"

namespace easel {
class Layer;
class Menu;
}  // namespace easel

class loadAd : public Animations, public Music {
  public:
    // Remembers both (never dereferenced here; the caller re-enables its own menu) and asks the host
    // for an interstitial.
    void loadInterAd(easel::Layer* layer, easel::Menu* menu);

    const easel::Layer* getAdLayer() const { return adLayer_; }
    const easel::Menu* getAdMenu() const { return adMenu_; }

  private:
    const easel::Layer* adLayer_ = nullptr;
    const easel::Menu* adMenu_ = nullptr;
};

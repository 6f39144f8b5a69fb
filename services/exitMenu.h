#pragma once
// The exit helper that the hub and every mini-game create when they enter: creating it fits the given
// layer under the banner. It draws nothing and takes no input. Like every panel object, constructing it
// writes "touchState" = true.

#include "services/loadAd.h"

namespace easel {
class Layer;
class Menu;
}  // namespace easel

class exitMenu : public loadAd {
  public:
    // Autoreleased; menu may be null. Add it to the scene to keep it beyond the frame.
    static exitMenu* createExitMenu(easel::Menu* menu, easel::Layer* layer);
    using loadAd::init;
    bool init(easel::Menu* menu, easel::Layer* layer);

    // The store's values when the helper was made.
    bool wasOnMain() const { return isOnMain_; }
    bool wasOnLoading() const { return isOnLoading_; }
    bool hadExitImage() const { return downloadExitImageComplete_; }

  private:
    // Only remembered, never dereferenced.
    const easel::Menu* menu_ = nullptr;
    const easel::Layer* layer_ = nullptr;
    bool isOnMain_ = false;
    bool isOnLoading_ = false;
    bool downloadExitImageComplete_ = false;
};

#pragma once
// The screen the game draws on: its frame size in pixels and the design resolution mapped onto it.
// The stretch policy scales x and y separately (x = width / design width, y = height / design height),
// so the whole design area always fills the screen and the visible area is the design area.

#include <string>

#include "engine/base/Geometry.h"

namespace easel {

enum class ResolutionPolicy { Stretch };

class View {
  public:
    explicit View(std::string name = "easel", const Size& frameSizePixels = Size(960.0f, 640.0f));

    const std::string& getName() const { return name_; }
    void setFrameSize(const Size& pixels) { frameSize_ = pixels; }
    const Size& getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    float getScaleX() const;
    float getScaleY() const;
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(0.0f, 0.0f); }

    // Screen pixels (origin top left, y down) to design units (origin bottom left, y up), and back.
    Vec2 screenToDesign(const Vec2& pixels) const;
    Vec2 designToScreen(const Vec2& design) const;

  private:
    std::string name_;
    Size frameSize_;
    Size designSize_{960.0f, 640.0f};
    ResolutionPolicy policy_ = ResolutionPolicy::Stretch;
};

}  // namespace easel

#pragma once
// The screen the game draws on: its frame size in pixels and the design resolution mapped onto it.
// The stretch policy scales x and y separately (x = width / design width, y = height / design height),
// so the whole design area always fills the screen and the visible area is the design area.
//
// A host may letterbox the picture instead (a desktop window of any shape, full screen): the design
// area keeps its aspect, scaled by the smaller of the two ratios and centred, and bars of the host's
// colour fill the rest. The game's policy and its visible area stay as they are; only the mapping
// between pixels and design units changes, so touches on a bar land outside the design area.

#include <string>

#include "engine/base/Color.h"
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

    void setLetterbox(bool keepAspect, const Color3B& bars = Color3B::black());
    bool isLetterboxed() const { return letterbox_; }
    const Color3B& getBarColor() const { return barColor_; }
    // Where the design area is drawn in a frame of that size, in pixels from its bottom-left corner:
    // the whole frame unless letterboxed.
    Rect viewportFor(const Size& framePixels) const;
    Rect getViewport() const { return viewportFor(frameSize_); }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(0.0f, 0.0f); }

    // Screen pixels (origin top left, y down) to design units (origin bottom left, y up), and back.
    Vec2 screenToDesign(const Vec2& pixels) const;
    Vec2 designToScreen(const Vec2& design) const;

  private:
    // The stretch policy's scales: each axis on its own.
    float stretchX() const;
    float stretchY() const;

    std::string name_;
    Size frameSize_;
    Size designSize_{960.0f, 640.0f};
    ResolutionPolicy policy_ = ResolutionPolicy::Stretch;
    bool letterbox_ = false;
    Color3B barColor_ = Color3B::black();
};

}  // namespace easel

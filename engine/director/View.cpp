/*
 * Maps between frame pixels and design units. The setters only store values; both conversions work
 * out the scales and the viewport afresh from the current frame size, design size and letterbox
 * flag, so a resize takes effect at the next call and the setters may run in any order.
 */
#include "engine/director/View.h"

#include <algorithm>

namespace easel {

View::View(std::string name, const Size& frameSizePixels)
    : name_(std::move(name)), frameSize_(frameSizePixels) {}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = Size(width, height);
    policy_ = policy;
}

void View::setLetterbox(bool keepAspect, const Color3B& bars) {
    letterbox_ = keepAspect;
    barColor_ = bars;
}

// A design width of zero or less gives a scale of 1 instead of a division by zero; stretchY treats
// the height the same way.
float View::stretchX() const {
    return designSize_.width > 0.0f ? frameSize_.width / designSize_.width : 1.0f;
}

float View::stretchY() const {
    return designSize_.height > 0.0f ? frameSize_.height / designSize_.height : 1.0f;
}

float View::getScaleX() const { return letterbox_ ? std::min(stretchX(), stretchY()) : stretchX(); }

float View::getScaleY() const { return letterbox_ ? std::min(stretchX(), stretchY()) : stretchY(); }

Rect View::viewportFor(const Size& framePixels) const {
    if (!letterbox_ || designSize_.width <= 0.0f || designSize_.height <= 0.0f)
        return Rect(0.0f, 0.0f, framePixels.width, framePixels.height);
    // For a 1920 x 1080 frame and a 960 x 640 design the ratios are 2 and 1.6875. The smaller
    // wins, so the picture is 1620 x 1080 and starts at x = 150, with a 150-pixel bar on each
    // side.
    const float scale =
        std::min(framePixels.width / designSize_.width, framePixels.height / designSize_.height);
    const float width = designSize_.width * scale;
    const float height = designSize_.height * scale;
    return Rect((framePixels.width - width) / 2.0f, (framePixels.height - height) / 2.0f, width, height);
}

Vec2 View::screenToDesign(const Vec2& pixels) const {
    const float sx = getScaleX();
    const float sy = getScaleY();
    const Rect viewport = getViewport();
    // Screen y runs down from the top edge; the viewport's origin is its bottom-left corner.
    const float top = frameSize_.height - viewport.origin.y - viewport.size.height;
    // A zero-sized frame (a minimised window) maps everything to the origin rather than to infinity.
    const float x = sx > 0.0f ? (pixels.x - viewport.origin.x) / sx : 0.0f;
    const float y = sy > 0.0f ? designSize_.height - (pixels.y - top) / sy : 0.0f;
    return Vec2(x, y);
}

Vec2 View::designToScreen(const Vec2& design) const {
    const Rect viewport = getViewport();
    const float top = frameSize_.height - viewport.origin.y - viewport.size.height;
    return Vec2(viewport.origin.x + design.x * getScaleX(),
                top + (designSize_.height - design.y) * getScaleY());
}

}  // namespace easel

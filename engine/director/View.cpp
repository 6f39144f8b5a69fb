/*
 * Converts between screen pixels and design units with a separate scale per axis and a flipped y;
 * the scales are worked out from the two sizes on each call.
 */
#include "engine/director/View.h"

namespace easel {

View::View(std::string name, const Size& frameSizePixels)
    : name_(std::move(name)), frameSize_(frameSizePixels) {}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = Size(width, height);
    policy_ = policy;
}

// A design width of zero falls back to 1 to avoid dividing by it.
float View::getScaleX() const {
    return designSize_.width > 0.0f ? frameSize_.width / designSize_.width : 1.0f;
}

float View::getScaleY() const {
    return designSize_.height > 0.0f ? frameSize_.height / designSize_.height : 1.0f;
}

Vec2 View::screenToDesign(const Vec2& pixels) const {
    const float sx = getScaleX();
    const float sy = getScaleY();
    // A zero-sized frame (a minimised window) maps everything to the origin rather than to infinity.
    const float x = sx > 0.0f ? pixels.x / sx : 0.0f;
    // With a 960x640 design on a 1920x1280 frame, pixel (200, 100) becomes design (100, 590).
    const float y = sy > 0.0f ? designSize_.height - pixels.y / sy : 0.0f;
    return Vec2(x, y);
}

Vec2 View::designToScreen(const Vec2& design) const {
    return Vec2(design.x * getScaleX(), (designSize_.height - design.y) * getScaleY());
}

}  // namespace easel

#pragma once
// A sprite shown from its left edge up to `percent` of its width. The box stays the whole picture.

#include <string_view>

#include "engine/scene/Sprite.h"

namespace easel {

class ProgressBar : public Sprite {
  public:
    static ProgressBar* create(std::string_view file);
    static ProgressBar* create();

    // Clamped to 0-100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    // The shown part of the picture, 0-1, for the renderer.
    float shownFraction() const { return percent_ / 100.0f; }

  private:
    float percent_ = 100.0f;
};

}  // namespace easel

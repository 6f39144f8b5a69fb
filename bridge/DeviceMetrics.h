#pragma once
// The device scene height in pixels (the view's vertical scale factor times the window height,
// truncated), which the banner reply logs and divides by. The app installs the source at launch, once the
// view exists; until then the height of the 960 x 640 design area is assumed.

#include <functional>

class DeviceMetrics {
  public:
    using HeightSource = std::function<int()>;
    static constexpr int kDefaultSceneHeight = 640;

    // nullptr restores the default.
    static void setSceneHeightSource(HeightSource source);
    static int deviceSceneHeight();
};

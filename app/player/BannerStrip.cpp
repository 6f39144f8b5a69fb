/*
 * Turns a banner height in device pixels into two rectangles in design units, asking the host
 * again each time the overlay is called.
 */
#include "app/player/BannerStrip.h"

#include <algorithm>

#include "simhost/SimulatedHost.h"

namespace player {

std::vector<easel::OverlayQuad> bannerStrip(int bannerPixels, const easel::FrameInfo& frame) {
    if (bannerPixels <= 0 || frame.heightPixels <= 0) return {};
    const easel::Size& design = frame.designSize;
    // Device pixels to design units: the banner keeps its pixel height whatever the stretch.
    const float height = std::min(design.height, static_cast<float>(bannerPixels) * design.height /
                                                     static_cast<float>(frame.heightPixels));
    // The strip hangs down from design.height. With 100 pixels on a screen 1280 high and a design
    // 640 high, height is 50 and the lighter band lies 15 to 35 units below the top.
    const float top = design.height;
    return {
        {easel::Rect(0.0f, top - height, design.width, height), {0x2b, 0x30, 0x3b, 255}},
        {easel::Rect(design.width * 0.3f, top - height * 0.7f, design.width * 0.4f, height * 0.4f),
         {0xf4, 0xc4, 0x30, 255}},
    };
}

easel::FrameOverlay bannerOverlay(const SimulatedHost& host) {
    return [&host](const easel::FrameInfo& frame) {
        return bannerStrip(host.bannerVisible() ? host.bannerHeight() : 0, frame);
    };
}

}  // namespace player

#pragma once
// The simulated phone's ad banner as the players draw it: a dark strip along the top of the screen
// with a lighter band, over everything, like a real banner view.

#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

class SimulatedHost;

namespace player {

// The strip for a banner `bannerPixels` high on the frame's screen; none for 0.
std::vector<easel::OverlayQuad> bannerStrip(int bannerPixels, const easel::FrameInfo& frame);

// The simulated host's banner over each frame while it shows one; the host must outlive the overlay.
easel::FrameOverlay bannerOverlay(const SimulatedHost& host);

}  // namespace player

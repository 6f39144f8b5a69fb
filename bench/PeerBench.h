#pragma once
// Our renderer against a peer: a screen (reached by tapping through the real game) drawn many times by
// our Renderer, and its draw list (the same sprites, pictures, tint, opacity and order,
// as spriteQuad gives them) drawn by SDL2's own 2D renderer through SDL_RenderGeometry, once as SDL
// draws pictures with an alpha channel by default (blended) and once told which are opaque. All draw into
// an off-screen target of the same size through a GLES2 context SDL made on the same window, waiting
// for the GPU after every frame; rounds of each alternate so that a change in the machine's load
// falls on both.

#include <iosfwd>
#include <string>

namespace bench {

// The screens measured: the cleaning screen (opaque furniture over a backdrop) and the hub (many
// translucent pictures overlapping, its buttons animated).
enum class PeerScreen { Cleaning, Hub };

struct PeerResult {
    std::string screen;  // which, in words
    bool measured = false;
    std::string problem;   // why not, when not measured
    std::string context;   // the GL behind both
    int sprites = 0;       // in the draw list
    int particles = 0;     // living particles on the screen (drawn by ours only)
    // Ours, on average over its frames: a frame redraws only what changed since the one before.
    double ourDrawCalls = 0.0;
    double ourDrawn = 0.0;  // pictures
    double ourFill = 0.0;   // area drawn over the screen's
    int frames = 0;        // per renderer
    double oursMs = 0.0;   // median frame
    double theirsMs = 0.0;
    double oursMinMs = 0.0;  // fastest frame
    double theirsMinMs = 0.0;
    double theirsOpaqueMs = 0.0;  // SDL told which pictures are opaque
    double theirsOpaqueMinMs = 0.0;
    double meanDifference = 0.0;  // of the two pictures, per channel, 0..255
    double ratio() const { return theirsMs > 0.0 ? oursMs / theirsMs : 0.0; }
    double opaqueRatio() const { return theirsOpaqueMs > 0.0 ? oursMs / theirsOpaqueMs : 0.0; }
};

PeerResult benchPeer(int width, int height, PeerScreen screen);
// The file stem each screen's pictures are kept under, beside the chart.
const char* peerFileStem(PeerScreen screen);
void printPeer(std::ostream& out, const PeerResult& result);

}  // namespace bench

#pragma once
// The process's one GL renderer and the context it draws with. Nothing here starts until asked, so
// game logic and its tests run with no GPU: the desktop host hands over its window's context; the
// headless frame writer and the screen capture ask for an off-screen EGL context, made on first use.
//
// Once a context exists, textures made from then on start decoding in the background (Texture's create
// hook) and free their GPU copy when they go (its release hook).
//
// Main thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/ResidentPages.h"
#include "engine/render/AsyncDecoder.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace easel {

// What a host lays over each frame it shows (the phone's banner view), given the frame.
using FrameOverlay = std::function<std::vector<OverlayQuad>(const FrameInfo& frame)>;

class Graphics {
  public:
    static Graphics& instance();

    // The host's own context (its window), current on the main thread and owned by the host, which calls
    // shutdown() before destroying it.
    void useContext(GlContext* context);
    // True when a context is current: the host's, or an off-screen one started now. The first failure
    // is logged in one line and remembered, so a machine without GL is asked only once.
    bool ensureContext();
    // The renderer, ready to draw; nullptr when there is no GL or the shaders do not build. While one
    // lives, the pages of library code that loading the driver touched are handed back now and then.
    Renderer* renderer();

    // The frame the director would show (its drawn scene and fade) at a screen of that size.
    static FrameInfo directorFrame(int widthPixels, int heightPixels);
    // The director's frame drawn off screen and read back, top row first; nullopt (logged) without GL.
    std::optional<ImagePixels> renderOffscreen(int widthPixels, int heightPixels);
    // The director's frame at the view's frame size, so a resized window gives resized pictures; at the
    // fallback size when the director has no view.
    static FrameInfo screenFrame(int fallbackWidth, int fallbackHeight);
    // That frame drawn off screen and read back (the game's own screen capture: no host overlay).
    std::optional<ImagePixels> renderScreen(int fallbackWidth, int fallbackHeight);
    // The same for any tree, for tools and tests.
    std::optional<ImagePixels> renderOffscreen(const FrameInfo& frame);
    // The same into `into`, reusing its buffer; `topFirst` false leaves GL's row order
    // (RenderTarget::read). False (logged) without GL.
    bool renderOffscreen(const FrameInfo& frame, ImagePixels& into, bool topFirst = true);
    // Draws off screen without reading back, waiting for the GPU to finish (benchmarks); false without GL.
    bool drawOffscreen(const FrameInfo& frame);

    // Frees every GL object and the off-screen context; a later call starts again.
    void shutdown();
    // Before the program ends (players, tools, test programs): waits for screen captures still being
    // written, shuts down, and ends the off-screen driver so that its threads are joined now. Every
    // thread the renderer started is then gone, and nothing of it runs while the process exits.
    void releaseAll();
    // Pretend there is no GL at all (tests of the fallbacks); shuts down when disabling.
    void setEnabled(bool enabled);
    bool hasContext() const { return context_ != nullptr; }
    const char* contextDescription() const { return context_ != nullptr ? context_->describe() : "none"; }

    AsyncDecoder& decoder() { return decoder_; }

  private:
    void prepareOffscreenTarget();
    // The frame, named as drawn into target_.
    FrameInfo onTarget(const FrameInfo& frame) const;
    // The view's frame size in pixels, or the fallback when the director has no view.
    static std::pair<int, int> viewFramePixels(int fallbackWidth, int fallbackHeight);
    Graphics() = default;
    void installTextureHooks();

    AsyncDecoder decoder_;
    std::unique_ptr<GlContext> ownedContext_;
    GlContext* context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool rendererFailed_ = false;
    // While a renderer lives, the library pages drawing touches again are handed back now and then.
    static constexpr std::chrono::milliseconds kTrimInterval{2000};
    ResidentPagesTrimmer trimmer_;
    RenderTarget target_;
    bool failed_ = false;
    bool enabled_ = true;
    bool driverLoaded_ = false;  // an off-screen context was made once: the driver stays loaded
};

}  // namespace easel

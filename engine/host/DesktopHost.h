#pragma once
// The desktop player's host: an SDL2 window with a GLES2 context (RGBA8888, depth 24, stencil 8, no
// multisampling), resizable, with the view's frame size following the drawable so the stretch shows.
// The mouse is one finger (down, move while pressed, up), Escape and Backspace are the back key, and
// minimising the window sends the app to the background until it is restored. F11 switches between
// the window and full screen (the desktop's own resolution). Frames are paced from
// the director's animation interval on a real clock; the loop ends when the window closes or the game
// asks to end. Sound is real (SDL_mixer) behind a recording backend, so the call log stays available.
//
// Like HeadlessHost it knows nothing of the game: the life-cycle calls come in through HostHooks.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Renderer.h"

namespace easel {

class RecordingBackend;

struct DesktopOptions {
    Size windowPixels{960.0f, 640.0f};
    std::string title = "easel";
    // What the program lays over each frame (its own furniture); called per drawn frame, unset = none.
    std::function<std::vector<OverlayQuad>(const FrameInfo& frame)> overlay;
    // Frames before the loop stops by itself; < 0 = until the window closes (tests bound their runs).
    long long maxFrames = -1;
    // Starts in full screen; F11 switches either way.
    bool fullscreen = false;
};

class DesktopHost {
  public:
    // The longest step one frame may take, so a stall (a debugger, a dragged window) does not jump the
    // game ahead.
    static constexpr float kMaxFrameSeconds = 0.1f;

    DesktopHost(DesktopOptions options, HostHooks hooks);
    // Audio goes first (Audio::setBackend(nullptr)), then GL, the window and SDL.
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The window, its context, the view and the audio backend. Call before the game's start hook. False
    // (logged) when no window or context can be made; the host is then unusable.
    bool open();
    // The frame loop; returns the process exit status.
    int run();
    // One frame with that step: input, the director, drawing and the buffer swap. False once the player
    // should quit.
    bool frame(float dt);

    RecordingBackend* sounds() const { return recorder_; }
    bool isInBackground() const { return inBackground_; }
    // The drawable's size in pixels.
    Size drawableSize() const;
    // Full screen on the desktop's resolution, or back to the window; false (logged) when refused.
    bool setFullscreen(bool fullscreen);
    bool isFullscreen() const { return fullscreen_; }

  private:
    class Window;
    void handleEvents();
    void setBackground(bool background);
    void draw();

    DesktopOptions options_;
    HostHooks hooks_;
    std::unique_ptr<Window> window_;
    RecordingBackend* recorder_ = nullptr;  // owned by the audio facade
    double time_ = 0.0;
    bool quit_ = false;
    bool inBackground_ = false;
    bool mouseDown_ = false;
    bool fullscreen_ = false;
};

}  // namespace easel

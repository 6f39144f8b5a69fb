/*
 * Runs the game in an SDL window with a GLES2 context. open() must succeed before run() or frame()
 * does anything; it starts SDL, creates the window, gives the context to Graphics, sizes the
 * director's view and installs the audio backend. run() then calls frame() at the director's
 * animation interval. Each frame handles events, runs the hooks and the director's loop, and draws
 * if the animation was running. time_ adds up only the ticks with the animation running, and
 * quit_, set by the event handler, ends the loop.
 */
#include "engine/host/DesktopHost.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/Http.h"
#include "engine/render/GlContext.h"
#include "engine/render/Graphics.h"

namespace easel {
namespace {

constexpr int kMouseTouchId = 0;

struct SurfaceRequest {
    int alpha;
    int depth;
    int stencil;
};

// The game's surface first; a display without such visuals still gets a window, with a warning.
constexpr SurfaceRequest kSurfaces[] = {{8, 24, 8}, {0, 24, 8}, {0, 16, 0}};

// These attributes take effect when a window is created, so this has to run before
// SDL_CreateWindow. The reset clears what an earlier attempt had set.
void requestSurface(const SurfaceRequest& surface) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, surface.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, surface.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, surface.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

// Owns the SDL window and its GL context and offers them to the renderer through GlContext.
// create() may fail part-way; the destructor frees whichever of the two exists, the context first
// because it belongs to the window.
class DesktopHost::Window final : public GlContext {
  public:
    ~Window() override {
        if (context_ != nullptr) SDL_GL_DeleteContext(context_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
    }

    bool create(const DesktopOptions& options) {
        const int width = std::max(1, static_cast<int>(std::lround(options.windowPixels.width)));
        const int height = std::max(1, static_cast<int>(std::lround(options.windowPixels.height)));
        // The pixel format is fixed once a window exists, so each attempt makes a new window. A
        // failed attempt destroys its window and clears the pointer, and the loop ends at the
        // first context obtained.
        for (const SurfaceRequest& surface : kSurfaces) {
            requestSurface(surface);
            window_ =
                SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                 height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (window_ != nullptr) context_ = SDL_GL_CreateContext(window_);
            if (context_ != nullptr) {
                // Depth needs no test: both fallback surfaces have alpha 0, so they already differ
                // from the first entry.
                if (surface.alpha != kSurfaces[0].alpha || surface.stencil != kSurfaces[0].stencil)
                    Log::warning(
                        "display has no RGBA8888 depth24 stencil8 visual; using alpha %d depth %d stencil %d",
                        surface.alpha, surface.depth, surface.stencil);
                break;
            }
            Log::warning("no GLES2 window with alpha %d depth %d stencil %d: %s", surface.alpha,
                         surface.depth, surface.stencil, SDL_GetError());
            if (window_ != nullptr) SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        if (context_ == nullptr) return false;
        // The host paces frames itself; a 60 Hz vsync would only add waiting.
        SDL_GL_SetSwapInterval(0);
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        description_ = std::string("SDL window: ") + (version != nullptr ? version : "?");
        return true;
    }

    bool makeCurrent() override {
        if (SDL_GL_GetCurrentContext() == context_) return true;
        return SDL_GL_MakeCurrent(window_, context_) == 0;
    }
    const char* describe() const override { return description_.c_str(); }

    SDL_Window* window() const { return window_; }
    Size drawableSize() const {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window_, &width, &height);
        return Size(static_cast<float>(width), static_cast<float>(height));
    }
    // Window coordinates (points) to drawable pixels, for high-density screens.
    Vec2 toPixels(int x, int y) const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        const Size drawable = drawableSize();
        // A 960-point window with a 1920-pixel drawable gives sx = 2, so a click at x = 100
        // becomes pixel 200. A zero window size falls back to 1 instead of dividing by zero.
        const float sx = width > 0 ? drawable.width / static_cast<float>(width) : 1.0f;
        const float sy = height > 0 ? drawable.height / static_cast<float>(height) : 1.0f;
        return Vec2(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
    }

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string description_;
};

DesktopHost::DesktopHost(DesktopOptions options, HostHooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)) {}

// The audio backend's clock captures this host, so the backend has to be taken out before the
// members go.
DesktopHost::~DesktopHost() {
    // SDL_mixer must close before SDL goes.
    if (recorder_ != nullptr) Audio::instance().setBackend(nullptr);
    if (window_) {
        // Every renderer thread (captures being written, decoders) is joined while the window's context
        // still exists; no off-screen display was started, so none is ended.
        Graphics::instance().releaseAll();
        window_.reset();
    }
    SDL_Quit();
}

bool DesktopHost::open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error("desktop player: SDL cannot start video: %s", SDL_GetError());
        return false;
    }
    auto window = std::make_unique<Window>();
    if (!window->create(options_)) {
        Log::error("desktop player: no window with a GLES2 context could be opened");
        return false;
    }
    window_ = std::move(window);
    Graphics::instance().useContext(window_.get());
    Log::info("rendering with %s", window_->describe());

    Director& director = Director::instance();
    const Size drawable = window_->drawableSize();
    if (director.getView() == nullptr)
        director.setView(std::make_unique<View>("desktop", drawable));
    else
        director.getView()->setFrameSize(drawable);

    // Comes after the view exists, because setFullscreen updates its frame size. A refusal only
    // logs a warning, and open() still succeeds in a window.
    if (options_.fullscreen) setFullscreen(true);

    auto recorder = std::make_unique<RecordingBackend>(SdlMixerBackend::create());
    // Gives the recorder the host's game time, which stands still while the animation is stopped,
    // instead of wall time.
    recorder->setClock([this] { return time_; });
    recorder_ = recorder.get();
    Audio::instance().setBackend(std::move(recorder));
    return true;
}

Size DesktopHost::drawableSize() const { return window_ ? window_->drawableSize() : Size(); }

bool DesktopHost::setFullscreen(bool fullscreen) {
    if (!window_) return false;
    if (SDL_SetWindowFullscreen(window_->window(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning("desktop player: cannot %s full screen: %s", fullscreen ? "enter" : "leave",
                     SDL_GetError());
        return false;
    }
    fullscreen_ = fullscreen;
    // The size event follows; the view takes the new size now so the next frame is already right.
    if (View* view = Director::instance().getView()) view->setFrameSize(window_->drawableSize());
    return true;
}

void DesktopHost::setBackground(bool background) {
    // If minimised and hidden both arrive for one action, the second changes nothing, so the hooks
    // run once per change.
    if (background == inBackground_) return;
    inBackground_ = background;
    // A hook replaces the default entirely: with enterBackground set, stopAnimation is not called
    // here, so the hook has to do it if the animation should halt.
    std::function<void()>& hook = background ? hooks_.enterBackground : hooks_.enterForeground;
    if (hook)
        hook();
    else if (background)
        Director::instance().stopAnimation();
    else
        Director::instance().startAnimation();
}

void DesktopHost::handleEvents() {
    Director& director = Director::instance();
    SDL_Event event;
    // Drains the whole queue. A quit request only sets the flag, and frame() looks at it once the
    // remaining events are handled.
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        quit_ = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (View* view = director.getView()) view->setFrameSize(window_->drawableSize());
                        break;
                    // Losing focus alone keeps playing: the window is still in sight.
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        setBackground(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        setBackground(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // mouseDown_ keeps the calls paired: a second press without a release is ignored,
                // and so are motion and release when no press came first.
                if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                    mouseDown_ = true;
                    director.handleTouchPixels(TouchPhase::Began, kMouseTouchId,
                                               window_->toPixels(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_)
                    director.handleTouchPixels(TouchPhase::Moved, kMouseTouchId,
                                               window_->toPixels(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    director.handleTouchPixels(TouchPhase::Ended, kMouseTouchId,
                                               window_->toPixels(event.button.x, event.button.y));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const SDL_Keycode key = event.key.keysym.sym;
                if (key == SDLK_F11) {
                    // F11 ends here for both press and release, and repeats are ignored so that
                    // holding it does not flip the window back and forth.
                    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) setFullscreen(!fullscreen_);
                    break;
                }
                const bool isBack = key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
                // All three keys reach the game as KeyCode::Back. Press and release are both
                // passed on, without the repeats of a held key.
                if (isBack && event.key.repeat == 0)
                    director.handleKey(KeyCode::Back, event.type == SDL_KEYDOWN);
                break;
            }
            default:
                break;
        }
    }
}

void DesktopHost::draw() {
    Renderer* renderer = Graphics::instance().renderer();
    if (renderer == nullptr) return;
    const Size drawable = window_->drawableSize();
    FrameInfo frame =
        Graphics::directorFrame(static_cast<int>(drawable.width), static_cast<int>(drawable.height));
    if (options_.overlay) frame.overlay = options_.overlay(frame);
    renderer->drawFrame(frame);
    SDL_GL_SwapWindow(window_->window());
    renderer->frameShown();
}

bool DesktopHost::frame(float dt) {
    if (!window_) return false;
    handleEvents();
    if (quit_) return false;
    if (hooks_.beforeFrame) hooks_.beforeFrame(dt);
    Http::instance().dispatchCompleted();
    Director& director = Director::instance();
    // Read before mainLoop, so a tick in which the game stops the animation is still drawn and
    // counted. With the animation stopped, events and hooks go on, but nothing is drawn and time_
    // stands still.
    const bool drawing = director.isAnimationRunning();
    director.mainLoop(dt);
    if (drawing) {
        time_ += dt;
        draw();
    }
    if (hooks_.afterFrame) hooks_.afterFrame(time_);
    return !director.isEndRequested();
}

int DesktopHost::run() {
    if (!window_) return 1;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (long long frames = 0; options_.maxFrames < 0 || frames < options_.maxFrames; ++frames) {
        // Read on each pass, so a change of interval applies from the next one. The floor of 0.001
        // limits the loop to about 1000 passes a second when the interval is zero.
        const float interval = std::max(0.001f, Director::instance().getAnimationInterval());
        const Clock::time_point start = Clock::now();
        // The clamp caps the step after a long stall, so game time falls behind instead of leaping
        // ahead.
        const float dt =
            std::clamp(std::chrono::duration<float>(start - last).count(), 0.0f, kMaxFrameSeconds);
        last = start;
        if (!frame(dt)) break;
        // The deadline counts from the start of the pass: with an interval of 1/60 s and 5 ms of
        // work the sleep is about 11.7 ms. A pass that overran does not wait, and the next
        // deadline starts from a new clock reading, so lost time is not made up in a burst.
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(interval)));
    }
    return 0;
}

}  // namespace easel

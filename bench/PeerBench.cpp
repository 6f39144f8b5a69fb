/*
 * Plays the game headless to a chosen screen, then times the live scene drawn three ways: by the
 * engine's renderer, by SDL's with blending throughout, and by SDL's with opaque pictures
 * unblended. benchPeer sets up the window and contexts, reachScreen taps through to the screen,
 * takeScreen copies the draw order into a Peer, and measure fills the PeerResult that printPeer
 * turns into text. Two GL contexts share one window, so each side needs its own current when it
 * draws, and teardown runs from the innermost scope outwards. A run that stops early leaves
 * measured false and a reason in problem.
 */
#include "bench/PeerBench.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <span>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/FrameStats.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/GlContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SpriteQuad.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace bench {
namespace {

// 20 rounds of 25 frames give 500 timed frames for each of the three ways of drawing.
constexpr int kRounds = 20;
constexpr int kFramesPerRound = 25;

// The way to each screen, as a child taps it.
struct Step {
    const char* untilScene;
    // Passed to the host's advance once the scene is reached and before the tap, so the tap does
    // not land on the scene's first frame.
    double settle;
    const char* tapNode;  // "" = none
};
// The last step has no tap, so the walk ends with the screen to be measured still showing.
constexpr Step kToCleaning[] = {
    {"MainMenu", 4.0, "playBtn"},
    {"GamePlaySceneSelection", 2.0, "btn1"},
    {"GamePlaySceneCleaning", 5.0, ""},
};
constexpr Step kToHub[] = {
    {"MainMenu", 4.0, "playBtn"},
    {"GamePlaySceneSelection", 3.0, ""},
};
struct ScreenWay {
    const char* title;
    const char* stem;
    std::span<const Step> steps;
};
// Indexed by the value of PeerScreen, so the rows must stay in the order of its enumerators, with
// one row for each.
constexpr ScreenWay kScreens[] = {
    {"the cleaning screen", "peer-cleaning", kToCleaning},
    {"the hub, its buttons overlapping and animated", "peer-hub", kToHub},
};

// Our side's context: SDL's, on the same window as the peer's.
class SdlContext final : public easel::GlContext {
  public:
    // Takes over the context, which the destructor deletes, but only borrows the window, which has
    // to outlive this object.
    SdlContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    ~SdlContext() override { SDL_GL_DeleteContext(context_); }
    bool makeCurrent() override {
        // SDL's renderer makes its own context current when it draws, so ours may have been
        // displaced since the last call; the switch is skipped when it is still in place.
        return SDL_GL_GetCurrentContext() == context_ || SDL_GL_MakeCurrent(window_, context_) == 0;
    }
    const char* describe() const override { return "SDL2 GLES2 context"; }

  private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

struct PeerSprite {
    // Borrowed from the Peer's texture map, which destroys it.
    SDL_Texture* texture = nullptr;
    SDL_Vertex corners[4];
    bool opaque = false;  // an opaque picture at full opacity
};

// Works on a copy, so the caller's samples are still there for fastest() afterwards.
double median(std::vector<double> samples) { return summarise(std::move(samples)).median; }
double fastest(const std::vector<double>& samples) {
    return samples.empty() ? 0.0 : *std::min_element(samples.begin(), samples.end());
}

class Peer {
  public:
    ~Peer() {
        // Textures go before the renderer, because destroying an SDL renderer frees the textures
        // that belong to it and their pointers would then dangle.
        for (auto& [texture, picture] : textures_) SDL_DestroyTexture(picture.texture);
        if (target_ != nullptr) SDL_DestroyTexture(target_);
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    }

    // Must succeed before add or drawFrame is called, since both use the renderer and the target
    // size stored here. On failure the destructor releases whatever was already made.
    bool open(SDL_Window* window, int width, int height, std::string& problem) {
        // SDL's own choice when a driver is named is to batch nothing; the peer gets its best.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (renderer_ == nullptr) {
            problem = std::string("SDL's GLES2 renderer did not start: ") + SDL_GetError();
            return false;
        }
        // Drawing goes to this texture and not to the hidden window, so the peer fills as many
        // pixels as our off-screen target.
        target_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (target_ == nullptr || SDL_SetRenderTarget(renderer_, target_) != 0) {
            problem = std::string("SDL's render target: ") + SDL_GetError();
            return false;
        }
        width_ = width;
        height_ = height;
        return true;
    }

    // Pictures are uploaded once, as our renderer's are.
    bool add(const easel::Sprite& sprite, const easel::Size& design) {
        easel::QuadVertex quad[4];
        // A sprite that yields no quad has nothing to draw, so it is left out of the list without
        // counting as a failure.
        if (!spriteQuad(sprite, quad)) return true;
        easel::Texture* texture = sprite.getTexture();
        auto found = textures_.find(texture);
        // Decoding and uploading happen only the first time a texture is met; sprites that share a
        // texture share one SDL copy.
        if (found == textures_.end()) {
            const std::optional<easel::ImagePixels> pixels = easel::decodeImageFile(texture->fullPath());
            SDL_Texture* sdl = nullptr;
            if (pixels) {
                sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                        pixels->width, pixels->height);
                if (sdl != nullptr) {
                    // The last argument is the length of a row in bytes: four bytes a pixel with
                    // no padding, so 1200 for a picture 300 wide.
                    SDL_UpdateTexture(sdl, nullptr, pixels->rgba.data(), pixels->width * 4);
                    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
                }
            }
            // A picture that failed is stored too, with a null texture, so later frames return
            // false for it at once and do not decode it again.
            found = textures_.emplace(texture, Picture{sdl, pixels && pixels->opaque}).first;
        }
        if (found->second.texture == nullptr) return false;
        PeerSprite peer;
        peer.texture = found->second.texture;
        // An opaque picture on a faded sprite still has to blend, so both the file and the
        // sprite's alpha, read from the first corner, must allow it.
        peer.opaque = found->second.opaque && quad[0].a == 255;
        // Design units (y up) to the target's pixels (y down), as our projection does.
        const float sx = static_cast<float>(width_) / design.width;
        const float sy = static_cast<float>(height_) / design.height;
        for (int i = 0; i < 4; ++i) {
            // With a target 540 high and a design 1080 high, sy is 0.5, so a corner at y = 200
            // lands at 540 - 100 = 440 from the top.
            peer.corners[i].position =
                SDL_FPoint{quad[i].x * sx, static_cast<float>(height_) - quad[i].y * sy};
            peer.corners[i].color = SDL_Color{quad[i].r, quad[i].g, quad[i].b, quad[i].a};
            peer.corners[i].tex_coord = SDL_FPoint{quad[i].u, quad[i].v};
        }
        sprites_.push_back(peer);
        return true;
    }

    // `knowOpaque`: told which pictures are opaque, SDL draws those without blending, as our renderer
    // finds out by itself; otherwise every picture with an alpha channel blends, SDL's own default.
    void drawFrame(bool knowOpaque = false) {
        // The corners run in zigzag order, so the two triangles share the edge between corners 1
        // and 2.
        static constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const PeerSprite& sprite : sprites_) {
            // The blend mode belongs to the texture and not to the draw, so it is set again for
            // every sprite: one picture may be used both opaque and faded, and the previous call
            // may have had the other knowOpaque.
            SDL_SetTextureBlendMode(sprite.texture,
                                    knowOpaque && sprite.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, sprite.texture, sprite.corners, 4, kIndices, 6);
        }
        // With batching on, the draws above are only queued. Without the flush, glFinish could
        // return before they had been handed to GL, and the time would miss their cost.
        SDL_RenderFlush(renderer_);
        glFinish();  // SDL's context is current after its calls
    }

    // Returns the target as tightly packed RGBA rows. The frame is drawn with knowOpaque off, so
    // the picture compared with ours is the fully blended one.
    std::vector<std::uint8_t> read() {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
        // SDL makes its context current only for drawing, not for reading: draw first.
        drawFrame();
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), width_ * 4);
        return pixels;
    }

    int sprites() const { return static_cast<int>(sprites_.size()); }
    // Empties only the draw list; the uploaded pictures stay for the next frame.
    void clearSprites() { sprites_.clear(); }

  private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };
    // The engine's texture pointer serves as the key; the SDL textures in the values are owned
    // here.
    std::map<const easel::Texture*, Picture> textures_;
    std::vector<PeerSprite> sprites_;
};

// Carries out the steps in order: wait for the scene, let it settle, tap the centre of the named
// node. The first scene or node that cannot be found ends the walk with its name in problem.
bool reachScreen(easel::HeadlessHost& host, std::span<const Step> steps, std::string& problem) {
    for (const Step& step : steps) {
        if (!host.advanceUntilScene(step.untilScene, 20.0)) {
            problem = std::string("never reached ") + step.untilScene;
            return false;
        }
        host.advance(step.settle);
        if (step.tapNode[0] == '\0') continue;
        const easel::Node* node = host.findNode(step.tapNode);
        if (node == nullptr) {
            problem = std::string("no node ") + step.tapNode;
            return false;
        }
        host.tap(easel::HeadlessHost::worldCentre(node));
    }
    return true;
}

// The drawn scene's sprites, as SDL gets them; false when a picture could not be given to SDL.
bool takeScreen(Peer& peer, PeerResult& result) {
    easel::Scene* scene = easel::Director::instance().getDrawnScene();
    const easel::Size design = easel::Director::instance().getVisibleSize();
    // The list is built afresh on each call, because the animations have moved the sprites since
    // the last one.
    peer.clearSprites();
    result.particles = 0;
    // Turns false at the first picture that fails, but add is called before the flag is read, so
    // the remaining sprites are still taken.
    bool complete = true;
    for (easel::Node* node : easel::collectDrawOrder(scene, false)) {
        if (const auto* particles = dynamic_cast<const easel::ParticleSystem*>(node))
            result.particles += static_cast<int>(particles->getParticles().size());
        else if (const auto* sprite = dynamic_cast<const easel::Sprite*>(node))
            complete = peer.add(*sprite, design) && complete;
    }
    result.sprites = peer.sprites();
    return complete;
}

// Every measured frame is the game's next: the screen's animations go on, and each side draws them
// as they are then (SDL's list is taken from the scene again, outside the time measured).
void measure(PeerResult& result, Peer& peer, easel::HeadlessHost& host, int width, int height,
             const std::string& stem) {
    easel::Graphics& graphics = easel::Graphics::instance();
    // Steps the game once and returns the frame to draw. Callers run it before starting the clock,
    // so neither the game's update nor the rebuilding of SDL's list is timed.
    const auto nextFrame = [&](bool forPeer) {
        host.step();
        if (forPeer) takeScreen(peer, result);
        return easel::Graphics::directorFrame(width, height);
    };
    // Warm both: pictures on the GPU, shaders compiled, targets made.
    for (int i = 0; i < 10; ++i) {
        graphics.drawOffscreen(nextFrame(false));
        nextFrame(true);
        peer.drawFrame();
    }
    easel::Renderer* renderer = graphics.renderer();
    double drawn = 0.0;
    double calls = 0.0;
    double fill = 0.0;
    // Ours, SDL as it comes, SDL told which pictures are opaque.
    std::vector<double> times[3];
    for (int round = 0; round < kRounds; ++round) {
        // Each goes first in turn, so none always follows another's leftovers.
        for (int turn = 0; turn < 3; ++turn) {
            // Round 0 runs sides 0, 1, 2, round 1 runs 1, 2, 0 and round 2 runs 2, 0, 1, after
            // which the pattern repeats.
            const int side = (round + turn) % 3;
            for (int i = 0; i < kFramesPerRound; ++i) {
                const easel::FrameInfo frame = nextFrame(side != 0);
                const Clock::time_point start = Clock::now();
                if (side == 0)
                    graphics.drawOffscreen(frame);
                else
                    peer.drawFrame(side == 2);
                times[side].push_back(millisecondsSince(start));
                // The statistics describe the last frame our renderer drew, so they are read
                // straight after our own frames, once the time has been taken.
                if (side == 0 && renderer != nullptr) {
                    const easel::FrameStats& stats = renderer->lastFrameStats();
                    drawn += stats.nodesDrawn;
                    calls += stats.drawCalls;
                    // Dividing by the design area makes 1.0 one whole screen's worth of drawing;
                    // overlapping pictures can take it higher.
                    fill += stats.coveredArea /
                            (static_cast<double>(frame.designSize.width) * frame.designSize.height);
                }
            }
        }
    }
    // At least 1, so the averages below never divide by zero.
    const double ourFrames = static_cast<double>(std::max<std::size_t>(times[0].size(), 1));
    result.ourDrawn = drawn / ourFrames;
    result.ourDrawCalls = calls / ourFrames;
    result.ourFill = fill / ourFrames;
    result.frames = static_cast<int>(times[0].size());
    result.oursMs = median(times[0]);
    result.theirsMs = median(times[1]);
    result.theirsOpaqueMs = median(times[2]);
    result.oursMinMs = fastest(times[0]);
    result.theirsMinMs = fastest(times[1]);
    result.theirsOpaqueMinMs = fastest(times[2]);

    // Both of the same moment.
    const easel::FrameInfo frame = nextFrame(true);
    const std::optional<easel::ImagePixels> mine = graphics.renderOffscreen(frame);
    const std::vector<std::uint8_t> other = peer.read();
    // When our picture is absent or its size differs, no files are written and meanDifference
    // keeps its 0, yet the timings still count as measured.
    if (mine && mine->rgba.size() == other.size()) {
        // Kept beside the chart, so a difference can be looked at.
        easel::ImagePixels theirs{width, height, other, false, std::nullopt};
        // With an error code passed in, a folder that cannot be made does not throw and end the
        // benchmark.
        std::error_code error;
        std::filesystem::create_directories(CHALKWICK_BENCH_OUTPUT_DIR, error);
        easel::writePngAtomically(std::string(CHALKWICK_BENCH_OUTPUT_DIR) + "/" + stem + "-ours.png", *mine,
                                  {1, false});
        easel::writePngAtomically(std::string(CHALKWICK_BENCH_OUTPUT_DIR) + "/" + stem + "-sdl2.png", theirs,
                                  {1, false});
        // Averages over every channel, alpha included: a single pixel that differs by 8 in red
        // alone gives 8 / 4 = 2.
        double sum = 0.0;
        for (std::size_t i = 0; i < other.size(); ++i) sum += std::abs(int(mine->rgba[i]) - int(other[i]));
        result.meanDifference = sum / static_cast<double>(other.size());
    }
    result.measured = true;
}

}  // namespace

const char* peerFileStem(PeerScreen screen) { return kScreens[static_cast<std::size_t>(screen)].stem; }

// Each failure returns a result with measured still false and undoes what was set up before it.
// The order of teardown is Peer, game, graphics, our context, window, then SDL's video subsystem,
// as each relies on those after it.
PeerResult benchPeer(int width, int height, PeerScreen screen) {
    PeerResult result;
    const ScreenWay& way = kScreens[static_cast<std::size_t>(screen)];
    result.screen = way.title;
    // A window with no screen when there is no display: SDL's off-screen driver makes EGL contexts.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        result.problem = std::string("SDL video did not start: ") + SDL_GetError();
        return result;
    }
    // Clears attributes left by earlier GL use in this process; those set next must be in place
    // before the window and context are created.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("peer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext ourContext = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    // Covers a failed window as well as a failed context. The error text is copied before the
    // clean-up calls, which could replace it.
    if (ourContext == nullptr) {
        result.problem = std::string("no SDL GLES2 context: ") + SDL_GetError();
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return result;
    }
    {
        // Declared outside the game's block so that the context outlives both the game and the
        // graphics shutdown, which free GL objects in it.
        SdlContext ours(window, ourContext);
        easel::Graphics& graphics = easel::Graphics::instance();
        graphics.useContext(&ours);
        // glGetString gives null when no context is current, and the description then stays empty.
        if (const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
            result.context = std::string("SDL ") + SDL_GetCurrentVideoDriver() + " driver, " + renderer;

        {
            BenchGame game("peer");
            easel::HeadlessHost& host = game.host();
            // A failed launch skips reachScreen and leaves problem empty, which is how the branch
            // below tells it from a walk that stopped and gave its own reason.
            if (game.launch() && reachScreen(host, way.steps, result.problem)) {
                Peer peer;
                if (peer.open(window, width, height, result.problem)) {
                    if (!takeScreen(peer, result))
                        result.problem = "some pictures could not be given to SDL";
                    else
                        measure(result, peer, host, width, height, peerFileStem(screen));
                }
            } else if (result.problem.empty()) {
                result.problem = "the game did not launch";
            }
            // Scenes go (as the game shuts down) while our context exists, so their textures can be freed.
            ours.makeCurrent();
        }
        // Runs after the game has gone but while our context still exists, so that the renderer's
        // own GL objects can be released.
        graphics.shutdown();
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return result;
}

// An unmeasured result prints its reason and no figures, so zeros are not mistaken for timings.
void printPeer(std::ostream& out, const PeerResult& result) {
    char line[640];
    out << "\nPeer: " << result.screen << ", by our renderer and by SDL2's own 2D renderer\n";
    if (!result.measured) {
        out << "  not measured: " << result.problem << "\n";
        return;
    }
    out << "  " << result.context << "; " << result.sprites << " sprites";
    if (result.particles > 0) out << " and " << result.particles << " particles (drawn by ours only)";
    out << "\n";
    // A ratio under 1 means ours is faster: medians of 2 ms and 4 ms print as 0.50.
    std::snprintf(
        line, sizeof line,
        "  ours   median %.3f ms, fastest %.3f ms a frame (per frame %.1f draw calls, %.1f pictures drawn, "
        "fill %.2f)\n"
        "  SDL2   median %.3f ms, fastest %.3f ms a frame (SDL_RenderGeometry per sprite, batched)\n"
        "  %d frames each in alternating rounds; ours / SDL2 = %.2f; the pictures differ by %.2f / 255 "
        "on average\n",
        result.oursMs, result.oursMinMs, result.ourDrawCalls, result.ourDrawn, result.ourFill,
        result.theirsMs, result.theirsMinMs,
        result.frames, result.ratio(), result.meanDifference);
    out << line;
    std::snprintf(
        line, sizeof line,
        "  SDL2 told which pictures are opaque (drawn unblended, as ours does by itself): median %.3f ms,\n"
        "  fastest %.3f ms; ours / that = %.2f\n",
        result.theirsOpaqueMs, result.theirsOpaqueMinMs, result.opaqueRatio());
    out << line;
}

}  // namespace bench

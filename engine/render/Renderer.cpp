#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/ResidentPages.h"
#include "engine/render/AsyncDecoder.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/GlCheck.h"
#include "engine/render/SpriteQuad.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Sprite.h"

namespace easel {
namespace {

constexpr float kPi = 3.14159265358979f;

// The visible pixels and one texel around them: linear filtering reads a texel's neighbours, so the
// ring is what keeps the soft edge that the clear margin gave.
TexelBox texelBox(const ImagePixels& pixels) {
    if (!pixels.visible || pixels.width <= 0 || pixels.height <= 0) return {};
    const PixelBox& box = *pixels.visible;
    // Nothing visible at all: a box of no area.
    if (box.isEmpty()) return {0.0f, 0.0f, 0.0f, 0.0f};
    // In a picture 100 pixels wide, a visible box from 10 to 50 becomes 9 / 100 = 0.09 to 51 / 100
    // = 0.51. The ring is cut off at the picture's edges, so the result stays within 0 to 1.
    const auto width = static_cast<float>(pixels.width);
    const auto height = static_cast<float>(pixels.height);
    return {static_cast<float>(std::max(box.left - 1, 0)) / width,
            static_cast<float>(std::max(box.top - 1, 0)) / height,
            static_cast<float>(std::min(box.right + 1, pixels.width)) / width,
            static_cast<float>(std::min(box.bottom + 1, pixels.height)) / height};
}

// Clamping comes before the conversion, so a colour that has overshot its range does not wrap
// round. 0.5 gives 127.5, rounded to 128.
std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

// Multiplies two bytes as fractions of 255, rounding to nearest: 128 and 128 give (16384 + 127) /
// 255 = 64. A 255 leaves the other value unchanged.
std::uint8_t modulate(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

// A node is left out only when it lies inside an opaque picture by this much on every side that is not
// the screen's edge: the rasteriser snaps corners to a fraction of a pixel, and two edges that meet
// exactly may round apart.
constexpr float kCoverMarginPixels = 1.0f / 16.0f;
// Enough for the full-screen backdrops and panels of a screen; the latest drawn are kept.
constexpr std::size_t kMaxOccluders = 32;

struct Box {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    double area() const { return static_cast<double>(right - left) * (top - bottom); }
    bool meets(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

Box cornersBox(const QuadVertex (&corners)[4]) {
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const QuadVertex& corner : corners) {
        box.left = std::min(box.left, corner.x);
        box.right = std::max(box.right, corner.x);
        box.bottom = std::min(box.bottom, corner.y);
        box.top = std::max(box.top, corner.y);
    }
    return box;
}

Box screenBox(const Size& design) { return Box{0.0f, 0.0f, design.width, design.height}; }

Box boxOf(const Rect& rect) {
    return Box{rect.origin.x, rect.origin.y, rect.origin.x + rect.size.width, rect.origin.y + rect.size.height};
}

// The part of a quad's area on the screen (exact for upright quads, the box's share otherwise).
double visibleArea(const QuadVertex (&corners)[4], const Box& screen) {
    const double ax = corners[1].x - corners[0].x;
    const double ay = corners[1].y - corners[0].y;
    const double bx = corners[2].x - corners[0].x;
    const double by = corners[2].y - corners[0].y;
    const Box box = cornersBox(corners);
    if (box.area() <= 0.0) return 0.0;
    const Box inside{std::max(box.left, screen.left), std::max(box.bottom, screen.bottom),
                     std::min(box.right, screen.right), std::min(box.top, screen.top)};
    if (inside.left >= inside.right || inside.bottom >= inside.top) return 0.0;
    return std::abs(ax * by - ay * bx) * inside.area() / box.area();
}

bool isUpright(const QuadVertex (&corners)[4]) {
    return corners[0].y == corners[1].y && corners[2].y == corners[3].y && corners[0].x == corners[2].x &&
           corners[1].x == corners[3].x;
}

// Every particle drawn is a square turned by its rotation: its circle holds it whatever the angle.
std::optional<Box> particlesBox(const ParticleSystem& system) {
    std::optional<Box> box;
    for (const Particle& particle : system.getParticles()) {
        if (particle.size <= 0.0f) continue;
        const float reach = particle.size * 0.7072f;
        const Box one{particle.position.x - reach, particle.position.y - reach, particle.position.x + reach,
                      particle.position.y + reach};
        if (!box) {
            box = one;
            continue;
        }
        box->left = std::min(box->left, one.left);
        box->bottom = std::min(box->bottom, one.bottom);
        box->right = std::max(box->right, one.right);
        box->top = std::max(box->top, one.top);
    }
    return box;
}

// The pixels a design-unit box can touch: rounded out, and one more for the filter's reach.
PixelRect pixelRect(const Box& box, const FrameInfo& frame) {
    const float sx = static_cast<float>(frame.widthPixels) / frame.designSize.width;
    const float sy = static_cast<float>(frame.heightPixels) / frame.designSize.height;
    const auto out = [](float value, float scale, bool up) {
        const float scaled = value * scale;
        if (!std::isfinite(scaled)) return up ? std::numeric_limits<int>::max() / 2 : -std::numeric_limits<int>::max() / 2;
        const float clamped = std::clamp(scaled, -1.0e6f, 1.0e6f);
        return static_cast<int>(up ? std::ceil(clamped) + 1.0f : std::floor(clamped) - 1.0f);
    };
    return {out(box.left, sx, false), out(box.bottom, sy, false), out(box.right, sx, true),
            out(box.top, sy, true)};
}

Box designBox(const PixelRect& rect, const FrameInfo& frame) {
    const float sx = frame.designSize.width / static_cast<float>(frame.widthPixels);
    const float sy = frame.designSize.height / static_cast<float>(frame.heightPixels);
    return {static_cast<float>(rect.left) * sx, static_cast<float>(rect.bottom) * sy,
            static_cast<float>(rect.right) * sx, static_cast<float>(rect.top) * sy};
}

// Everything of a frame that shapes its pixels besides its nodes.
bool sameLook(const FrameInfo& a, const FrameInfo& b) {
    return a.fadeOpacity == b.fadeOpacity && a.designSize == b.designSize && a.widthPixels == b.widthPixels &&
           a.heightPixels == b.heightPixels && a.overlay == b.overlay;
}

// Opaque rectangles drawn later in the frame, with the margin taken off; a side on or past the
// screen's edge reaches out, since nothing beyond it shows.
class Occluders {
  public:
    Occluders(const Size& design, int widthPixels, int heightPixels)
        : design_(design),
          marginX_(kCoverMarginPixels * design.width / static_cast<float>(std::max(widthPixels, 1))),
          marginY_(kCoverMarginPixels * design.height / static_cast<float>(std::max(heightPixels, 1))) {}

    void add(const Box& box) {
        if (boxes_.size() >= kMaxOccluders) return;
        constexpr float kFar = std::numeric_limits<float>::infinity();
        Box inner{box.left <= 0.0f ? -kFar : box.left + marginX_,
                  box.bottom <= 0.0f ? -kFar : box.bottom + marginY_,
                  box.right >= design_.width ? kFar : box.right - marginX_,
                  box.top >= design_.height ? kFar : box.top - marginY_};
        if (inner.left < inner.right && inner.bottom < inner.top) boxes_.push_back(inner);
    }
    bool covers(const Box& box) const {
        for (const Box& cover : boxes_)
            if (box.left >= cover.left && box.right <= cover.right && box.bottom >= cover.bottom &&
                box.top <= cover.top)
                return true;
        return false;
    }

  private:
    Size design_;
    float marginX_;
    float marginY_;
    std::vector<Box> boxes_;
};

}  // namespace

Renderer::Renderer(AsyncDecoder& decoder) : decoder_(decoder) {}

Renderer::~Renderer() {
    // GL objects cannot be freed here: the context may already be gone. Owners call release().
    for (auto& [texture, gpu] : textures_) const_cast<Texture*>(texture)->setGpuHandle(0);
}

bool Renderer::init() {
    if (isReady()) return true;
    const ShaderProgram::Attributes attributes = {{QuadBatch::kPosition, "aPosition"},
                                                  {QuadBatch::kTexCoord, "aTexCoord"},
                                                  {QuadBatch::kColor, "aColor"}};
    if (!program_.load(kVertexShader, kFragmentShader, attributes)) return false;
    // Linking ran the driver's compiler through much of its code; the first draw compiles again, and
    // the two would count at once.
    releaseFileBackedPages();
    projectionUniform_ = program_.uniform("uProjection");
    textureUniform_ = program_.uniform("uTexture");
    if (!batch_.init()) {
        Log::error("renderer: could not create its vertex buffers");
        program_.release();
        return false;
    }
    ImagePixels white;
    white.width = 1;
    white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white_ = upload(white);
    warmUp();
    gl::check("renderer init");
    return true;
}

void Renderer::warmUp() {
    // Drivers build a program's machine code for the state it is first drawn with (blend, write mask,
    // target format) at that first draw: a screen's first frame would wait for it. Draw one tiny quad
    // with each blend mode the game's pictures and particles use, here, before any frame.
    static constexpr BlendMode kBlends[] = {BlendMode{}, BlendMode::replace(),
                                            BlendMode{GL_SRC_ALPHA, GL_ONE},
                                            BlendMode{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}};
    constexpr int kSide = 4;
    // The host may already have its own framebuffer bound, so it is remembered and put back at the
    // end.
    GLint previousFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    GLuint colour = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glViewport(0, 0, kSide, kSide);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        glUseProgram(program_.id());
        // Used as a scale and then an offset: 0 to 1 maps to -1 to 1, so the unit quad below
        // covers the whole 4 x 4 target.
        glUniform4f(projectionUniform_, 2.0f, 2.0f, -1.0f, -1.0f);
        glUniform1i(textureUniform_, 0);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_BLEND);
        batch_.beginFrame();
        const Color4B colour4{255, 255, 255, 128};
        const QuadVertex corners[4] = {quadVertex(Vec2(0.0f, 0.0f), 0.0f, 1.0f, colour4),
                                       quadVertex(Vec2(1.0f, 0.0f), 1.0f, 1.0f, colour4),
                                       quadVertex(Vec2(0.0f, 1.0f), 0.0f, 0.0f, colour4),
                                       quadVertex(Vec2(1.0f, 1.0f), 1.0f, 0.0f, colour4)};
        // Each mode differs from the one before it, so the flush makes four separate draws, one
        // for each state.
        for (const BlendMode& blend : kBlends) batch_.add(white_, blend, corners);
        batch_.flush();
        batch_.resetStats();
        // Waits for the draws to finish, so their cost is paid here and not in the first frame.
        glFinish();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &colour);
    // The last blend mode above left alpha writes off, which would also hold back the alpha of a
    // later glClear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Renderer::release() {
    for (auto& [texture, gpu] : textures_) {
        if (gpu.name != 0 && gpu.page.id == 0) glDeleteTextures(1, &gpu.name);
        const_cast<Texture*>(texture)->setGpuHandle(0);
    }
    textures_.clear();
    atlas_.release();
    particleTextures_.clear();
    textureBytes_ = 0;
    if (white_ != 0) glDeleteTextures(1, &white_);
    white_ = 0;
    batch_.release();
    program_.release();
}

void Renderer::forgetTexture(const Texture& texture) {
    const auto it = textures_.find(&texture);
    if (it == textures_.end()) return;
    if (it->second.page.id != 0)
        atlas_.free(it->second.page.id);
    else if (it->second.name != 0)
        glDeleteTextures(1, &it->second.name);
    textureBytes_ -= it->second.bytes;
    textures_.erase(it);
}

GLuint Renderer::upload(const ImagePixels& pixels) {
    const GLuint name = makePictureTexture();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.rgba.data());
    gl::check("texture upload");
    return name;
}

Renderer::GpuTexture Renderer::glTexture(Texture* texture) {
    if (const auto it = textures_.find(texture); it != textures_.end()) return it->second;
    const auto start = std::chrono::steady_clock::now();
    GpuTexture gpu;
    if (const std::optional<ImagePixels> pixels = decoder_.take(*texture)) {
        std::optional<AtlasPlace> place;
        if (useAtlas_) place = atlas_.place(*pixels);
        if (place) {
            gpu.name = place->texture;
            gpu.page = *place;
        } else {
            gpu.name = upload(*pixels);
        }
        gpu.serial = ++uploads_;
        gpu.bytes = pixels->rgba.size();
        gpu.opaque = pixels->opaque;
        gpu.visible = texelBox(*pixels);
        textureBytes_ += gpu.bytes;
    }
    texture->setGpuHandle(gpu.name);
    textures_.emplace(texture, gpu);
    ++stats_.uploads;
    stats_.uploadMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return gpu;
}

void Renderer::drawFrame(const FrameInfo& frame) {
    const std::chrono::steady_clock::time_point drawStart = std::chrono::steady_clock::now();
    stats_ = {};
    glViewport(0, 0, frame.widthPixels, frame.heightPixels);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!isReady() || frame.designSize.width <= 0.0f || frame.designSize.height <= 0.0f) {
        clearWhole(frame);
        damage_.forget();
        return;
    }
    designSize_ = frame.designSize;
    planFrame(frame);
    const bool whole = findDamage(frame);

    glUseProgram(program_.id());
    glUniform4f(projectionUniform_, 2.0f / frame.designSize.width, 2.0f / frame.designSize.height, -1.0f,
                -1.0f);
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    batch_.beginFrame();
    batch_.resetStats();
    if (whole) {
        clearWhole(frame);
        drawScene(frame, nullptr);
    } else {
        // Each damaged rectangle starts black and is drawn as the whole frame would draw it. Black is
        // drawn, not cleared: a driver clears part of a buffer with a program of its own, compiled at
        // its first use in the middle of the game.
        glEnable(GL_SCISSOR_TEST);
        for (const PixelRect& rect : damage_.rects()) {
            glScissor(rect.left, rect.bottom, rect.right - rect.left, rect.top - rect.bottom);
            drawScene(frame, &rect);
        }
        glDisable(GL_SCISSOR_TEST);
        stats_.redrawnRects = static_cast<int>(damage_.rects().size());
    }
    items_.clear();  // holds plain pointers into the tree, which may change before the next frame
    stats_.quads = batch_.quads();
    stats_.drawCalls = batch_.drawCalls();
    uploadDecoded(uploadBudgetMs(drawStart));
    gl::check("frame");
    lastDrawEnd_ = std::chrono::steady_clock::now();
}

void Renderer::clearWhole(const FrameInfo& frame) {
    const bool letterboxed = frame.isLetterboxed();
    const Color3B& bars = letterboxed ? frame.barColor : Color3B::black();
    glClearColor(bars.r / 255.0f, bars.g / 255.0f, bars.b / 255.0f, 1.0f);
    // Depth and stencil are never used: clearing them would cost a full-screen pass for nothing.
    glClear(GL_COLOR_BUFFER_BIT);
    if (letterboxed) {
        // The design area itself starts black, as a whole-frame picture does.
        const GLint x = static_cast<GLint>(std::lround(frame.viewport.origin.x));
        const GLint y = static_cast<GLint>(std::lround(frame.viewport.origin.y));
        const GLsizei width = static_cast<GLsizei>(std::lround(frame.viewport.size.width));
        const GLsizei height = static_cast<GLsizei>(std::lround(frame.viewport.size.height));
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glViewport(x, y, width, height);
    }
}

void Renderer::drawScene(const FrameInfo& frame, const PixelRect* only) {
    // The screen stays opaque: blending translucent pictures must not punch holes in its alpha.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_BLEND);
    const Box area = only != nullptr ? designBox(*only, frame) : screenBox(frame.designSize);
    passArea_ = Rect(area.left, area.bottom, area.right - area.left, area.top - area.bottom);
    if (only != nullptr && !coveredByOpaque(*only)) {
        // A unit wider on every side: the scissor keeps it to the rectangle's pixels.
        const Rect black(area.left - 1.0f, area.bottom - 1.0f, area.right - area.left + 2.0f,
                         area.top - area.bottom + 2.0f);
        drawSolid(black, 0, 0, 0, 255, BlendMode::replace());
    }
    for (const DrawItem& item : items_) {
        if (item.hidden || (only != nullptr && !item.pixels.meets(*only))) continue;
        if (item.sprite != nullptr)
            drawSprite(item);
        else
            drawParticles(item.particles);
    }
    const Rect whole(0.0f, 0.0f, frame.designSize.width, frame.designSize.height);
    if (frame.fadeOpacity > 0) drawSolid(whole, 0, 0, 0, frame.fadeOpacity);
    for (const OverlayQuad& quad : frame.overlay)
        drawSolid(quad.area, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
    batch_.flush();
}

bool Renderer::findDamage(const FrameInfo& frame) {
    // A letterboxed frame is drawn whole: its bars and viewport are the window's, not kept.
    // A frame into a buffer that is not kept is drawn whole and leaves what the kept one holds alone.
    if (!redrawChangesOnly_ || frame.isLetterboxed() || frame.surface == 0) return true;
    damage_.begin(frame.surface, sameLook(frame, lastLook_), frame.widthPixels, frame.heightPixels);
    lastLook_ = frame;
    lastLook_.scene = nullptr;
    for (DrawItem& item : items_) {
        if (item.hidden) continue;
        DrawMark mark;
        if (item.sprite != nullptr) {
            mark.picture = item.picture;
            mark.blend = spriteBlend(item);
            std::copy(std::begin(item.corners), std::end(item.corners), std::begin(mark.corners));
            item.pixels = pixelRect(cornersBox(item.corners), frame);
        } else {
            const std::optional<Box> box = particlesBox(*item.particles);
            mark.changesEveryFrame = true;
            item.pixels = box ? pixelRect(*box, frame) : PixelRect{};  // no particle alive draws nothing
        }
        mark.pixels = item.pixels;
        damage_.add(mark);
    }
    return damage_.finish();
}

void Renderer::frameShown() {
    lastShown_ = std::chrono::steady_clock::now();
    // A default time point means no frame has been fully drawn yet, so there is nothing to
    // measure.
    if (lastDrawEnd_ != std::chrono::steady_clock::time_point{})
        lastRasterMs_ = std::chrono::duration<double, std::milli>(lastShown_ - lastDrawEnd_).count();
}

// Takes the time already used and the last frame's rasterising from the target, then clamps. With
// 0.8 ms used and 2.0 ms of rasterising, 4.0 - 0.8 - 2.0 leaves 1.2 ms; with 3.0 ms of
// rasterising, the 0.2 ms left is raised to 0.7.
double Renderer::uploadBudgetMs(std::chrono::steady_clock::time_point drawStart) const {
    using Milliseconds = std::chrono::duration<double, std::milli>;
    const auto now = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point frameStart = drawStart;
    // Counts from the last shown frame only if there was one and the gap is short; otherwise the
    // time starts at this frame's drawing.
    if (lastShown_ != std::chrono::steady_clock::time_point{} &&
        Milliseconds(drawStart - lastShown_).count() < kIdleGapMs)
        frameStart = lastShown_;
    const double working = Milliseconds(now - frameStart).count();
    // The busy cut-off applies only when work was counted from the last shown frame. After an idle
    // gap even a slow draw still gets at least kMinUploadMs.
    if (frameStart != drawStart && working > kBusyMs) return 0.0;
    return std::clamp(kFrameTargetMs - working - lastRasterMs_, kMinUploadMs, kMaxUploadMs);
}

void Renderer::uploadDecoded(double budgetMs) {
    using Clock = std::chrono::steady_clock;
    const auto millisecondsSince = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    if (budgetMs <= 0.0) return;
    const Clock::time_point start = Clock::now();
    for (Texture* texture : decoder_.finished()) {
        // Four bytes a pixel: a 512 x 512 picture is 1 MB.
        const double megabytes = 4.0 * texture->width() * texture->height() / (1024.0 * 1024.0);
        const double spent = millisecondsSince(start);
        // Stops before a picture that would overrun. At 0.8 ms a megabyte and a budget of 2.0, a 1
        // MB picture starts at 0.5 ms spent (1.3) but not at 1.3 (2.1). It breaks rather than
        // skips, so smaller pictures behind it wait as well. Until a rate is measured the estimate
        // is 0 and only the time spent counts.
        if (spent + megabytes * uploadMsPerMegabyte_ >= budgetMs) break;
        const Clock::time_point uploadStart = Clock::now();
        glTexture(texture);
        // Timings of very small pictures would give a wild rate per megabyte; 256 x 256 is the
        // smallest square that counts.
        if (megabytes >= 0.25) {
            const double rate = millisecondsSince(uploadStart) / megabytes;
            // The first measurement is taken as it is; later ones move the rate by a quarter. From
            // 0.8, a sample of 1.2 gives 0.6 + 0.3 = 0.9.
            uploadMsPerMegabyte_ =
                uploadMsPerMegabyte_ > 0.0 ? 0.75 * uploadMsPerMegabyte_ + 0.25 * rate : rate;
        }
        if (millisecondsSince(start) >= budgetMs) break;
    }
}

void Renderer::planFrame(const FrameInfo& frame) {
    items_.clear();
    if (frame.scene == nullptr) return;
    for (Node* node : collectDrawOrder(frame.scene, false)) {
        DrawItem item;
        if (auto* particles = dynamic_cast<ParticleSystem*>(node)) {
            item.particles = particles;
        } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            if (!spriteQuad(*sprite, item.corners)) continue;
            item.sprite = sprite;
        } else {
            continue;
        }
        items_.push_back(item);
    }
    hideCovered(frame);
}

void Renderer::hideCovered(const FrameInfo& frame) {
    // A fade at full black hides the whole scene; its pictures still arrive in the frames' spare time.
    if (hideCovered_ && frame.fadeOpacity == 255) {
        for (DrawItem& item : items_) item.hidden = true;
        stats_.nodesHidden = static_cast<int>(items_.size());
        return;
    }
    Occluders occluders(frame.designSize, frame.widthPixels, frame.heightPixels);
    if (hideCovered_)
        for (const OverlayQuad& quad : frame.overlay)
            if (quad.color.a == 255)
                occluders.add(Box{quad.area.origin.x, quad.area.origin.y,
                                  quad.area.origin.x + quad.area.size.width,
                                  quad.area.origin.y + quad.area.size.height});
    const Box screen = screenBox(frame.designSize);
    // Last drawn first: only what is drawn after a node can cover it.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        DrawItem& item = *it;
        if (hideCovered_) {
            const std::optional<Box> box = item.sprite != nullptr
                                               ? std::optional<Box>(cornersBox(item.corners))
                                               : particlesBox(*item.particles);
            // Panels waiting off the screen to slide in cost the driver a set-up for nothing.
            if (box && (!box->meets(screen) || occluders.covers(*box))) {
                item.hidden = true;
                ++stats_.nodesHidden;
                continue;
            }
        }
        if (item.sprite == nullptr) continue;
        if (!prepareSprite(item)) {
            item.hidden = true;
            continue;
        }
        if (hideCovered_ && item.opaque && item.corners[0].a == 255 && isUpright(item.corners))
            occluders.add(cornersBox(item.corners));
    }
}

void Renderer::toPage(const GpuTexture& gpu, QuadVertex (&corners)[4]) {
    if (gpu.page.id == 0) return;
    for (QuadVertex& corner : corners) {
        corner.u = gpu.page.uOrigin + corner.u * gpu.page.uScale;
        corner.v = gpu.page.vOrigin + corner.v * gpu.page.vScale;
    }
}

bool Renderer::prepareSprite(DrawItem& item) {
    const GpuTexture gpu = glTexture(item.sprite->getTexture());
    if (gpu.name == 0) return false;
    // Clear margins cost a software rasteriser as much as the picture itself.
    if (!clipQuadToTexels(item.corners, gpu.visible)) return false;
    toPage(gpu, item.corners);
    item.texture = gpu.name;
    item.picture = gpu.serial;
    item.opaque = gpu.opaque;
    return true;
}

bool Renderer::coveredByOpaque(const PixelRect& rect) const {
    for (const DrawItem& item : items_) {
        if (item.hidden || item.sprite == nullptr || spriteBlend(item) != BlendMode::replace() ||
            !isUpright(item.corners))
            continue;
        // Its pixels are rounded out by one: one pixel in from them lies wholly inside the picture.
        const PixelRect& box = item.pixels;
        if (box.left + 2 <= rect.left && box.bottom + 2 <= rect.bottom && box.right - 2 >= rect.right &&
            box.top - 2 >= rect.top)
            return true;
    }
    return false;
}

BlendMode Renderer::spriteBlend(const DrawItem& item) {
    // The corners share the sprite's colour, so one alpha tells whether the picture stays opaque.
    return item.opaque && item.corners[0].a == 255 ? BlendMode::replace() : BlendMode{};
}

void Renderer::drawSprite(const DrawItem& item) {
    batch_.add(item.texture, spriteBlend(item), item.corners);
    ++stats_.nodesDrawn;
    stats_.coveredArea += visibleArea(item.corners, boxOf(passArea_));
}

void Renderer::drawParticles(ParticleSystem* system) {
    const std::vector<Particle>& particles = system->getParticles();
    const std::string& file = system->getTextureName();
    const std::uint8_t opacity = system->getDisplayedOpacity();
    if (particles.empty() || file.empty() || opacity == 0) return;
    auto it = particleTextures_.find(file);
    if (it == particleTextures_.end()) {
        // A missing picture is logged by the cache once; the empty entry keeps it from asking again.
        it = particleTextures_.emplace(file, RefPtr<Texture>(TextureCache::instance().addImage(file))).first;
    }
    if (!it->second) return;
    const GpuTexture gpu = glTexture(it->second.get());
    const GLuint name = gpu.name;
    if (name == 0) return;

    const BlendMode blend = BlendMode::fromFile(system->getBlendSource(), system->getBlendDestination());
    for (const Particle& particle : particles) {
        if (particle.size <= 0.0f) continue;
        const Color4B color{toByte(particle.color.r), toByte(particle.color.g), toByte(particle.color.b),
                            modulate(toByte(particle.color.a), opacity)};
        const float half = particle.size * 0.5f;
        // Positive degrees turn clockwise, as for nodes.
        const float radians = -particle.rotation * kPi / 180.0f;
        const float cosine = std::cos(radians) * half;
        const float sine = std::sin(radians) * half;
        const Vec2 centre = particle.position;
        auto corner = [&](float x, float y) {
            return Vec2(centre.x + x * cosine - y * sine, centre.y + x * sine + y * cosine);
        };
        QuadVertex corners[4] = {
            quadVertex(corner(-1.0f, -1.0f), 0.0f, 1.0f, color),
            quadVertex(corner(1.0f, -1.0f), 1.0f, 1.0f, color),
            quadVertex(corner(-1.0f, 1.0f), 0.0f, 0.0f, color),
            quadVertex(corner(1.0f, 1.0f), 1.0f, 0.0f, color),
        };
        toPage(gpu, corners);
        batch_.add(name, blend, corners);
        stats_.coveredArea += static_cast<double>(particle.size) * particle.size;
    }
    ++stats_.nodesDrawn;
}

void Renderer::drawSolid(const Rect& rect, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                         const BlendMode& blend) {
    const Color4B color{r, g, b, a};
    const float left = rect.origin.x;
    const float bottom = rect.origin.y;
    const float right = left + rect.size.width;
    const float top = bottom + rect.size.height;
    const QuadVertex corners[4] = {
        quadVertex(Vec2(left, bottom), 0.0f, 0.0f, color),
        quadVertex(Vec2(right, bottom), 1.0f, 0.0f, color),
        quadVertex(Vec2(left, top), 0.0f, 1.0f, color),
        quadVertex(Vec2(right, top), 1.0f, 1.0f, color),
    };
    batch_.add(white_, blend, corners);
    const Box box{left, bottom, right, top};
    const Box pass = boxOf(passArea_);
    const Box inside{std::max(box.left, pass.left), std::max(box.bottom, pass.bottom),
                     std::min(box.right, pass.right), std::min(box.top, pass.top)};
    if (inside.left < inside.right && inside.bottom < inside.top) stats_.coveredArea += inside.area();
}

}  // namespace easel

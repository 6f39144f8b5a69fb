#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/AsyncDecoder.h"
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
    if (box.isEmpty()) return {0.0f, 0.0f, 0.0f, 0.0f};
    const auto width = static_cast<float>(pixels.width);
    const auto height = static_cast<float>(pixels.height);
    return {static_cast<float>(std::max(box.left - 1, 0)) / width,
            static_cast<float>(std::max(box.top - 1, 0)) / height,
            static_cast<float>(std::min(box.right + 1, pixels.width)) / width,
            static_cast<float>(std::min(box.bottom + 1, pixels.height)) / height};
}

std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

std::uint8_t modulate(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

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
        for (const BlendMode& blend : kBlends) batch_.add(white_, blend, corners);
        batch_.flush();
        batch_.resetStats();
        glFinish();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &colour);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Renderer::release() {
    for (auto& [texture, gpu] : textures_) {
        if (gpu.name != 0) glDeleteTextures(1, &gpu.name);
        const_cast<Texture*>(texture)->setGpuHandle(0);
    }
    textures_.clear();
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
    if (it->second.name != 0) glDeleteTextures(1, &it->second.name);
    textureBytes_ -= it->second.bytes;
    textures_.erase(it);
}

GLuint Renderer::upload(const ImagePixels& pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Pictures of any size: GLES2 allows non-power-of-two only with clamping and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.rgba.data());
    gl::check("texture upload");
    return name;
}

Renderer::GpuTexture Renderer::glTexture(Texture* texture) {
    if (const auto it = textures_.find(texture); it != textures_.end()) return it->second;
    GpuTexture gpu;
    if (const std::optional<ImagePixels> pixels = decoder_.take(*texture)) {
        gpu.name = upload(*pixels);
        gpu.bytes = pixels->rgba.size();
        gpu.opaque = pixels->opaque;
        gpu.visible = texelBox(*pixels);
        textureBytes_ += gpu.bytes;
    }
    texture->setGpuHandle(gpu.name);
    textures_.emplace(texture, gpu);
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
    const bool letterboxed = frame.viewport.size.width > 0.0f && frame.viewport.size.height > 0.0f;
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
    // The screen stays opaque: blending translucent pictures must not punch holes in its alpha.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    if (!isReady() || frame.designSize.width <= 0.0f || frame.designSize.height <= 0.0f) return;

    glUseProgram(program_.id());
    glUniform4f(projectionUniform_, 2.0f / frame.designSize.width, 2.0f / frame.designSize.height, -1.0f,
                -1.0f);
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    batch_.beginFrame();
    batch_.resetStats();

    if (frame.scene != nullptr)
        for (Node* node : collectDrawOrder(frame.scene, false)) drawNode(node);

    const Rect whole(0.0f, 0.0f, frame.designSize.width, frame.designSize.height);
    if (frame.fadeOpacity > 0) drawSolid(whole, 0, 0, 0, frame.fadeOpacity);
    for (const OverlayQuad& quad : frame.overlay)
        drawSolid(quad.area, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
    batch_.flush();
    stats_.quads = batch_.quads();
    stats_.drawCalls = batch_.drawCalls();
    uploadDecoded(uploadBudgetMs(drawStart));
    gl::check("frame");
    lastDrawEnd_ = std::chrono::steady_clock::now();
}

void Renderer::frameShown() {
    lastShown_ = std::chrono::steady_clock::now();
    if (lastDrawEnd_ != std::chrono::steady_clock::time_point{})
        lastRasterMs_ = std::chrono::duration<double, std::milli>(lastShown_ - lastDrawEnd_).count();
}

double Renderer::uploadBudgetMs(std::chrono::steady_clock::time_point drawStart) const {
    using Milliseconds = std::chrono::duration<double, std::milli>;
    const auto now = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point frameStart = drawStart;
    if (lastShown_ != std::chrono::steady_clock::time_point{} &&
        Milliseconds(drawStart - lastShown_).count() < kIdleGapMs)
        frameStart = lastShown_;
    const double working = Milliseconds(now - frameStart).count();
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
        const double megabytes = 4.0 * texture->width() * texture->height() / (1024.0 * 1024.0);
        const double spent = millisecondsSince(start);
        if (spent + megabytes * uploadMsPerMegabyte_ >= budgetMs) break;
        const Clock::time_point uploadStart = Clock::now();
        glTexture(texture);
        if (megabytes >= 0.25) {
            const double rate = millisecondsSince(uploadStart) / megabytes;
            uploadMsPerMegabyte_ =
                uploadMsPerMegabyte_ > 0.0 ? 0.75 * uploadMsPerMegabyte_ + 0.25 * rate : rate;
        }
        if (millisecondsSince(start) >= budgetMs) break;
    }
}

void Renderer::drawNode(Node* node) {
    if (auto* particles = dynamic_cast<ParticleSystem*>(node))
        drawParticles(particles);
    else if (auto* sprite = dynamic_cast<Sprite*>(node))
        drawSprite(sprite);
}

void Renderer::drawSprite(Sprite* sprite) {
    QuadVertex corners[4];
    if (!spriteQuad(*sprite, corners)) return;
    const GpuTexture gpu = glTexture(sprite->getTexture());
    if (gpu.name == 0) return;
    // Clear margins cost a software rasteriser as much as the picture itself.
    if (!clipQuadToTexels(corners, gpu.visible)) return;
    // The corners share the sprite's colour, so one alpha tells whether the picture stays opaque.
    batch_.add(gpu.name, gpu.opaque && corners[0].a == 255 ? BlendMode::replace() : BlendMode{}, corners);
    ++stats_.nodesDrawn;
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
    const GLuint name = glTexture(it->second.get()).name;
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
        const QuadVertex corners[4] = {
            quadVertex(corner(-1.0f, -1.0f), 0.0f, 1.0f, color),
            quadVertex(corner(1.0f, -1.0f), 1.0f, 1.0f, color),
            quadVertex(corner(-1.0f, 1.0f), 0.0f, 0.0f, color),
            quadVertex(corner(1.0f, 1.0f), 1.0f, 0.0f, color),
        };
        batch_.add(name, blend, corners);
    }
    ++stats_.nodesDrawn;
}

void Renderer::drawSolid(const Rect& rect, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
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
    batch_.add(white_, BlendMode{}, corners);
}

}  // namespace easel

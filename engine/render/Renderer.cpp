#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/AsyncDecoder.h"
#include "engine/render/GlCheck.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

namespace easel {
namespace {

constexpr float kPi = 3.14159265358979f;

std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

std::uint8_t modulate(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

QuadVertex vertex(const Vec2& p, float u, float v, const Color4B& c) {
    QuadVertex out;
    out.x = p.x;
    out.y = p.y;
    out.u = u;
    out.v = v;
    out.r = c.r;
    out.g = c.g;
    out.b = c.b;
    out.a = c.a;
    return out;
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
    gl::check("renderer init");
    return true;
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

GLuint Renderer::glTexture(Texture* texture) {
    if (const auto it = textures_.find(texture); it != textures_.end()) return it->second.name;
    GpuTexture gpu;
    if (const std::optional<ImagePixels> pixels = decoder_.take(*texture)) {
        gpu.name = upload(*pixels);
        gpu.bytes = pixels->rgba.size();
        textureBytes_ += gpu.bytes;
    }
    texture->setGpuHandle(gpu.name);
    textures_.emplace(texture, gpu);
    return gpu.name;
}

void Renderer::drawFrame(const FrameInfo& frame) {
    stats_ = {};
    glViewport(0, 0, frame.widthPixels, frame.heightPixels);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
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
    uploadDecoded();
    gl::check("frame");
}

void Renderer::uploadDecoded() {
    using Clock = std::chrono::steady_clock;
    const auto millisecondsSince = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    const Clock::time_point start = Clock::now();
    for (Texture* texture : decoder_.finished()) {
        const double megabytes = 4.0 * texture->width() * texture->height() / (1024.0 * 1024.0);
        const double spent = millisecondsSince(start);
        // The first upload of a frame always goes, so every picture gets there in the end.
        if (spent > 0.0 && spent + megabytes * uploadMsPerMegabyte_ >= kUploadBudgetMs) break;
        const Clock::time_point uploadStart = Clock::now();
        glTexture(texture);
        if (megabytes >= 0.25) {
            const double rate = millisecondsSince(uploadStart) / megabytes;
            uploadMsPerMegabyte_ =
                uploadMsPerMegabyte_ > 0.0 ? 0.75 * uploadMsPerMegabyte_ + 0.25 * rate : rate;
        }
        if (millisecondsSince(start) >= kUploadBudgetMs) break;
    }
}

void Renderer::drawNode(Node* node) {
    if (auto* particles = dynamic_cast<ParticleSystem*>(node))
        drawParticles(particles);
    else if (auto* sprite = dynamic_cast<Sprite*>(node))
        drawSprite(sprite);
}

void Renderer::drawSprite(Sprite* sprite) {
    Texture* texture = sprite->getTexture();
    const Size& size = sprite->getContentSize();
    if (texture == nullptr || size.width <= 0.0f || size.height <= 0.0f) return;
    float shown = 1.0f;
    if (const auto* bar = dynamic_cast<const ProgressBar*>(sprite))
        shown = std::clamp(bar->shownFraction(), 0.0f, 1.0f);
    const std::uint8_t opacity = sprite->getDisplayedOpacity();
    if (shown <= 0.0f || opacity == 0) return;
    const GLuint name = glTexture(texture);
    if (name == 0) return;

    const Color3B tint = sprite->getDisplayedColor();
    const Color4B color{tint.r, tint.g, tint.b, opacity};
    const AffineTransform& toWorld = sprite->getNodeToWorldTransform();
    const float width = size.width * shown;
    // The shown rectangle is in image pixels with y down, and image rows are stored top first, so
    // v = 0 is the top edge: the rect maps straight onto texture coordinates.
    const Rect& pixels = sprite->getTextureRect();
    const float textureWidth = static_cast<float>(texture->width());
    const float textureHeight = static_cast<float>(texture->height());
    if (textureWidth <= 0.0f || textureHeight <= 0.0f) return;
    const float u0 = pixels.minX() / textureWidth;
    const float u1 = pixels.maxX() / textureWidth;
    const float uCut = u0 + (u1 - u0) * shown;
    const float uLeft = sprite->isFlippedX() ? u1 : u0;
    const float uRight = sprite->isFlippedX() ? u1 - (uCut - u0) : uCut;
    const float vTopEdge = pixels.minY() / textureHeight;
    const float vBottomEdge = pixels.maxY() / textureHeight;
    const float vBottom = sprite->isFlippedY() ? vTopEdge : vBottomEdge;
    const float vTop = sprite->isFlippedY() ? vBottomEdge : vTopEdge;
    const QuadVertex corners[4] = {
        vertex(toWorld.apply(Vec2(0.0f, 0.0f)), uLeft, vBottom, color),
        vertex(toWorld.apply(Vec2(width, 0.0f)), uRight, vBottom, color),
        vertex(toWorld.apply(Vec2(0.0f, size.height)), uLeft, vTop, color),
        vertex(toWorld.apply(Vec2(width, size.height)), uRight, vTop, color),
    };
    batch_.add(name, BlendMode{}, corners);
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
    const GLuint name = glTexture(it->second.get());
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
            vertex(corner(-1.0f, -1.0f), 0.0f, 1.0f, color),
            vertex(corner(1.0f, -1.0f), 1.0f, 1.0f, color),
            vertex(corner(-1.0f, 1.0f), 0.0f, 0.0f, color),
            vertex(corner(1.0f, 1.0f), 1.0f, 0.0f, color),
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
        vertex(Vec2(left, bottom), 0.0f, 0.0f, color),
        vertex(Vec2(right, bottom), 1.0f, 0.0f, color),
        vertex(Vec2(left, top), 0.0f, 1.0f, color),
        vertex(Vec2(right, top), 1.0f, 1.0f, color),
    };
    batch_.add(white_, BlendMode{}, corners);
}

}  // namespace easel

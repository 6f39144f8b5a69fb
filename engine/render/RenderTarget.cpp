/*
 * Keeps one colour framebuffer that is reused while the requested size stays the same and rebuilt
 * when it changes. bind() comes first: it leaves the target bound for drawing, and read() then
 * copies the pixels out of whatever framebuffer is bound at that moment, so it belongs before
 * unbind(). A failed bind() ends with nothing allocated, and the next call starts afresh.
 */
#include "engine/render/RenderTarget.h"

#include "engine/base/Log.h"
#include "engine/render/GlCheck.h"
#include "engine/render/ImageCodec.h"

namespace easel {
namespace {

// At this limit a frame read back takes 8192 * 8192 * 4 = 268435456 bytes.
constexpr int kMaxSide = 8192;

}  // namespace

bool RenderTarget::bind(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::error("off-screen frame of %d x %d pixels refused", width, height);
        return false;
    }
    // Same size: the earlier pixels and the serial both stay.
    if (framebuffer_ != 0 && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    release();
    // Shared by all targets, so no two framebuffers get the same serial; counting starts at 1,
    // leaving 0 for a target never made.
    static std::uint64_t made = 0;
    serial_ = ++made;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    // Colour only: the renderer uses neither depth nor stencil, and a software driver's buffer is
    // resident memory from the moment it is made.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::error("off-screen framebuffer of %d x %d incomplete (0x%04x)", width, height,
                   static_cast<unsigned>(status));
        release();
        return false;
    }
    // Set only once complete, so the size test above never matches a failed attempt.
    width_ = width;
    height_ = height;
    gl::check("render target");
    return true;
}

void RenderTarget::unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

std::optional<ImagePixels> RenderTarget::read() const {
    ImagePixels image;
    if (!read(image)) return std::nullopt;
    return image;
}

bool RenderTarget::read(ImagePixels& into, bool topFirst) const {
    if (framebuffer_ == 0) return false;
    into.width = width_;
    into.height = height_;
    // A recycled image may still carry these from its previous pixels.
    into.opaque = false;
    into.visible.reset();
    into.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, into.rgba.data());
    if (!gl::logErrors("reading the off-screen frame")) return false;
    if (topFirst) flipRows(into);
    return true;
}

void RenderTarget::release() {
    if (framebuffer_ != 0) {
        // Unbinds only its own framebuffer; another one bound by the caller stays bound.
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        if (static_cast<GLuint>(bound) == framebuffer_) unbind();
        glDeleteFramebuffers(1, &framebuffer_);
    }
    if (colour_ != 0) glDeleteTextures(1, &colour_);
    framebuffer_ = 0;
    colour_ = 0;
    width_ = 0;
    height_ = 0;
}

}  // namespace easel

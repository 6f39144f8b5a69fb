#pragma once
// An off-screen framebuffer of a given size in pixels: an RGBA8888 colour texture, nothing more (the
// renderer draws in painter's order, with neither depth nor stencil).
// Needs a current context; release() before it goes.

#include <GLES2/gl2.h>

#include <cstdint>
#include <optional>

#include "engine/render/Texture.h"

namespace easel {

class RenderTarget {
  public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes (or remakes, on a size change) the framebuffer and binds it. False (logged) when the
    // driver refuses it.
    bool bind(int width, int height);
    // Back to the default framebuffer.
    static void unbind();
    // The bound framebuffer's pixels, top row first.
    std::optional<ImagePixels> read() const;
    // The same into `into`, whose buffer is kept when it is already the size: a frame sequence reads
    // every frame into a recycled buffer instead of asking the system for fresh pages each time.
    // False (logged) on a GL error or with nothing bound. `topFirst` false leaves the rows as GL has
    // them (bottom row first), for a caller that turns them over on another thread (flipRows).
    bool read(ImagePixels& into, bool topFirst = true) const;
    void release();

    int width() const { return width_; }
    // Changes whenever the framebuffer is made anew, so a frame kept in it is not taken for another's.
    std::uint64_t serial() const { return serial_; }
    int height() const { return height_; }

  private:
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace easel

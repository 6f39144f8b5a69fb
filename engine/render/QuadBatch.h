#pragma once
// Collects textured quads and draws them with as few calls as possible: consecutive quads that share a
// texture and a blend mode go out in one glDrawElements; a change of either starts the next draw. The
// vertices of all the draws are uploaded in one buffer at flush (one upload a frame rather than one a
// draw: drivers copy each upload, and a software one pays for every call). Needs a current context
// and a bound program whose attributes sit at kPosition/kTexCoord/kColor.

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace easel {

struct QuadVertex {
    float x = 0.0f, y = 0.0f;  // design units
    float u = 0.0f, v = 0.0f;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;  // straight (not premultiplied) alpha
    bool operator==(const QuadVertex&) const = default;
};

struct BlendMode {
    GLenum source = GL_SRC_ALPHA;
    GLenum destination = GL_ONE_MINUS_SRC_ALPHA;
    bool operator==(const BlendMode& other) const {
        return source == other.source && destination == other.destination;
    }
    // A factor pair from a data file: anything that is not a GL blend factor falls back to normal alpha.
    static BlendMode fromFile(int source, int destination);
    // Source replaces what is there: drawn with blending off and every channel written, which a
    // software rasteriser does without reading the target (opaque pictures at full opacity).
    static constexpr BlendMode replace() { return {GL_ONE, GL_ZERO}; }
};

class QuadBatch {
  public:
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kTexCoord = 1;
    static constexpr GLuint kColor = 2;
    // Quads per draw call; 16-bit indices allow up to 16384.
    static constexpr std::size_t kMaxQuads = 4096;

    QuadBatch() = default;
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool init();
    void release();

    // Corners in the order bottom-left, bottom-right, top-left, top-right.
    void add(GLuint texture, const BlendMode& blend, const QuadVertex (&corners)[4]);
    // Uploads what was added and draws it (also done by add when kMaxQuads are waiting).
    void flush();
    // Forget the GL state the batch set: other code may have changed it since.
    void beginFrame() { glBlendKnown_ = false; }

    // Since the last resetStats.
    int drawCalls() const { return drawCalls_; }
    int quads() const { return quadsDrawn_; }
    void resetStats() {
        drawCalls_ = 0;
        quadsDrawn_ = 0;
    }

  private:
    // Quads [first, first + count) of the frame's vertices with one texture and blend mode.
    struct Draw {
        GLuint texture = 0;
        BlendMode blend;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    std::vector<QuadVertex> vertices_;
    std::vector<Draw> draws_;
    BlendMode glBlend_;
    bool glBlendKnown_ = false;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    int drawCalls_ = 0;
    int quadsDrawn_ = 0;
};

}  // namespace easel

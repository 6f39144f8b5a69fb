/*
 * Queues quads as vertices plus a list of runs that share a texture and blend mode, then uploads
 * and draws them together. An index buffer built once at init serves every flush, so adding a quad
 * costs four vertices and at most one new run. Runs are drawn in the order they were added, which
 * keeps overlapping pictures stacked correctly. The blend state last set is remembered across
 * flushes, so beginFrame has to be called once other code may have changed it.
 */
#include "engine/render/QuadBatch.h"

#include <cstddef>

#include "engine/render/GlCheck.h"

namespace easel {
namespace {

bool isBlendFactor(int factor) {
    switch (factor) {
        case GL_ZERO:
        case GL_ONE:
        case GL_SRC_COLOR:
        case GL_ONE_MINUS_SRC_COLOR:
        case GL_DST_COLOR:
        case GL_ONE_MINUS_DST_COLOR:
        case GL_SRC_ALPHA:
        case GL_ONE_MINUS_SRC_ALPHA:
        case GL_DST_ALPHA:
        case GL_ONE_MINUS_DST_ALPHA:
        case GL_SRC_ALPHA_SATURATE:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The pair is judged as a whole: with one bad factor, as in (GL_ONE, 5), the good one is dropped
// too and the default pair is used.
BlendMode BlendMode::fromFile(int source, int destination) {
    // Saturate is only valid as a source factor.
    if (!isBlendFactor(source) || !isBlendFactor(destination) || destination == GL_SRC_ALPHA_SATURATE)
        return {};
    return {static_cast<GLenum>(source), static_cast<GLenum>(destination)};
}

bool QuadBatch::init() {
    // Frees the buffers of an earlier init first, so calling this twice does not leak them.
    release();
    std::vector<GLushort> indices(kMaxQuads * 6);
    for (std::size_t quad = 0; quad < kMaxQuads; ++quad) {
        // The last quad starts at 4095 * 4 = 16380 and ends at index 16383, well inside 16 bits.
        const auto base = static_cast<GLushort>(quad * 4);
        // Two triangles, 0-1-2 and 2-1-3, share the diagonal from bottom-right to top-left. Both
        // wind the same way for corners given in the order add asks for.
        const GLushort pattern[6] = {base,
                                     static_cast<GLushort>(base + 1),
                                     static_cast<GLushort>(base + 2),
                                     static_cast<GLushort>(base + 2),
                                     static_cast<GLushort>(base + 1),
                                     static_cast<GLushort>(base + 3)};
        for (int i = 0; i < 6; ++i) indices[quad * 6 + static_cast<std::size_t>(i)] = pattern[i];
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    vertices_.reserve(1024);
    gl::check("quad batch init");
    return vertexBuffer_ != 0 && indexBuffer_ != 0;
}

// Quads still waiting are dropped, not drawn. The remembered blend state goes too, because a new
// context starts with its own.
void QuadBatch::release() {
    if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
    vertexBuffer_ = 0;
    indexBuffer_ = 0;
    vertices_.clear();
    draws_.clear();
    glBlendKnown_ = false;
}

void QuadBatch::add(GLuint texture, const BlendMode& blend, const QuadVertex (&corners)[4]) {
    // Flushing before the quad index is worked out matters: after it, the new quad is number 0 and
    // opens a fresh run.
    if (vertices_.size() >= kMaxQuads * 4) flush();
    const std::size_t quad = vertices_.size() / 4;
    // Only the last run is compared, never an earlier one: joining an older run would draw this
    // quad beneath those added in between.
    if (draws_.empty() || draws_.back().texture != texture || !(draws_.back().blend == blend))
        draws_.push_back(Draw{texture, blend, quad, 0});
    ++draws_.back().count;
    vertices_.insert(vertices_.end(), corners, corners + 4);
}

void QuadBatch::flush() {
    // Without a vertex buffer the waiting quads are thrown away, so they cannot pile up while the
    // batch is not initialised.
    if (vertices_.empty() || vertexBuffer_ == 0) {
        vertices_.clear();
        draws_.clear();
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColor);
    // The pointer calls record whichever GL_ARRAY_BUFFER is bound, so the bind above must come
    // first; the offsets are then bytes into that buffer.
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, r)));
    // Tracked within one flush only, since texture uploads between flushes bind other textures.
    GLuint boundTexture = 0;
    bool textureKnown = false;
    // A run with first 10 and count 3 draws 18 indices starting at byte 10 * 6 * 2 = 120.
    for (const Draw& draw : draws_) {
        if (!textureKnown || draw.texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, draw.texture);
            boundTexture = draw.texture;
            textureKnown = true;
        }
        if (!glBlendKnown_ || !(draw.blend == glBlend_)) {
            const bool replace = draw.blend == BlendMode::replace();
            if (replace) {
                glDisable(GL_BLEND);
            } else {
                glEnable(GL_BLEND);
                glBlendFunc(draw.blend.source, draw.blend.destination);
            }
            // Blended pictures keep the screen's alpha; a replacing one writes 1 there (it is opaque).
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, replace ? GL_TRUE : GL_FALSE);
            glBlend_ = draw.blend;
            glBlendKnown_ = true;
        }
        // The index buffer counts every quad from the start, so a draw is a window into it.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.count * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(draw.first * 6 * sizeof(GLushort)));
        ++drawCalls_;
        quadsDrawn_ += static_cast<int>(draw.count);
    }
    gl::check("quad batch draw");
    vertices_.clear();
    draws_.clear();
}

}  // namespace easel

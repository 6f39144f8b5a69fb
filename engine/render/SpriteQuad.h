#pragma once
// The one quad a sprite shows, as the renderer draws it: corners in world (design) units, texture
// coordinates of its shown rectangle (flips and a progress bar's cut applied) and its tint with the
// cascaded opacity. Shared with tools that draw the same list another way (the peer benchmark).

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/QuadBatch.h"

namespace easel {

class Sprite;

QuadVertex quadVertex(const Vec2& position, float u, float v, const Color4B& color);
// Corners bottom-left, bottom-right, top-left, top-right. False when the sprite shows nothing (no
// picture, no size, fully transparent, an empty bar); the corners are then untouched.
bool spriteQuad(const Sprite& sprite, QuadVertex (&corners)[4]);

// Texture coordinates of the part of a picture worth drawing (u left to right, v top to bottom).
struct TexelBox {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};
// Shrinks a quad from spriteQuad to the part whose texture coordinates lie in `box`, keeping every
// drawn pixel where it was; false when no part does.
bool clipQuadToTexels(QuadVertex (&corners)[4], const TexelBox& box);

}  // namespace easel

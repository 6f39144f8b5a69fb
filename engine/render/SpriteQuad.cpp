/*
 * Works out a sprite's four corners in world units with their texture coordinates, and can cut
 * them down to a box of texels. spriteQuad fills the array; clipQuadToTexels takes it, has
 * edgeFractions turn the box into fractions of the bottom and left edges, and interpolates new
 * corners with between. Both rely on the same corner order, and both leave the array untouched
 * when they return false.
 */
#include "engine/render/SpriteQuad.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

namespace easel {

QuadVertex quadVertex(const Vec2& position, float u, float v, const Color4B& color) {
    QuadVertex out;
    out.x = position.x;
    out.y = position.y;
    out.u = u;
    out.v = v;
    out.r = color.r;
    out.g = color.g;
    out.b = color.b;
    out.a = color.a;
    return out;
}

bool spriteQuad(const Sprite& sprite, QuadVertex (&corners)[4]) {
    const Texture* texture = sprite.getTexture();
    const Size& size = sprite.getContentSize();
    if (texture == nullptr || size.width <= 0.0f || size.height <= 0.0f) return false;
    float shown = 1.0f;
    if (const auto* bar = dynamic_cast<const ProgressBar*>(&sprite))
        shown = std::clamp(bar->shownFraction(), 0.0f, 1.0f);
    const std::uint8_t opacity = sprite.getDisplayedOpacity();
    if (shown <= 0.0f || opacity == 0) return false;
    const float textureWidth = static_cast<float>(texture->width());
    const float textureHeight = static_cast<float>(texture->height());
    if (textureWidth <= 0.0f || textureHeight <= 0.0f) return false;

    const Color3B tint = sprite.getDisplayedColor();
    const Color4B color{tint.r, tint.g, tint.b, opacity};
    const AffineTransform& toWorld = sprite.getNodeToWorldTransform();
    // The width is cut by the same fraction as the texture below, so a half-full bar shows half
    // its picture instead of squeezing all of it.
    const float width = size.width * shown;
    // The shown rectangle is in image pixels with y down, and image rows are stored top first, so
    // v = 0 is the top edge: the rect maps straight onto texture coordinates.
    const Rect& pixels = sprite.getTextureRect();
    const float u0 = pixels.minX() / textureWidth;
    const float u1 = pixels.maxX() / textureWidth;
    // Pixels 64 to 192 of a 256 wide texture give u0 = 0.25 and u1 = 0.75; a bar half shown is cut
    // at 0.5.
    const float uCut = u0 + (u1 - u0) * shown;
    const float uLeft = sprite.isFlippedX() ? u1 : u0;
    // A flipped bar still fills from its left end but starts at u1: with those numbers it runs
    // from 0.75 down to 0.5.
    const float uRight = sprite.isFlippedX() ? u1 - (uCut - u0) : uCut;
    const float vTopEdge = pixels.minY() / textureHeight;
    const float vBottomEdge = pixels.maxY() / textureHeight;
    // Node space has y up while v grows downwards, so the bottom corners take the larger v unless
    // the sprite is flipped.
    const float vBottom = sprite.isFlippedY() ? vTopEdge : vBottomEdge;
    const float vTop = sprite.isFlippedY() ? vBottomEdge : vTopEdge;
    corners[0] = quadVertex(toWorld.apply(Vec2(0.0f, 0.0f)), uLeft, vBottom, color);
    corners[1] = quadVertex(toWorld.apply(Vec2(width, 0.0f)), uRight, vBottom, color);
    corners[2] = quadVertex(toWorld.apply(Vec2(0.0f, size.height)), uLeft, vTop, color);
    corners[3] = quadVertex(toWorld.apply(Vec2(width, size.height)), uRight, vTop, color);
    return true;
}

namespace {

// Where [low, high] falls along the edge that runs from `from` to `to`, as fractions of it, clamped.
bool edgeFractions(float from, float to, float low, float high, float& start, float& end) {
    // A constant coordinate would divide by zero. The edge is wholly in or out, and start and end
    // keep the values the caller gave them.
    if (to == from) return from >= low && from <= high;
    float a = (low - from) / (to - from);
    float b = (high - from) / (to - from);
    // A flipped edge runs backwards: from 0.75 to 0.25 with a box of 0.25 to 0.5 gives a = 1 and b
    // = 0.5, swapped to the range 0.5 to 1.
    if (a > b) std::swap(a, b);
    start = std::max(a, 0.0f);
    end = std::min(b, 1.0f);
    return start < end;
}

// s runs along the bottom edge and t up the left one. u depends on s alone and v on t alone, and
// the colour is copied from the first corner because spriteQuad gives all four the same.
QuadVertex between(const QuadVertex (&corners)[4], float s, float t) {
    const QuadVertex& origin = corners[0];
    const QuadVertex& across = corners[1];
    const QuadVertex& up = corners[2];
    QuadVertex out = origin;
    out.x = origin.x + s * (across.x - origin.x) + t * (up.x - origin.x);
    out.y = origin.y + s * (across.y - origin.y) + t * (up.y - origin.y);
    out.u = origin.u + s * (across.u - origin.u);
    out.v = origin.v + t * (up.v - origin.v);
    return out;
}

}  // namespace

bool clipQuadToTexels(QuadVertex (&corners)[4], const TexelBox& box) {
    float s0 = 0.0f, s1 = 1.0f, t0 = 0.0f, t1 = 1.0f;
    if (!edgeFractions(corners[0].u, corners[1].u, box.u0, box.u1, s0, s1)) return false;
    if (!edgeFractions(corners[0].v, corners[2].v, box.v0, box.v1, t0, t1)) return false;
    // Nothing to cut, so the corners keep their exact values instead of being recomputed with
    // rounding.
    if (s0 <= 0.0f && s1 >= 1.0f && t0 <= 0.0f && t1 >= 1.0f) return true;
    const QuadVertex(&whole)[4] = corners;
    // `whole` refers to the caller's array, so the new corners are built apart; writing them in
    // place would feed moved corners into the next ones.
    const QuadVertex clipped[4] = {between(whole, s0, t0), between(whole, s1, t0), between(whole, s0, t1),
                                   between(whole, s1, t1)};
    std::copy(std::begin(clipped), std::end(clipped), std::begin(corners));
    return true;
}

}  // namespace easel

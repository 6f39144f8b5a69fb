/*
 * Builds, composes and inverts 2D transforms held as six floats. Each operation returns a new
 * value and leaves its operands unchanged. Rectangles go through the point version of apply corner
 * by corner.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace easel {

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Clockwise on a y-up plane: (1, 0) turns towards (0, -1).
    return {cosine, -sine, sine, cosine, 0.0f, 0.0f};
}

Rect AffineTransform::apply(const Rect& r) const {
    // A rotation can make a different corner the extreme one, so all four are mapped: Rect(0, 0,
    // 2, 1) turned 90 degrees clockwise becomes about Rect(0, -2, 1, 2).
    const Vec2 corners[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                             apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::operator*(const AffineTransform& o) const {
    // The order matters: translation(10, 0) * scaling(2, 2) sends (1, 1) to (12, 2), the swapped
    // product sends it to (22, 2).
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

AffineTransform AffineTransform::inverted() const {
    const float determinant = a * d - b * c;
    // Only an exact zero counts as singular; a NaN or infinite determinant also gives identity.
    if (determinant == 0.0f || !std::isfinite(determinant)) return identity();
    const float inv = 1.0f / determinant;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

bool AffineTransform::equals(const AffineTransform& o, float tolerance) const {
    return std::fabs(a - o.a) <= tolerance && std::fabs(b - o.b) <= tolerance &&
           std::fabs(c - o.c) <= tolerance && std::fabs(d - o.d) <= tolerance &&
           std::fabs(tx - o.tx) <= tolerance && std::fabs(ty - o.ty) <= tolerance;
}

}  // namespace easel

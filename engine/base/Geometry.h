/*
 * Supplies points, sizes and rectangles with their arithmetic and hit tests. A Rect stores only
 * its corner and size; the far edges and midpoints are computed on each call, so changing the
 * origin moves them along. operator== compares floats exactly, while equals allows an absolute
 * tolerance for rounded results. Negative sizes are stored as given.
 */
#pragma once
// Plain value types of the 2D plane, in design units (y up).

#include <algorithm>
#include <cmath>

namespace easel {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Each axis is checked on its own, so points up to about 1.41 tolerances apart can still
    // match.
    bool equals(const Vec2& o, float tolerance = 1e-4f) const {
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }
    static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    // One side at or below zero is enough to make a size empty.
    constexpr bool empty() const { return width <= 0.0f || height <= 0.0f; }
};

// Axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

    // Edges count as inside, so a point on the border of a button hits it.
    constexpr bool containsPoint(const Vec2& p) const {
        // Neighbours share their border: (10, 5) is inside both Rect(0, 0, 10, 10) and Rect(10, 0,
        // 10, 10). A negative width or height puts the maximum below the minimum, so no point is
        // inside.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Touching edges count as intersecting.
    constexpr bool intersectsRect(const Rect& o) const {
        // Two rectangles are apart only if one ends before the other begins on some axis. With
        // edges meeting at x = 10, 10 < 10 is false, so they intersect.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    bool equals(const Rect& o, float tolerance = 1e-3f) const {
        // Far edges are not compared directly, so maxX may differ by up to about twice the
        // tolerance.
        return origin.equals(o.origin, tolerance) && std::fabs(size.width - o.size.width) <= tolerance &&
               std::fabs(size.height - o.size.height) <= tolerance;
    }
};

}  // namespace easel

/*
 * Holds colours either as bytes from 0 to 255 or as floats, and converts bytes to floats.
 */
#pragma once

#include <cstdint>

namespace easel {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    // Dividing by 255 rather than 256 makes a full byte exactly 1.0; 51 becomes about 0.2.
    static constexpr Color4F from(const Color4B& c) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
    // Color3B carries no alpha, so the caller passes it as a byte on the same scale.
    static constexpr Color4F from(const Color3B& c, std::uint8_t alpha) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha / 255.0f};
    }
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

}  // namespace easel

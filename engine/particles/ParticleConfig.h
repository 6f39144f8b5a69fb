#pragma once
// An emitter's settings as written in a particle-designer .plist (an XML property list with one <dict>).
// Parsing never fails on odd values: missing keys take the defaults below and non-finite or absurd numbers
// are clamped, each logged once per file. Only a file that is not a property list at all is refused.

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace easel {

enum class EmitterMode { Gravity = 0, Radial = 1 };

struct ParticleConfig {
    static constexpr int kMaxParticlesLimit = 10000;
    static constexpr int kGlOne = 1;
    static constexpr int kGlSrcAlpha = 0x0302;
    static constexpr int kGlOneMinusSrcAlpha = 0x0303;

    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 0;
    float duration = -1.0f;  // seconds; -1 = forever
    float lifespan = 0.0f;
    float lifespanVariance = 0.0f;
    float angle = 0.0f;  // degrees, counter-clockwise from +x
    float angleVariance = 0.0f;

    Color4F startColor;
    Color4F startColorVariance{0, 0, 0, 0};
    Color4F finishColor;
    Color4F finishColorVariance{0, 0, 0, 0};
    float startSize = 0.0f;
    float startSizeVariance = 0.0f;
    float finishSize = -1.0f;  // -1 = the start size
    float finishSizeVariance = 0.0f;
    float rotationStart = 0.0f;
    float rotationStartVariance = 0.0f;
    float rotationEnd = 0.0f;
    float rotationEndVariance = 0.0f;

    Vec2 sourcePosition;  // offset of new particles from the emitter
    Vec2 sourcePositionVariance;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0.0f;
    float speedVariance = 0.0f;
    float radialAcceleration = 0.0f;
    float radialAccelVariance = 0.0f;
    float tangentialAcceleration = 0.0f;
    float tangentialAccelVariance = 0.0f;

    // Radial mode: particles turn round the emitter while the radius goes from max to min.
    float maxRadius = 0.0f;
    float maxRadiusVariance = 0.0f;
    float minRadius = 0.0f;
    float minRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f;  // degrees
    float rotatePerSecondVariance = 0.0f;

    int blendSource = kGlSrcAlpha;  // GL blend factors as the file writes them
    int blendDestination = kGlOneMinusSrcAlpha;
    std::string textureFileName;  // as written; relative to the plist's folder or a search path

    // Particles per second that keep a full system full.
    float emissionRate() const {
        return lifespan > 0.0f ? static_cast<float>(maxParticles) / lifespan : 0.0f;
    }

    // sourceName only names the file in log lines.
    static std::optional<ParticleConfig> parse(std::string_view xml, std::string_view sourceName);
    // Read through easel::Files.
    static std::optional<ParticleConfig> load(std::string_view fileName);
};

}  // namespace easel

#pragma once
// A node that runs one particle emitter. Particles are born at the node's world position and keep the
// world position they were born at, so moving the node (the touch sparkle following a finger) leaves a
// trail. It emits from creation on and advances every frame while on stage.
//
// create() never returns nullptr: a missing or unreadable .plist is logged and gives an inactive system
// with no particles, so game code can place, start and stop it like any other.

#include <string>
#include <string_view>
#include <vector>

#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Node.h"

namespace easel {

class ParticleSystem : public Node {
  public:
    static ParticleSystem* create(std::string_view plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config, std::string textureName);
    bool init() override;
    bool init(const ParticleConfig& config, std::string textureName);

    // Emitting again from now on (the duration counts from here); living particles stay.
    void start();
    // No new particles; the living ones finish.
    void stop();
    // Drops every particle and starts emitting from the beginning.
    void reset();
    bool isActive() const { return emitter_.isActive(); }
    // Particles alive, in world units.
    const std::vector<Particle>& getParticles() const { return emitter_.particles(); }
    int getParticleCount() const { return emitter_.particleCount(); }
    const ParticleConfig& getConfig() const { return emitter_.config(); }

    // The picture for every particle, as found through Files ("" when the file names none or it is
    // missing); the renderer draws each particle centred, `size` units wide, with these GL blend factors.
    const std::string& getTextureName() const { return textureName_; }
    int getBlendSource() const { return emitter_.config().blendSource; }
    int getBlendDestination() const { return emitter_.config().blendDestination; }
    // The .plist it came from ("" when built from a config).
    const std::string& getFileName() const { return fileName_; }

    void update(float dt) override;
    void onEnter() override;

  private:
    ParticleEmitter emitter_{ParticleConfig{}};
    std::string textureName_;
    std::string fileName_;
};

}  // namespace easel

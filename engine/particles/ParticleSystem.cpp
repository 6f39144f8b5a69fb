#include "engine/particles/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace easel {
namespace {

// Particle files name their texture beside themselves ("particles/tinyExp.plist" -> "tinyExp.png" means
// "particles/tinyExp.png"); fall back to the search paths.
std::string findTexture(std::string_view plistFile, const std::string& texture) {
    if (texture.empty()) return "";
    const Files& files = Files::instance();
    const std::size_t slash = plistFile.rfind('/');
    if (slash != std::string_view::npos) {
        const std::string beside = std::string(plistFile.substr(0, slash + 1)) + texture;
        if (files.exists(beside)) return beside;
    }
    if (files.exists(texture)) return texture;
    Log::warning("Particle file \"%.*s\": texture \"%s\" not found", static_cast<int>(plistFile.size()),
                 plistFile.data(), texture.c_str());
    return "";
}

}  // namespace

ParticleSystem* ParticleSystem::create(std::string_view plistFile) {
    std::optional<ParticleConfig> config = ParticleConfig::load(plistFile);
    ParticleSystem* system = nullptr;
    if (config) {
        system = createWithConfig(*config, findTexture(plistFile, config->textureFileName));
    } else {
        system = makeAutoreleased<ParticleSystem>();
        if (system != nullptr) system->stop();
    }
    if (system != nullptr) system->fileName_ = std::string(plistFile);
    return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, std::string textureName) {
    return makeAutoreleased<ParticleSystem>(config, std::move(textureName));
}

bool ParticleSystem::init() { return init(ParticleConfig{}, ""); }

bool ParticleSystem::init(const ParticleConfig& config, std::string textureName) {
    if (!Node::init()) return false;
    emitter_ = ParticleEmitter(config);
    textureName_ = std::move(textureName);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Here rather than in init: a cleanup on an earlier removal drops the updater.
    scheduleUpdate();
    // Particles born on the first frame appear where the node is, not at the world origin.
    emitter_.setEmitterPosition(convertToWorldSpaceAR(Vec2()));
}

void ParticleSystem::start() { emitter_.start(); }
void ParticleSystem::stop() { emitter_.stop(); }
void ParticleSystem::reset() {
    emitter_.reset();
    emitter_.setEmitterPosition(convertToWorldSpaceAR(Vec2()));
}

void ParticleSystem::update(float dt) {
    emitter_.setEmitterPosition(convertToWorldSpaceAR(Vec2()));
    emitter_.update(dt);
}

}  // namespace easel

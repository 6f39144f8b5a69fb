// Fuzz target: particle .plist text through the parser and a few seconds of the simulation.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Bad inputs are logged by design; millions of them would bury the fuzzer's own report.
    easel::Log::setEchoLevel(easel::LogLevel::Silent);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto config = easel::ParticleConfig::parse(text, "fuzz.plist");
    if (!config) return 0;
    easel::ParticleEmitter emitter(*config);
    emitter.setEmitterPosition({480, 320});
    for (int step = 0; step < 30; ++step) emitter.update(0.1f);
    emitter.stop();
    emitter.update(1.0f);
    emitter.reset();
    emitter.update(0.5f);
    return 0;
}

/*
 * Passes the game's sound requests to one replaceable backend after resolving file names and
 * limiting the numbers. Names go through locate first; an empty path ends the request there, and
 * play requests also tell the backend about the missing file. Outside setBackend there is always a
 * backend installed, a NullBackend if nothing else, so the calls use backend_ without a null
 * check.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/NullBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace easel {
namespace {

// A finite value clamped to [low, high], or fallback for NaN and infinities.
float sane(float value, float low, float high, float fallback) {
    // The finite test has to come first, because std::clamp would hand a NaN straight back.
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

// The file as the backend needs it; empty path when no search folder has it.
SoundFile locate(std::string_view name) { return {std::string(name), Files::instance().fullPath(name)}; }

}  // namespace

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() : backend_(std::make_unique<NullBackend>()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend goes first: two SDL_mixer backends must never be open at once.
    backend_.reset();
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
    // Only the remembered value is reset; nothing is sent to the new backend.
    musicVolume_ = 1.0f;
}

void Audio::playBackgroundMusic(std::string_view path, bool loop) {
    SoundFile file = locate(path);
    if (file.path.empty()) {
        Log::warning("audio: music file not found: %s", file.name.c_str());
        backend_->fileMissing(SoundKind::Music, file.name);
        return;
    }
    backend_->playMusic(file, loop);
}

void Audio::stopBackgroundMusic() { backend_->stopMusic(); }

void Audio::setBackgroundMusicVolume(float volume) {
    // Infinities pass this test and are clamped to 0 or 1 below; only NaN would survive the clamp.
    if (std::isnan(volume)) {
        Log::warning("audio: music volume is not a number; keeping %.2f", musicVolume_);
        return;
    }
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMusicVolume(musicVolume_);
}

unsigned Audio::playEffect(std::string_view path, bool loop, float pitch, float pan, float gain) {
    SoundFile file = locate(path);
    if (file.path.empty()) {
        Log::warning("audio: effect file not found: %s", file.name.c_str());
        backend_->fileMissing(SoundKind::Effect, file.name);
        return 0;
    }
    EffectParams params;
    params.loop = loop;
    // Bad numbers fall back to neutral playback instead of failing the call: a pan of 3 becomes 1,
    // while a NaN pan becomes 0. The lower pitch limit keeps it above zero.
    params.pitch = sane(pitch, 0.01f, 100.0f, 1.0f);
    params.pan = sane(pan, -1.0f, 1.0f, 0.0f);
    params.gain = sane(gain, 0.0f, 1.0f, 1.0f);
    return backend_->playEffect(file, params);
}

void Audio::stopEffect(unsigned id) {
    // 0 is what playEffect returns when nothing played, so callers can pass its result on
    // unchecked.
    if (id != 0) backend_->stopEffect(id);
}

void Audio::stopAllEffects() { backend_->stopAllEffects(); }

void Audio::preloadEffect(std::string_view path) {
    SoundFile file = locate(path);
    if (file.path.empty()) {
        Log::warning("audio: effect file not found: %s", file.name.c_str());
        // Unlike the play calls, a failed preload is not reported through fileMissing.
        return;
    }
    backend_->preloadEffect(file);
}

}  // namespace easel

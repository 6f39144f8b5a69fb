#pragma once
// What the Audio facade drives: one background-music channel and any number of effects. Backends see
// only files that exist; the facade resolves names through Files and reports missing ones separately.
// All calls come from the main thread.

#include <string>

namespace easel {

// A sound as the game named it ("sounds/selection.mp3") and the full path Files found for it.
struct SoundFile {
    std::string name;
    std::string path;
};

struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;  // 1 = as recorded; backends without pitch control ignore it
    float pan = 0.0f;    // -1 left .. 1 right
    float gain = 1.0f;   // 0..1, independent of the music volume
};

enum class SoundKind { Music, Effect };

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // "sdl-mixer", "null" or "recording", for log lines and host checks.
    virtual const char* name() const = 0;

    // Replaces the current music. loop = true repeats forever.
    virtual void playMusic(const SoundFile& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    // 0..1, already clamped by the facade. Applies to the music only, never to effects.
    virtual void setMusicVolume(float volume) = 0;
    // True while music runs, even at volume 0.
    virtual bool isMusicPlaying() const = 0;

    // An id > 0 that stopEffect accepts, or 0 when nothing could be played.
    virtual unsigned playEffect(const SoundFile& file, const EffectParams& params) = 0;
    // Unknown or finished ids are ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const SoundFile& file) = 0;

    // The game asked for a file that no search folder has; the facade has logged it and plays nothing.
    virtual void fileMissing(SoundKind /*kind*/, const std::string& /*name*/) {}
};

}  // namespace easel

#pragma once
// The game's audio engine: one looping background-music channel with a volume, any number of effects.
// A single instance on the main thread. Names are looked up through Files' search paths; a missing
// file is logged with its name, plays nothing and changes nothing (the current music keeps playing).
// Effects never follow the music volume.

#include <memory>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace easel {

class Audio {
  public:
    static Audio& instance();

    // Takes ownership; nullptr installs a NullBackend. The music volume starts again at 1.0, as a
    // fresh backend does. Hosts call setBackend(nullptr) before shutting SDL down.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Valid until the next setBackend.
    AudioBackend& backend() { return *backend_; }

    void playBackgroundMusic(std::string_view path, bool loop = false);
    void stopBackgroundMusic();
    // Clamped to 0..1; a non-number is logged and ignored.
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return musicVolume_; }
    bool isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

    // Returns an id for stopEffect, or 0 when nothing plays (missing file, no free channel).
    unsigned playEffect(std::string_view path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    // Decodes an effect ahead of its first use so that it starts without delay.
    void preloadEffect(std::string_view path);

  private:
    Audio();

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
};

}  // namespace easel

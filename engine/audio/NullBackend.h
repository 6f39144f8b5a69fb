#pragma once
// Accepts every call and plays nothing: the fallback when no audio device opens, and the default
// before a host installs a backend. Keeps just enough state that callers cannot tell.

#include "engine/audio/AudioBackend.h"

namespace easel {

class NullBackend final : public AudioBackend {
  public:
    const char* name() const override { return "null"; }
    void playMusic(const SoundFile&, bool) override { musicPlaying_ = true; }
    void stopMusic() override { musicPlaying_ = false; }
    void setMusicVolume(float) override {}
    bool isMusicPlaying() const override { return musicPlaying_; }
    unsigned playEffect(const SoundFile&, const EffectParams&) override { return ++lastEffectId_; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void preloadEffect(const SoundFile&) override {}

  private:
    bool musicPlaying_ = false;
    unsigned lastEffectId_ = 0;
};

}  // namespace easel

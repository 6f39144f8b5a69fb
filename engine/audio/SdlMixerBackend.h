#pragma once
// Real sound through SDL2_mixer: mp3 music on the music channel, effects as decoded chunks on mixing
// channels, each chunk decoded once and kept until the backend closes. SDL_mixer's state is global, so
// at most one of these is open at a time.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace easel {

class SdlMixerBackend final : public AudioBackend {
  public:
    struct Options {
        int frequency = 44100;
        int channels = 32;  // effects that can sound at once; the oldest gives way when all are busy
        int chunkSize = 1024;
        // Set as SDL_AUDIODRIVER only when the environment has none, so the user's choice wins.
        std::string driver;
    };

    // The SDL_mixer backend, or a NullBackend after one log line when no audio device opens (no sound
    // card, headless CI) or another SdlMixerBackend is open. Never blocks waiting for a device.
    static std::unique_ptr<AudioBackend> create(const Options& options);
    static std::unique_ptr<AudioBackend> create() { return create(Options{}); }

    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* name() const override { return "sdl-mixer"; }
    void playMusic(const SoundFile& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;
    unsigned playEffect(const SoundFile& file, const EffectParams& params) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const SoundFile& file) override;

  private:
    SdlMixerBackend() = default;
    bool open(const Options& options);
    // The cached chunk, decoding it on first use; null (logged once) when it does not decode.
    Mix_Chunk* chunk(const SoundFile& file);
    void freeMusic();

    bool subsystemUp_ = false;
    bool deviceOpen_ = false;
    int mixInitFlags_ = 0;
    Mix_Music* music_ = nullptr;
    float musicVolume_ = 1.0f;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    // Which effect id each channel is playing, so a stale id never stops a newer sound.
    std::vector<unsigned> channelIds_;
    unsigned lastEffectId_ = 0;
    bool pitchWarned_ = false;
};

}  // namespace easel

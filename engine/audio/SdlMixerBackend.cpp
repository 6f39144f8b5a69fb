/*
 * Plays music and effects through SDL_mixer and keeps track of which effect id occupies which
 * channel. open brings up the audio subsystem, the decoders and the device in that order, noting
 * each success in a member so that the destructor undoes just those steps. Effects are decoded
 * into a cache by chunk, then given a channel and a fresh id in playEffect. Music uses its own
 * single track, which is loaded on each playMusic and freed on stop or replacement.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/NullBackend.h"
#include "engine/base/Log.h"

namespace easel {
namespace {

// Set once a device is open and cleared by the destructor of the backend that opened it.
bool anotherOpen = false;

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 becomes 64.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<AudioBackend> SdlMixerBackend::create(const Options& options) {
    if (anotherOpen) {
        Log::error("audio: an SDL_mixer backend is already open; using silent audio");
        return std::make_unique<NullBackend>();
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    // On failure the half-opened backend is destroyed here, and its destructor releases whatever
    // had already come up.
    if (!backend->open(options)) return std::make_unique<NullBackend>();
    return backend;
}

bool SdlMixerBackend::open(const Options& options) {
    // The last argument 0 keeps an existing value. This has to precede SDL_InitSubSystem, which
    // reads the variable to choose a driver.
    if (!options.driver.empty()) setenv("SDL_AUDIODRIVER", options.driver.c_str(), 0);

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning("audio: no audio device (%s); using silent audio", SDL_GetError());
        return false;
    }
    subsystemUp_ = true;
    mixInitFlags_ = Mix_Init(MIX_INIT_MP3);
    // A missing mp3 decoder is not fatal: opening goes on, and other formats can still play.
    if ((mixInitFlags_ & MIX_INIT_MP3) == 0)
        Log::warning("audio: SDL_mixer has no mp3 decoder (%s)", Mix_GetError());

    const int channels = options.channels > 0 ? options.channels : 32;
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.chunkSize) != 0) {
        Log::warning("audio: cannot open the audio device (%s); using silent audio", Mix_GetError());
        return false;
    }
    deviceOpen_ = true;
    anotherOpen = true;
    // Sized by the number of channels actually allocated, so a channel number is a valid index
    // here.
    channelIds_.assign(static_cast<size_t>(Mix_AllocateChannels(channels)), 0);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    Log::info("audio: SDL_mixer on driver %s, %zu channels", SDL_GetCurrentAudioDriver(), channelIds_.size());
    return true;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (deviceOpen_) {
        // Playback stops before anything is freed, since the mixer reads chunk memory while a
        // channel plays. Music and chunks are then freed while the device is still open.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    freeMusic();
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    chunks_.clear();
    if (deviceOpen_) {
        Mix_CloseAudio();
        anotherOpen = false;
    }
    if (mixInitFlags_ != 0) Mix_Quit();
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::freeMusic() {
    if (!music_) return;
    Mix_FreeMusic(music_);  // halts it first if it is playing
    music_ = nullptr;
}

void SdlMixerBackend::playMusic(const SoundFile& file, bool loop) {
    // The old track ends before the new one is loaded, so a file that cannot be decoded leaves
    // silence.
    Mix_HaltMusic();
    freeMusic();
    music_ = Mix_LoadMUS(file.path.c_str());
    if (!music_) {
        Log::warning("audio: cannot decode music %s: %s", file.name.c_str(), Mix_GetError());
        return;
    }
    // For music the number counts plays, so 1 means once; in Mix_PlayChannel below it counts
    // repeats, so once is 0. -1 loops forever in both.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        Log::warning("audio: cannot play music %s: %s", file.name.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void SdlMixerBackend::stopMusic() {
    Mix_HaltMusic();
    freeMusic();
}

void SdlMixerBackend::setMusicVolume(float volume) {
    // Remembered so that playMusic can apply it to later tracks.
    musicVolume_ = volume;
    Mix_VolumeMusic(mixerVolume(volume));
}

// A track that has run out stays loaded, so the pointer alone does not tell whether it is playing.
bool SdlMixerBackend::isMusicPlaying() const { return music_ != nullptr && Mix_PlayingMusic() != 0; }

Mix_Chunk* SdlMixerBackend::chunk(const SoundFile& file) {
    // Keyed by full path, so two names that resolve to the same path share one chunk.
    if (auto found = chunks_.find(file.path); found != chunks_.end()) return found->second;
    Mix_Chunk* decoded = Mix_LoadWAV(file.path.c_str());
    if (!decoded) Log::warning("audio: cannot decode effect %s: %s", file.name.c_str(), Mix_GetError());
    // A file that fails stays cached as null so it is not decoded and logged on every tap.
    chunks_.emplace(file.path, decoded);
    return decoded;
}

unsigned SdlMixerBackend::playEffect(const SoundFile& file, const EffectParams& params) {
    Mix_Chunk* sound = chunk(file);
    if (!sound) return 0;
    if (params.pitch != 1.0f && !pitchWarned_) {
        Log::info("audio: SDL_mixer cannot change pitch; effects play as recorded");
        pitchWarned_ = true;
    }

    // Looks for a free channel first; when all are busy, the effect that has played longest is cut
    // off to make room.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        channel = Mix_GroupOldest(-1);
        if (channel >= 0) Mix_HaltChannel(channel);
    }
    if (channel < 0 || static_cast<size_t>(channel) >= channelIds_.size()) return 0;

    // Volume and panning before the start, so the first samples already sound right.
    Mix_Volume(channel, mixerVolume(params.gain));
    const float pan = params.pan;
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, and pan -1 gives
    // left 255 and right 0. It is set for centred sounds too, because channels are reused.
    const auto left = static_cast<Uint8>(std::lround(pan > 0 ? 255 * (1 - pan) : 255));
    const auto right = static_cast<Uint8>(std::lround(pan < 0 ? 255 * (1 + pan) : 255));
    Mix_SetPanning(channel, left, right);

    if (Mix_PlayChannel(channel, sound, params.loop ? -1 : 0) < 0) {
        Log::warning("audio: cannot play effect %s: %s", file.name.c_str(), Mix_GetError());
        return 0;
    }
    if (++lastEffectId_ == 0) ++lastEffectId_;  // 0 means "nothing", even after wrapping
    // Overwriting the slot makes the id of the channel's previous effect unknown, so a late
    // stopEffect for it finds nothing.
    channelIds_[static_cast<size_t>(channel)] = lastEffectId_;
    return lastEffectId_;
}

// Expects a nonzero id, since 0 marks a channel without one. An effect that has ended keeps its
// slot until the channel is reused, and halting that idle channel has no effect.
void SdlMixerBackend::stopEffect(unsigned id) {
    for (size_t channel = 0; channel < channelIds_.size(); ++channel) {
        if (channelIds_[channel] != id) continue;
        channelIds_[channel] = 0;
        Mix_HaltChannel(static_cast<int>(channel));
        return;
    }
}

void SdlMixerBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    // Clears the ids but keeps the length, which must go on matching the channel count.
    channelIds_.assign(channelIds_.size(), 0);
}

// Only the cache entry matters here; a later playEffect finds it under the same path.
void SdlMixerBackend::preloadEffect(const SoundFile& file) { chunk(file); }

}  // namespace easel

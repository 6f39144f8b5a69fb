#pragma once
// The game's sound, mixed after the fact from the recorded audio calls (RecordingBackend) and the
// real sound files: one music channel (looping or not, under the music volume) and any number of
// effects at their gain, as the live backend would play them. Calls go in as they are recorded, in
// time order; the mix is rendered up to a time, so it can run alongside the picture of a play-through
// and never needs the whole recording at once.
//
// Pitch and pan are not applied (the game uses neither). A file that cannot be found or decoded stays
// silent and is noted once in problems(); the mix logs nothing itself, so it may run on a worker.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingBackend.h"
#include "engine/video/SoundDecoder.h"

namespace easel {

class OfflineMix {
  public:
    static constexpr int kSampleRate = 48000;
    // The full path of a sound as the game named it; "" when no folder has it.
    using Resolver = std::function<std::string(const std::string& name)>;

    explicit OfflineMix(Resolver resolver);

    // Calls must come in time order; a call earlier than what was already rendered takes effect at
    // the end of the rendered part (it cannot change the past).
    void add(const AudioCallRecord& call);
    // Appends interleaved stereo samples from where the last render ended up to `seconds`.
    void renderUntil(double seconds, std::vector<float>& out);
    std::int64_t framesRendered() const { return rendered_; }
    // One line per sound that stays silent, and why.
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        std::size_t position = 0;  // in sample frames
        float gain = 1.0f;
        bool loop = false;
        unsigned id = 0;
    };

    std::shared_ptr<const SoundClip> clip(const std::string& name);
    void apply(const AudioCallRecord& call);
    void mix(std::int64_t frames, std::vector<float>& out);
    static bool mixVoice(Voice& voice, float gain, float* out, std::int64_t frames);

    Resolver resolver_;
    std::map<std::string, std::shared_ptr<const SoundClip>> clips_;  // null: could not be decoded
    std::vector<AudioCallRecord> pending_;
    bool hasMusic_ = false;
    Voice music_;
    float musicVolume_ = 1.0f;
    std::vector<Voice> effects_;
    std::int64_t rendered_ = 0;  // sample frames
    std::vector<std::string> problems_;
};

}  // namespace easel

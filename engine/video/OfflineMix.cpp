/*
 * Replays recorded audio calls into interleaved stereo samples. add queues a call; renderUntil
 * mixes up to each queued call's time, applies it to the voices and carries on, so a call takes
 * effect on its own sample frame and not at the edge of a block. rendered_ is the clock this is
 * measured against, and voices keep their positions between renders.
 */
#include "engine/video/OfflineMix.h"

#include <algorithm>
#include <cmath>

namespace easel {
namespace {

// Times before zero count as the start; 1/30 s is 1600 frames.
std::int64_t toFrames(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::int64_t>(std::llround(seconds * OfflineMix::kSampleRate));
}

}  // namespace

OfflineMix::OfflineMix(Resolver resolver) : resolver_(std::move(resolver)) {}

std::shared_ptr<const SoundClip> OfflineMix::clip(const std::string& name) {
    if (const auto found = clips_.find(name); found != clips_.end()) return found->second;
    std::shared_ptr<const SoundClip> decoded;
    const std::string path = resolver_ ? resolver_(name) : std::string();
    if (path.empty()) {
        problems_.push_back(name + " is in no search folder");
    } else {
        std::string error;
        if (std::optional<SoundClip> clip = decodeSoundFile(path, kSampleRate, error))
            decoded = std::make_shared<const SoundClip>(std::move(*clip));
        else
            problems_.push_back("cannot decode " + path + " (" + error + ")");
    }
    // Failures are cached as null too, so each name is looked up, decoded and reported once.
    clips_.emplace(name, decoded);
    return decoded;
}

void OfflineMix::add(const AudioCallRecord& call) {
    if (!call.missing) pending_.push_back(call);
}

void OfflineMix::apply(const AudioCallRecord& call) {
    if (call.call == "music") {
        // Cleared first, so a music file that cannot be decoded still ends the previous music.
        hasMusic_ = false;
        if (std::shared_ptr<const SoundClip> sound = clip(call.file)) {
            music_ = Voice{sound, 0, 1.0f, call.loop.value_or(false), 0};
            hasMusic_ = true;
        }
    } else if (call.call == "stop-music") {
        hasMusic_ = false;
    } else if (call.call == "volume") {
        // Kept apart from the music voice, so a change reaches music already playing and outlasts
        // a change of track.
        musicVolume_ = std::clamp(call.volume.value_or(1.0f), 0.0f, 1.0f);
    } else if (call.call == "effect") {
        if (std::shared_ptr<const SoundClip> sound = clip(call.file))
            effects_.push_back(Voice{sound, 0, std::clamp(call.volume.value_or(1.0f), 0.0f, 1.0f),
                                     call.loop.value_or(false), call.id});
    } else if (call.call == "stop-effect") {
        std::erase_if(effects_, [&call](const Voice& voice) { return voice.id == call.id; });
    } else if (call.call == "stop-all") {
        effects_.clear();
    }
}

// Adds the voice on top of what out holds and returns whether it has more to play. A one-shot that
// ends exactly with the block is dropped at once; a loop in that place is kept and wraps at the
// next frame. An empty clip ends even when looped, as there is no sample to read.
bool OfflineMix::mixVoice(Voice& voice, float gain, float* out, std::int64_t frames) {
    const std::size_t length = voice.clip->frames();
    const float* samples = voice.clip->samples.data();
    for (std::int64_t i = 0; i < frames; ++i) {
        if (voice.position >= length) {
            if (!voice.loop || length == 0) return false;
            voice.position = 0;
        }
        out[2 * i] += samples[2 * voice.position] * gain;
        out[2 * i + 1] += samples[2 * voice.position + 1] * gain;
        ++voice.position;
    }
    return voice.position < length || voice.loop;
}

void OfflineMix::mix(std::int64_t frames, std::vector<float>& out) {
    if (frames <= 0) return;
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(frames) * 2, 0.0f);
    float* target = out.data() + start;
    if (hasMusic_) hasMusic_ = mixVoice(music_, musicVolume_, target, frames);
    std::erase_if(effects_, [&](Voice& voice) { return !mixVoice(voice, voice.gain, target, frames); });
    // Loud moments clip as a device would, instead of wrapping round.
    for (std::size_t i = start; i < out.size(); ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    rendered_ += frames;
}

void OfflineMix::renderUntil(double seconds, std::vector<float>& out) {
    std::size_t next = 0;
    for (; next < pending_.size(); ++next) {
        const AudioCallRecord& call = pending_[next];
        if (toFrames(call.t) > toFrames(seconds)) break;
        // For a late call the difference is negative and mix adds nothing.
        mix(toFrames(call.t) - rendered_, out);
        apply(call);
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(next));
    mix(toFrames(seconds) - rendered_, out);
}

}  // namespace easel

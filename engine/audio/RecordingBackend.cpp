/*
 * Writes audio calls into a bounded list and then forwards them to an inner backend if there is
 * one. Without an inner backend it makes up effect ids and tracks the music state itself. The list
 * and the dropped count together give each call a running number, which callsSince uses to let
 * readers continue where they stopped.
 */
#include "engine/audio/RecordingBackend.h"

#include <algorithm>

#include "engine/base/RecordLimit.h"

namespace easel {

RecordingBackend::RecordingBackend(std::unique_ptr<AudioBackend> inner) : inner_(std::move(inner)) {}

void RecordingBackend::setClock(Clock clock) { clock_ = std::move(clock); }

// Fills the common fields and returns the stored entry for the caller to complete. The reference
// is good only until the list changes again, so use it at once.
AudioCallRecord& RecordingBackend::record(const char* call, std::string file) {
    AudioCallRecord entry;
    entry.t = clock_ ? clock_() : 0.0;
    entry.call = call;
    entry.file = std::move(file);
    appendRecord(calls_, std::move(entry), dropped_);
    return calls_.back();
}

void RecordingBackend::playMusic(const SoundFile& file, bool loop) {
    record("music", file.name).loop = loop;
    musicPlaying_ = true;
    if (inner_) inner_->playMusic(file, loop);
}

void RecordingBackend::stopMusic() {
    record("stop-music", {});
    musicPlaying_ = false;
    if (inner_) inner_->stopMusic();
}

void RecordingBackend::setMusicVolume(float volume) {
    record("volume", {}).volume = volume;
    if (inner_) inner_->setMusicVolume(volume);
}

bool RecordingBackend::isMusicPlaying() const { return inner_ ? inner_->isMusicPlaying() : musicPlaying_; }

unsigned RecordingBackend::playEffect(const SoundFile& file, const EffectParams& params) {
    AudioCallRecord& entry = record("effect", file.name);
    entry.volume = params.gain;
    entry.loop = params.loop;
    const unsigned id = inner_ ? inner_->playEffect(file, params) : ++lastEffectId_;
    // The id is known only after the inner backend has answered, so the entry is completed late; 0
    // stays in the record as a sign that nothing played.
    entry.id = id;
    if (id != 0) effectNames_[id] = file.name;
    return id;
}

void RecordingBackend::stopEffect(unsigned id) {
    std::string name;
    if (auto found = effectNames_.find(id); found != effectNames_.end()) {
        // The name is taken out before recording, so stopping the same id twice logs an empty name
        // the second time.
        name = std::move(found->second);
        effectNames_.erase(found);
    }
    record("stop-effect", std::move(name)).id = id;
    if (inner_) inner_->stopEffect(id);
}

void RecordingBackend::stopAllEffects() {
    record("stop-all", {});
    effectNames_.clear();
    if (inner_) inner_->stopAllEffects();
}

void RecordingBackend::preloadEffect(const SoundFile& file) {
    // Preloads are forwarded but leave no entry.
    if (inner_) inner_->preloadEffect(file);
}

void RecordingBackend::fileMissing(SoundKind kind, const std::string& name) {
    record(kind == SoundKind::Music ? "music" : "effect", name).missing = true;
    if (inner_) inner_->fileMissing(kind, name);
}

std::vector<AudioCallRecord> RecordingBackend::callsSince(std::size_t& seen) const {
    // Turns the running number into a list index. With 10 dropped, a reader at 12 starts at index
    // 2, and one at 7 starts at index 0 because calls 7 to 9 are gone.
    const std::size_t first = std::max(seen, dropped_) - dropped_;
    seen = dropped_ + calls_.size();
    if (first >= calls_.size()) return {};
    return {calls_.begin() + static_cast<std::ptrdiff_t>(first), calls_.end()};
}

}  // namespace easel

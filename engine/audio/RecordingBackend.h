#pragma once
// Logs every audio call with the host's clock, for the headless host's dump and for tests. Either
// stands alone or wraps another backend and forwards every call to it after recording. Standing alone
// it decodes nothing, so its music counts as playing from playMusic until stopMusic.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace easel {

struct AudioCallRecord {
    double t = 0.0;               // seconds, from the clock
    std::string call;             // "music" | "effect" | "volume" | "stop-music" | "stop-effect" | "stop-all"
    std::string file;             // the name the game used; "" for calls without a file
    std::optional<float> volume;  // "volume": the music volume; "effect": the gain
    std::optional<bool> loop;     // "music" and "effect"
    unsigned id = 0;              // "effect": the id it was given; "stop-effect": the id stopped
    // The file does not exist: nothing was played. Recorded so that game tests see sounds that a
    // child would miss instead of losing them silently.
    bool missing = false;
};

class RecordingBackend final : public AudioBackend {
  public:
    using Clock = std::function<double()>;

    // inner may be null (stand alone). The clock reads 0 until setClock.
    explicit RecordingBackend(std::unique_ptr<AudioBackend> inner = nullptr);

    void setClock(Clock clock);
    // The newest kRecordLimit calls, oldest first; droppedCalls() counts the older ones.
    const std::vector<AudioCallRecord>& calls() const { return calls_; }
    std::size_t droppedCalls() const { return dropped_; }
    // Every call recorded since the reader's count `seen` of calls so far (counting dropped ones too),
    // and `seen` moved past them: a reader that follows the calls frame by frame keeps its place when
    // old calls are dropped. Calls dropped before the reader saw them are lost to it.
    std::vector<AudioCallRecord> callsSince(std::size_t& seen) const;
    void clear() {
        calls_.clear();
        dropped_ = 0;
    }
    AudioBackend* inner() const { return inner_.get(); }

    const char* name() const override { return "recording"; }
    void playMusic(const SoundFile& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;
    unsigned playEffect(const SoundFile& file, const EffectParams& params) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const SoundFile& file) override;
    void fileMissing(SoundKind kind, const std::string& name) override;

  private:
    AudioCallRecord& record(const char* call, std::string file);

    std::unique_ptr<AudioBackend> inner_;
    Clock clock_;
    std::vector<AudioCallRecord> calls_;
    std::size_t dropped_ = 0;
    // Effect names by id, so a "stop-effect" line says what it stopped.
    std::map<unsigned, std::string> effectNames_;
    bool musicPlaying_ = false;
    unsigned lastEffectId_ = 0;
};

}  // namespace easel

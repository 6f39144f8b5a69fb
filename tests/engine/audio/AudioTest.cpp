// The Audio facade over the recording backend: what the headless host's dump and the game tests see.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullBackend.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/base/RecordLimit.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace easel {
namespace {

using test::LogCapture;
using test::TempAssets;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Everything a backend was asked, to check what the facade passes on.
class ProbeBackend final : public AudioBackend {
  public:
    struct Effect {
        SoundFile file;
        EffectParams params;
    };
    std::vector<Effect> effects;
    std::vector<std::string> preloaded;
    std::vector<std::string> missing;
    std::vector<unsigned> stopped;
    // Public so that a test can clear it and act out music that ends without a stopMusic call.
    bool musicPlaying = false;
    // Starts well away from 0, the id that stands for no effect, so an id handed out here is easy
    // to recognise when it comes back through a wrapper.
    unsigned nextId = 100;

    const char* name() const override { return "probe"; }
    void playMusic(const SoundFile&, bool) override { musicPlaying = true; }
    void stopMusic() override { musicPlaying = false; }
    void setMusicVolume(float) override {}
    bool isMusicPlaying() const override { return musicPlaying; }
    unsigned playEffect(const SoundFile& file, const EffectParams& params) override {
        effects.push_back({file, params});
        return nextId++;
    }
    void stopEffect(unsigned id) override { stopped.push_back(id); }
    void stopAllEffects() override {}
    void preloadEffect(const SoundFile& file) override { preloaded.push_back(file.name); }
    void fileMissing(SoundKind, const std::string& name) override { missing.push_back(name); }
};

// Installs a recorder in the shared Audio instance for each test. Files exist both in the root and
// in the "sounds" search folder, so tests can reach them by either route. Their contents are plain
// text, which is enough because nothing here decodes them.
class AudioTest : public ::testing::Test {
  protected:
    AudioTest() : assets_({"sounds"}) {
        assets_.write("bg.mp3", "music bytes");
        assets_.write("sounds/selection.mp3", "effect bytes");
        assets_.write("sounds/Nice.mp3", "effect bytes");
        auto recorder = std::make_unique<RecordingBackend>();
        // The recorder reads the time through this lambda at each call, so a test sets now_ to
        // choose the timestamp. It captures the fixture, which must therefore outlive the
        // recorder's use.
        recorder->setClock([this] { return now_; });
        // Keep the raw pointer before the move below gives ownership to the facade; it is valid
        // only while this recorder stays installed.
        recorder_ = recorder.get();
        audio().setBackend(std::move(recorder));
    }
    // The facade outlives the fixture, so the recorder has to be replaced here, before now_, which
    // its clock reads, and the asset folder go away.
    ~AudioTest() override { audio().setBackend(nullptr); }

    static Audio& audio() { return Audio::instance(); }

    TempAssets assets_;
    RecordingBackend* recorder_ = nullptr;
    double now_ = 0.0;
};

// One row of the recorded log. An empty optional is itself checked: the record must carry no
// volume or loop value, as with a missing file, which has neither.
struct Expected {
    double t;
    const char* call;
    const char* file;
    std::optional<float> volume;
    std::optional<bool> loop;
    bool missing;
};

struct Step {
    double t;
    std::function<void()> act;
};

// Steps and expected rows pair up by index, one record for each call. The equal counts also show
// that installing the backend adds no record of its own.
TEST_F(AudioTest, RecordsEveryCallWithTimeAndTheNameTheGameUsed) {
    const std::vector<Step> steps = {
        {0.0, [] { audio().setBackgroundMusicVolume(1.0f); }},
        {0.4, [] { audio().playBackgroundMusic("bg.mp3", true); }},
        {1.0, [] { audio().playEffect("sounds/selection.mp3"); }},  // found under the root
        {1.5, [] { audio().playEffect("Nice.mp3", true); }},        // found in the "sounds" folder
        {2.0, [] { audio().setBackgroundMusicVolume(0.0f); }},
        {2.5, [] { audio().playEffect("Missing.mp3"); }},
        {3.0, [] { audio().playBackgroundMusic("gone.mp3", true); }},
        {3.5, [] { audio().stopAllEffects(); }},
        {4.0, [] { audio().stopBackgroundMusic(); }},
    };
    const std::vector<Expected> expected = {
        {0.0, "volume", "", 1.0f, std::nullopt, false},
        {0.4, "music", "bg.mp3", std::nullopt, true, false},
        {1.0, "effect", "sounds/selection.mp3", 1.0f, false, false},
        {1.5, "effect", "Nice.mp3", 1.0f, true, false},
        {2.0, "volume", "", 0.0f, std::nullopt, false},
        {2.5, "effect", "Missing.mp3", std::nullopt, std::nullopt, true},
        {3.0, "music", "gone.mp3", std::nullopt, std::nullopt, true},
        {3.5, "stop-all", "", std::nullopt, std::nullopt, false},
        {4.0, "stop-music", "", std::nullopt, std::nullopt, false},
    };

    for (const Step& step : steps) {
        // Move the clock before acting, because the record takes its time during the call.
        now_ = step.t;
        step.act();
    }

    const auto& calls = recorder_->calls();
    // Fatal on a mismatch, since the loop below indexes calls with the length of expected.
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i) + " " + expected[i].call);
        EXPECT_DOUBLE_EQ(calls[i].t, expected[i].t);
        EXPECT_EQ(calls[i].call, expected[i].call);
        EXPECT_EQ(calls[i].file, expected[i].file);
        EXPECT_EQ(calls[i].volume, expected[i].volume);
        EXPECT_EQ(calls[i].loop, expected[i].loop);
        EXPECT_EQ(calls[i].missing, expected[i].missing);
    }
}

TEST_F(AudioTest, SilencedMusicKeepsRunningWhileEffectsPlayAtFullGain) {
    audio().playBackgroundMusic("bg.mp3", true);
    audio().setBackgroundMusicVolume(0.0f);
    audio().playEffect("sounds/selection.mp3");

    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.0f);
    // The effect must be the last record before its volume is read, otherwise the check could pick
    // up the 0.0 of the music volume change.
    ASSERT_EQ(recorder_->calls().back().call, "effect");
    EXPECT_EQ(recorder_->calls().back().volume, 1.0f);
}

TEST_F(AudioTest, MissingFileIsLoggedByNameAndPlaysNothing) {
    LogCapture log;
    audio().playBackgroundMusic("bg.mp3", true);

    // 0 is the id for an effect that did not start; callers can hand it to stopEffect without a
    // check of their own.
    EXPECT_EQ(audio().playEffect("sounds/nowhere.mp3"), 0u);
    audio().playBackgroundMusic("nomusic.mp3", true);
    audio().preloadEffect("alsoMissing.mp3");

    EXPECT_EQ(log.countContaining("sounds/nowhere.mp3"), 1);
    EXPECT_EQ(log.countContaining("nomusic.mp3"), 1);
    EXPECT_EQ(log.countContaining("alsoMissing.mp3"), 1);
    // The music that was playing is not interrupted by a request for a file that does not exist.
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioTest, StopEffectNamesTheEffectItStopsAndIgnoresNoEffect) {
    const unsigned first = audio().playEffect("sounds/selection.mp3", true);
    const unsigned second = audio().playEffect("Nice.mp3");
    ASSERT_NE(first, 0u);
    ASSERT_NE(first, second);

    // Clearing the log must not lose track of running effects: the stop below still has to find
    // the file name that belongs to the first id.
    recorder_->clear();
    audio().stopEffect(first);
    audio().stopEffect(0);  // what a missing file returned

    // Two stops were asked for but only one is recorded, so id 0 leaves no trace in the log.
    ASSERT_EQ(recorder_->calls().size(), 1u);
    EXPECT_EQ(recorder_->calls()[0].call, "stop-effect");
    EXPECT_EQ(recorder_->calls()[0].file, "sounds/selection.mp3");
}

TEST_F(AudioTest, MusicVolumeIsClampedAndNonNumbersIgnored) {
    struct Case {
        float asked;
        float stored;
    };
    const Case cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {kInf, 1.0f}, {-kInf, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        audio().setBackgroundMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), c.stored);
        // The backend must get the clamped value, not the one asked for: 2.0 is stored as 1.0 and
        // recorded as 1.0.
        EXPECT_EQ(recorder_->calls().back().volume, c.stored);
    }

    audio().setBackgroundMusicVolume(0.5f);
    // Taken after the 0.5 is recorded, so any growth from here on comes from the NaN call.
    const size_t recorded = recorder_->calls().size();
    LogCapture log;
    // NaN compares false with both limits, so clamping cannot bring it into range. The call has to
    // keep the old volume, record nothing and log one line.
    audio().setBackgroundMusicVolume(kNaN);
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.5f);
    EXPECT_EQ(recorder_->calls().size(), recorded);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioTest, NewBackendStartsAtFullMusicVolume) {
    audio().setBackgroundMusicVolume(0.0f);
    // Passing null selects the silent backend rather than leaving none. From here on recorder_
    // must not be used, since the facade has let go of what it points to.
    audio().setBackend(nullptr);
    EXPECT_STREQ(audio().backend().name(), "null");
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 1.0f);
}

TEST_F(AudioTest, EffectParametersReachTheBackendWithinRange) {
    struct Case {
        float pitch, pan, gain;
        float wantPitch, wantPan, wantGain;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f},     // what the game always passes
        {1.5f, -0.5f, 0.3f, 1.5f, -0.5f, 0.3f},   // in range: unchanged
        {1.0f, 5.0f, 3.0f, 1.0f, 1.0f, 1.0f},     // too far right, too loud
        {1.0f, -5.0f, -1.0f, 1.0f, -1.0f, 0.0f},  // too far left, negative gain
        {kNaN, kNaN, kNaN, 1.0f, 0.0f, 1.0f},     // non-numbers fall back to the defaults
    };
    // A probe replaces the recorder here because the test needs the pitch, pan and gain that
    // arrive at a backend, along with the resolved path.
    auto probe = std::make_unique<ProbeBackend>();
    ProbeBackend* seen = probe.get();
    audio().setBackend(std::move(probe));

    for (const Case& c : cases) audio().playEffect("Nice.mp3", false, c.pitch, c.pan, c.gain);

    ASSERT_EQ(seen->effects.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const EffectParams& got = seen->effects[i].params;
        EXPECT_FLOAT_EQ(got.pitch, cases[i].wantPitch);
        EXPECT_FLOAT_EQ(got.pan, cases[i].wantPan);
        EXPECT_FLOAT_EQ(got.gain, cases[i].wantGain);
        // The game's short name has been resolved through the "sounds" search folder, so the
        // backend gets a full path and does no searching.
        EXPECT_EQ(seen->effects[i].file.path, assets_.path("sounds/Nice.mp3"));
    }
}

TEST(RecordingBackendTest, WrapsAnotherBackendAndForwardsEveryCall) {
    TempAssets assets;
    assets.write("hit.mp3", "x");
    auto probe = std::make_unique<ProbeBackend>();
    ProbeBackend* inner = probe.get();
    // Ownership nests: the facade will own the recorder, which owns the probe. Both raw pointers
    // are valid until the setBackend(nullptr) at the end.
    auto recorder = std::make_unique<RecordingBackend>(std::move(probe));
    RecordingBackend* recording = recorder.get();
    Audio& audio = Audio::instance();
    audio.setBackend(std::move(recorder));

    const unsigned id = audio.playEffect("hit.mp3");
    audio.preloadEffect("hit.mp3");
    audio.playEffect("absent.mp3");
    audio.stopEffect(id);
    audio.playBackgroundMusic("hit.mp3", false);

    EXPECT_EQ(id, 100u);  // the inner backend's id, so stopEffect reaches the right sound
    EXPECT_EQ(inner->effects.size(), 1u);
    EXPECT_EQ(inner->preloaded, std::vector<std::string>{"hit.mp3"});
    EXPECT_EQ(inner->missing, std::vector<std::string>{"absent.mp3"});
    EXPECT_EQ(inner->stopped, std::vector<unsigned>{100u});
    // The answer comes from the probe and not from the recorder's own log, as the next step shows
    // by changing only the probe.
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    inner->musicPlaying = false;  // the inner backend's music ended by itself
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    std::vector<std::string> calls;
    for (const AudioCallRecord& record : recording->calls()) calls.push_back(record.call);
    // Five calls leave four records: the preload is forwarded but not logged, while the request
    // for absent.mp3 is logged as an effect.
    EXPECT_EQ(calls, (std::vector<std::string>{"effect", "effect", "stop-effect", "music"}));
    // Index 2 is the stop. It was given only id 100, so the recorder has to map the id back to the
    // file.
    EXPECT_EQ(recording->calls()[2].file, "hit.mp3");
    audio.setBackend(nullptr);
}

// A reader that follows the calls frame by frame (the video's sound) keeps its place when the recorder
// drops its oldest calls: nothing after the limit goes unheard.
TEST(RecordingBackendTest, CallsSinceKeepsItsPlaceAcrossDroppedCalls) {
    RecordingBackend recording;
    // callsSince advances this position itself. It counts calls since the start, including dropped
    // ones, so it is not an index into the stored list.
    std::size_t seen = 0;
    std::size_t read = 0;
    for (std::size_t i = 0; i < 3 * kRecordLimit; ++i) {
        recording.stopAllEffects();
        // The first read, at i = 0, returns one call and each later one returns seven, so the
        // reader stays close behind while old records are dropped.
        if (i % 7 == 0) read += recording.callsSince(seen).size();
    }
    // Collect the calls made after the last multiple of seven; without this read the total could
    // fall short.
    read += recording.callsSince(seen).size();
    EXPECT_GT(recording.droppedCalls(), 0u);
    EXPECT_EQ(read, 3 * kRecordLimit);
    EXPECT_EQ(seen, 3 * kRecordLimit);
    EXPECT_TRUE(recording.callsSince(seen).empty());
}

}  // namespace
}  // namespace easel

// SDL_mixer on SDL's dummy audio driver: no sound card needed, yet every mp3 is really decoded and
// consumed at playback speed. Opening a driver that does not exist must fall back to silence.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/SdlMixerBackend.h"
#include "tests/engine/audio/AudioTestSupport.h"

// POSIX leaves this declaration to the program. It is passed on so that sox runs with the same
// environment as the test.
extern char** environ;

namespace easel {
namespace {

using namespace std::chrono_literals;
using test::LogCapture;
using test::ScopedEnv;
using test::TempAssets;

// Runs sox directly (no shell); false when sox is absent or cannot write mp3.
bool makeTone(const std::string& path, const char* seconds) {
    const char* argv[] = {"sox", "-q", "-n", path.c_str(), "synth", seconds, "sine", "440", nullptr};
    pid_t pid = 0;
    // The p variant looks sox up in PATH. Failure comes back as a nonzero return value, not
    // through errno.
    if (posix_spawnp(&pid, "sox", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    // A sox that starts but cannot write mp3 exits with a nonzero status, and one killed by a
    // signal fails the first condition.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Polls until done() holds or the limit passes; the limit is a safety net, not a speed check.
template <typename Done>
bool waitFor(Done done, std::chrono::milliseconds limit) {
    // The steady clock is not moved by changes to the system time, so the limit holds.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

class SdlMixerBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tone_ = assets_.path("tone.mp3");
        // Skipping in SetUp keeps the test body from running, so no test goes on without its tone
        // file.
        if (!makeTone(tone_, "0.2")) GTEST_SKIP() << "sox with mp3 output is not installed";
        corrupt_ = assets_.write("corrupt.mp3", "this is not an mp3 file at all");
    }

    SoundFile tone() const { return {"tone.mp3", tone_}; }

    // A fixture member, so the dummy driver is chosen before a test body creates its backend and
    // stays set until the body's locals are gone.
    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
    TempAssets assets_;
    std::string tone_;
    std::string corrupt_;
};

TEST_F(SdlMixerBackendTest, OneShotMusicIsDecodedAndRunsToItsEnd) {
    auto backend = SdlMixerBackend::create();
    // create falls back to a silent backend instead of failing, so each test first makes sure it
    // has the real mixer; otherwise the checks below would say nothing about it.
    ASSERT_STREQ(backend->name(), "sdl-mixer");

    backend->playMusic(tone(), false);
    EXPECT_TRUE(backend->isMusicPlaying());
    EXPECT_TRUE(waitFor([&] { return !backend->isMusicPlaying(); }, 5000ms))
        << "a 0.2 s tone played once should end";
}

TEST_F(SdlMixerBackendTest, LoopingMusicOutlastsItsFileAndKeepsRunningSilenced) {
    auto backend = SdlMixerBackend::create();
    ASSERT_STREQ(backend->name(), "sdl-mixer");

    backend->playMusic(tone(), true);
    backend->setMusicVolume(0.0f);
    std::this_thread::sleep_for(600ms);  // three times the file's length
    EXPECT_TRUE(backend->isMusicPlaying());

    backend->stopMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
}

TEST_F(SdlMixerBackendTest, EffectsPlayAndStopByIdOrAll) {
    auto backend = SdlMixerBackend::create();
    ASSERT_STREQ(backend->name(), "sdl-mixer");

    backend->preloadEffect(tone());
    // Fields left out of the braces keep the defaults of EffectParams.
    const unsigned looping = backend->playEffect(tone(), {.loop = true});
    const unsigned once = backend->playEffect(tone(), {.pan = -1.0f, .gain = 0.5f});
    EXPECT_NE(looping, 0u);
    EXPECT_NE(once, 0u);
    EXPECT_NE(looping, once);

    backend->stopEffect(looping);
    backend->stopEffect(looping);  // a second stop of the same id is harmless
    // An id that was never handed out must be ignored as well.
    backend->stopEffect(12345);
    backend->stopAllEffects();
    // Stopping everything must leave the backend able to start new effects.
    EXPECT_NE(backend->playEffect(tone(), {}), 0u);
}

TEST_F(SdlMixerBackendTest, MoreEffectsThanChannelsStillPlay) {
    SdlMixerBackend::Options options;
    // Looping effects never end by themselves, so from the third call on no channel has come free
    // on its own, and playEffect must still return a real id.
    options.channels = 2;
    auto backend = SdlMixerBackend::create(options);
    ASSERT_STREQ(backend->name(), "sdl-mixer");
    for (int i = 0; i < 5; ++i) EXPECT_NE(backend->playEffect(tone(), {.loop = true}), 0u) << i;
}

TEST_F(SdlMixerBackendTest, UndecodableEffectIsLoggedOnceAndPlaysNothing) {
    auto backend = SdlMixerBackend::create();
    ASSERT_STREQ(backend->name(), "sdl-mixer");
    LogCapture log;

    const SoundFile broken{"corrupt.mp3", corrupt_};
    EXPECT_EQ(backend->playEffect(broken, {}), 0u);
    // The second failure returns 0 again but adds no log line, so a broken effect that is played
    // often does not flood the log.
    EXPECT_EQ(backend->playEffect(broken, {}), 0u);
    // Music reports its own failure: the same file gets one line as an effect and another as
    // music.
    backend->playMusic(broken, true);

    EXPECT_EQ(log.countContaining("effect corrupt.mp3"), 1);
    EXPECT_EQ(log.countContaining("music corrupt.mp3"), 1);
    EXPECT_FALSE(backend->isMusicPlaying());
}

TEST_F(SdlMixerBackendTest, OnlyOneBackendOpensTheMixerAtATime) {
    auto first = SdlMixerBackend::create();
    ASSERT_STREQ(first->name(), "sdl-mixer");
    // While the first backend lives, a second create gets silence instead of sharing the device.
    auto second = SdlMixerBackend::create();
    EXPECT_STREQ(second->name(), "null");

    // Destroying the owner is what frees the mixer, so the next create succeeds.
    first.reset();
    EXPECT_STREQ(SdlMixerBackend::create()->name(), "sdl-mixer");
}

TEST_F(SdlMixerBackendTest, PlaysThroughTheFacadeByAssetName) {
    Audio& audio = Audio::instance();
    audio.setBackend(SdlMixerBackend::create());
    ASSERT_STREQ(audio.backend().name(), "sdl-mixer");

    audio.playBackgroundMusic("tone.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_NE(audio.playEffect("tone.mp3"), 0u);
    // The facade outlives the test, so give the mixer up here; left installed, it would make the
    // next create fall back to silence.
    audio.setBackend(nullptr);
}

// Which driver SDL ends up with: the environment's choice wins over the option.
TEST(SdlMixerFallbackTest, DriverChoiceAndFallbackToSilence) {
    struct Case {
        const char* environment;  // null = unset
        const char* option;
        const char* backend;
    };
    // The second row shows that a bad driver in the environment is final: the working option is
    // not tried afterwards. The last row is the reverse, where a good environment hides a bad
    // option.
    const Case cases[] = {
        {"nonexistent", "", "null"},
        {"nonexistent", "dummy", "null"},
        {nullptr, "dummy", "sdl-mixer"},
        {"dummy", "nonexistent", "sdl-mixer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.environment ? c.environment : "(unset)") + " / " + c.option);
        // Set before create, which is when the driver is chosen, and restored at the end of each
        // pass so that rows do not affect each other.
        ScopedEnv driver("SDL_AUDIODRIVER", c.environment);
        LogCapture log;
        auto backend = SdlMixerBackend::create({.driver = c.option});
        EXPECT_STREQ(backend->name(), c.backend);
        if (std::string(c.backend) == "null") {
            // Falling back is reported with exactly one line.
            EXPECT_EQ(log.lines().size(), 1u);
            // Silence still takes every call.
            backend->playMusic({"x.mp3", "/nonexistent/x.mp3"}, true);
            // The silent backend returns a nonzero id even for a path that does not exist, since
            // it does not look at the file.
            EXPECT_NE(backend->playEffect({"x.mp3", "/nonexistent/x.mp3"}, {}), 0u);
            backend->stopAllEffects();
        }
    }
}

}  // namespace
}  // namespace easel

// The offline mix against the rules of the live backend: music under the volume, effects at their
// gain, loops, stops, replaced music, clipping, missing files; and rendering in pieces.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/video/OfflineMix.h"
#include "tests/support/TempFolder.h"

namespace easel {
namespace {

// 16-bit stereo PCM at the mix's rate, every sample `level`: the mix's output is then exact.
std::vector<unsigned char> constantWav(double seconds, float level) {
    // A frame is four bytes, two channels of 16 bits. The count is truncated, so a part of a frame
    // is dropped.
    const auto frames = static_cast<std::uint32_t>(seconds * OfflineMix::kSampleRate);
    const std::uint32_t dataBytes = frames * 4;
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    // WAV fields are little-endian, so the low byte goes first: put16 turns 0x1234 into 0x34,
    // 0x12.
    const auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    const auto put16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    const auto tag = [&out](const char* text) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(text[i]));
    };
    tag("RIFF");
    // This size leaves out the eight bytes of the tag and the size field itself: 44 + dataBytes -
    // 8.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(2);
    put32(OfflineMix::kSampleRate);
    put32(OfflineMix::kSampleRate * 4);
    put16(4);
    put16(16);
    tag("data");
    put32(dataBytes);
    // 0.25 becomes 8192 and 0.125 becomes 4096, both exact fractions of 32768. The level must stay
    // below 1.0, because 32768 doesn't fit a signed 16-bit sample.
    const auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(level * 32768.0f));
    for (std::uint32_t i = 0; i < frames * 2; ++i) put16(sample);
    return out;
}

// The id ties a stop-effect call to the effect it ends, so effects that sound together in a case
// get different ids.
AudioCallRecord call(double t, const char* kind, const char* file = "", float volume = 1.0f,
                     bool loop = false, unsigned id = 0) {
    AudioCallRecord record;
    record.t = t;
    record.call = kind;
    record.file = file;
    record.volume = volume;
    record.loop = loop;
    record.id = id;
    return record;
}

// A time in seconds and the left channel's value there; the right channel must equal it.
struct Expect {
    double t;
    float left;
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct MixCase {
    const char* name;
    std::vector<AudioCallRecord> calls;
    std::vector<Expect> expected;
};

// Also serves the TEST_F tests below, which have no parameter and so must not call GetParam().
class OfflineMixTest : public ::testing::TestWithParam<MixCase> {
  protected:
    void SetUp() override {
        // "long": 0.1 s at 0.25; "short": 0.05 s at 0.125.
        folder_.write("long.wav", constantWav(0.1, 0.25f));
        folder_.write("short.wav", constantWav(0.05, 0.125f));
    }
    OfflineMix::Resolver resolver() const {
        // The lambda holds the fixture's pointer, so a mix must not outlive its test. One name is
        // made to resolve to no path, standing for a file that can't be found.
        return [this](const std::string& name) {
            return name == "absent.wav" ? std::string() : folder_.file(name);
        };
    }
    test::TempFolder folder_;
};

TEST_P(OfflineMixTest, SamplesFollowTheCalls) {
    OfflineMix mix(resolver());
    // All calls are known before any sound is rendered here; calls that arrive between renders
    // have their own tests below.
    for (const AudioCallRecord& c : GetParam().calls) mix.add(c);
    std::vector<float> out;
    mix.renderUntil(0.7, out);
    // Left and right samples alternate, so there are two floats per frame and frame n starts at 2
    // * n.
    ASSERT_EQ(out.size(), static_cast<std::size_t>(0.7 * OfflineMix::kSampleRate) * 2);
    for (const Expect& expect : GetParam().expected) {
        const auto frame = static_cast<std::size_t>(expect.t * OfflineMix::kSampleRate);
        EXPECT_NEAR(out[2 * frame], expect.left, 1e-4) << "at " << expect.t << " s";
        EXPECT_FLOAT_EQ(out[2 * frame], out[2 * frame + 1]) << "both channels at " << expect.t << " s";
    }
    EXPECT_TRUE(mix.problems().empty());
}

// Sounds add up: in StopEffectStopsOnlyItsId, 0.25 and 0.125 make 0.375 until the stop at 0.03,
// then 0.25 remains. In VolumeLeavesEffectsAlone the music is halved to 0.125 while the effect
// keeps its 0.125, so the sum is 0.25. In LoudSumsClip, five times 0.25 is 1.25, which is held at
// 1.0. The checks at 0.4999 and 0.5 sit close around the start of the effect to catch one that
// begins early or late.
INSTANTIATE_TEST_SUITE_P(
    Calls, OfflineMixTest,
    ::testing::Values(
        MixCase{"EffectStartsOnItsSampleAndEnds",
                {call(0.5, "effect", "long.wav", 1.0f, false, 1)},
                {{0.4999, 0.0f}, {0.5, 0.25f}, {0.599, 0.25f}, {0.601, 0.0f}}},
        MixCase{"EffectGain", {call(0.0, "effect", "long.wav", 0.5f, false, 1)}, {{0.05, 0.125f}}},
        MixCase{"LoopingMusicUnderTheVolume",
                {call(0.0, "volume", "", 0.5f), call(0.0, "music", "long.wav", 1.0f, true)},
                {{0.05, 0.125f}, {0.35, 0.125f}, {0.69, 0.125f}}},
        MixCase{
            "MusicOnceEnds", {call(0.0, "music", "long.wav", 1.0f, false)}, {{0.05, 0.25f}, {0.15, 0.0f}}},
        MixCase{"VolumeLeavesEffectsAlone",
                {call(0.0, "music", "long.wav", 1.0f, true), call(0.0, "effect", "short.wav", 1.0f, false, 1),
                 call(0.0, "volume", "", 0.5f)},
                {{0.02, 0.25f}, {0.08, 0.125f}}},
        MixCase{
            "StopEffectStopsOnlyItsId",
            {call(0.0, "effect", "long.wav", 1.0f, false, 1), call(0.0, "effect", "short.wav", 1.0f, true, 2),
             call(0.03, "stop-effect", "short.wav", 1.0f, false, 2)},
            {{0.02, 0.375f}, {0.04, 0.25f}}},
        MixCase{"StopAllLeavesTheMusic",
                {call(0.0, "music", "long.wav", 1.0f, true), call(0.0, "effect", "short.wav", 1.0f, true, 1),
                 call(0.02, "stop-all")},
                {{0.01, 0.375f}, {0.03, 0.25f}, {0.5, 0.25f}}},
        MixCase{"NewMusicReplacesTheOld",
                {call(0.0, "music", "long.wav", 1.0f, true), call(0.03, "music", "short.wav", 1.0f, true)},
                {{0.02, 0.25f}, {0.04, 0.125f}, {0.3, 0.125f}}},
        MixCase{"StopMusic",
                {call(0.0, "music", "long.wav", 1.0f, true), call(0.03, "stop-music")},
                {{0.02, 0.25f}, {0.04, 0.0f}}},
        MixCase{
            "LoudSumsClip",
            {call(0.0, "effect", "long.wav", 1.0f, false, 1), call(0.0, "effect", "long.wav", 1.0f, false, 2),
             call(0.0, "effect", "long.wav", 1.0f, false, 3), call(0.0, "effect", "long.wav", 1.0f, false, 4),
             call(0.0, "effect", "long.wav", 1.0f, false, 5)},
            {{0.05, 1.0f}}}),
    [](const ::testing::TestParamInfo<MixCase>& info) { return std::string(info.param.name); });

TEST_F(OfflineMixTest, MissingAndUndecodableFilesStaySilentAndAreNoted) {
    folder_.write("broken.wav", std::string("not a wav"));
    OfflineMix mix(resolver());
    mix.add(call(0.0, "effect", "absent.wav", 1.0f, false, 1));
    mix.add(call(0.0, "music", "broken.wav", 1.0f, true));
    mix.add(call(0.0, "effect", "short.wav", 1.0f, false, 2));
    AudioCallRecord missing = call(0.0, "effect", "long.wav", 1.0f, false, 3);
    missing.missing = true;  // the live backend played nothing, so neither does the mix
    mix.add(missing);
    std::vector<float> out;
    mix.renderUntil(0.1, out);
    // Only short.wav is heard; had the flagged long.wav been mixed in, this would be 0.375.
    EXPECT_NEAR(out[2 * 100], 0.125f, 1e-4);
    // The flagged call isn't noted as a problem, so there are two, in the order the calls were
    // added.
    ASSERT_EQ(mix.problems().size(), 2u);
    EXPECT_NE(mix.problems()[0].find("absent.wav"), std::string::npos);
    EXPECT_NE(mix.problems()[1].find("broken.wav"), std::string::npos);
}

TEST_F(OfflineMixTest, RenderingFrameByFrameMatchesRenderingAtOnce) {
    const std::vector<AudioCallRecord> calls = {call(0.0, "music", "long.wav", 1.0f, true),
                                                call(0.1, "effect", "short.wav", 0.5f, false, 1),
                                                call(0.2, "volume", "", 0.3f),
                                                call(0.25, "stop-music"),
                                                call(0.3, "effect", "long.wav", 1.0f, true, 2),
                                                call(0.4, "stop-effect", "long.wav", 1.0f, false, 2)};
    OfflineMix whole(resolver());
    for (const AudioCallRecord& c : calls) whole.add(c);
    std::vector<float> once;
    whole.renderUntil(0.5, once);

    // As a play-through feeds it: each frame's calls, then the sound up to that frame's end.
    OfflineMix pieces(resolver());
    std::vector<float> stepped;
    std::size_t next = 0;
    for (int frame = 1; frame <= 15; ++frame) {
        // The calls at 0.1 and 0.2 fall exactly on a frame's end. The strict comparison below
        // leaves them to the next piece, which begins at that time, so they still start on their
        // sample. The call at 0.25 lies inside frame 8 and has to take effect in the middle of a
        // piece.
        const double end = frame / 30.0;
        while (next < calls.size() && calls[next].t < end) pieces.add(calls[next++]);
        // Each render appends to the same vector, so fifteen pieces build up the full half second.
        pieces.renderUntil(end, stepped);
    }
    ASSERT_EQ(stepped.size(), once.size());
    // Compared without tolerance: loop positions, volume and running effects must carry over
    // between pieces with no drift at all.
    EXPECT_EQ(stepped, once);
    EXPECT_EQ(pieces.framesRendered(), OfflineMix::kSampleRate / 2);
}

TEST_F(OfflineMixTest, ALateCallTakesEffectWhereTheMixHasGot) {
    OfflineMix mix(resolver());
    std::vector<float> out;
    mix.renderUntil(0.2, out);
    // The effect lasts 0.1 s and plays from its own beginning at 0.2, where rendering stands,
    // until 0.3. That gives sound at 0.25 and silence at 0.35. Had it kept its time of 0.1, it
    // would have been over by 0.2 and never heard.
    mix.add(call(0.1, "effect", "long.wav", 1.0f, false, 1));  // the past cannot change
    mix.renderUntil(0.4, out);
    const auto at = [&out](double t) {
        return out[2 * static_cast<std::size_t>(t * OfflineMix::kSampleRate)];
    };
    EXPECT_FLOAT_EQ(at(0.15), 0.0f);
    EXPECT_NEAR(at(0.25), 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(at(0.35), 0.0f);
}

}  // namespace
}  // namespace easel

// Videos written by VideoWriter, read back as a player would: container, codecs, length, size, the
// picture and the sound; and the failures that must leave nothing behind.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/video/VideoWriter.h"
#include "tests/engine/video/VideoProbe.h"
#include "tests/support/TempFolder.h"

namespace easel {
namespace {

// Flat grey pictures and a 440 Hz stereo tone go into a VideoWriter, and probeVideo reads the
// finished file back for comparison. writeAndProbe is the success path: it opens the writer, hands
// over one picture and one slice of sound per frame, finishes, and probes only after that. The
// container, odd-size and padding tests go through it. The last two tests call the writer
// directly, because they expect it to refuse, fail or be abandoned. Each test has a TempFolder of
// its own, so looking at the folder's entries shows whether a stray file was left.
constexpr double kPi = 3.14159265358979;

// Sets all four bytes of each pixel to the grey value, then puts every fourth byte back to 255 so
// the picture is opaque. The cast makes the size product a size_t from the first factor on.
ImagePixels solid(int width, int height, std::uint8_t grey) {
    ImagePixels image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, grey);
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

// Interleaved stereo: each value is pushed twice, so the vector holds two floats per sample frame.
// At a rate of 48000, 0.2 s gives 9600 frames and 19200 floats.
std::vector<float> tone(double seconds, int rate, float level) {
    std::vector<float> samples;
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i) {
        const auto value = static_cast<float>(level * std::sin(2.0 * kPi * 440.0 * i / rate));
        samples.push_back(value);
        samples.push_back(value);
    }
    return samples;
}

// Writes `frames` pictures (size `pictureWidth` x `pictureHeight`, light grey) and `soundSeconds` of
// a tone; returns what was read back.
std::optional<test::ProbedVideo> writeAndProbe(const std::string& path, const VideoSettings& settings,
                                               int frames, double soundSeconds, int pictureWidth,
                                               int pictureHeight, std::string& description) {
    std::string error;
    std::unique_ptr<VideoWriter> writer = VideoWriter::open(path, settings, error);
    // The ASSERT macros need a void function, so the failure is recorded here and the empty result
    // stops the caller at its own ASSERT_TRUE(video).
    if (!writer) {
        ADD_FAILURE() << error;
        return std::nullopt;
    }
    description = writer->description();
    const ImagePixels picture = solid(pictureWidth, pictureHeight, 200);
    const std::vector<float> sound = tone(soundSeconds, settings.sampleRate, 0.5f);
    // Sound handed over in frame-sized pieces, as a play-through does.
    const std::size_t perFrame = static_cast<std::size_t>(settings.sampleRate / settings.framesPerSecond) * 2;
    std::size_t offset = 0;
    for (int i = 0; i < frames; ++i) {
        EXPECT_TRUE(writer->addFrame(picture)) << writer->error();
        // Offset and count are in floats, while addAudio takes frames, hence the halving. Offset
        // never passes the end of the sound, so the unsigned subtraction cannot wrap. Once the
        // sound is used up, count is 0 and addAudio must still accept the empty piece.
        const std::size_t count = std::min(perFrame, sound.size() - offset);
        EXPECT_TRUE(writer->addAudio(sound.data() + offset, count / 2)) << writer->error();
        offset += count;
    }
    EXPECT_TRUE(writer->finish()) << writer->error();
    EXPECT_EQ(writer->framesWritten(), frames);
    return test::probeVideo(path, error);
}

struct ContainerCase {
    const char* extension;
    const char* videoCodec;
    const char* audioCodec;
    const char* description;
};

class VideoContainerTest : public ::testing::TestWithParam<ContainerCase> {};

// 45 frames match 1.5 s only at 30 frames per second, so this relies on the default rate in
// VideoSettings.
TEST_P(VideoContainerTest, OpensWithItsLengthSizePictureAndSound) {
    test::TempFolder folder;
    const std::string path = folder.file(std::string("clip.") + GetParam().extension);
    VideoSettings settings;
    settings.width = 320;
    settings.height = 240;
    std::string description;
    const std::optional<test::ProbedVideo> video =
        writeAndProbe(path, settings, 45, 1.5, 320, 240, description);
    ASSERT_TRUE(video);
    EXPECT_EQ(description, GetParam().description);
    EXPECT_EQ(video->videoCodec, GetParam().videoCodec);
    EXPECT_EQ(video->audioCodec, GetParam().audioCodec);
    EXPECT_EQ(video->width, 320);
    EXPECT_EQ(video->height, 240);
    EXPECT_EQ(video->videoFrames, 45);
    EXPECT_NEAR(video->durationSeconds, 1.5, 0.05);
    // 200 * 219 / 255 is 171.8, plus 16 gives 187.8. A picture stored with full-range luma would
    // read about 200 and fall outside the tolerance of 3.
    EXPECT_NEAR(video->firstPictureLuma, 200 * 219.0 / 255.0 + 16, 3.0);  // limited-range Y of grey 200
    // A sine of peak 0.5 has an RMS of about 0.35; lossy coding moves it a little.
    EXPECT_NEAR(video->rms(0.2, 1.3), 0.354, 0.03);
    // Nothing beside the file: the temporary one was moved into place.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Containers, VideoContainerTest,
                         ::testing::Values(ContainerCase{"mp4", "h264", "aac", "H.264 + AAC in mp4"},
                                           ContainerCase{"webm", "vp9", "opus", "VP9 + Opus in webm"},
                                           ContainerCase{"mkv", "h264", "aac", "H.264 + AAC in matroska"}),
                         [](const ::testing::TestParamInfo<ContainerCase>& info) {
                             // The extension becomes part of the test name, so it must be unique
                             // and hold only letters and digits.
                             return std::string(info.param.extension);
                         });

// 321 x 241 must come out as 320 x 240, and the 640 x 480 pictures have to be halved to fit it.
TEST(VideoWriterTest, OddSizesRoundDownAndOtherPictureSizesAreScaled) {
    test::TempFolder folder;
    VideoSettings settings;
    settings.width = 321;
    settings.height = 241;
    std::string description;
    const std::optional<test::ProbedVideo> video =
        writeAndProbe(folder.file("odd.mp4"), settings, 10, 0.3, 640, 480, description);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->width, 320);
    EXPECT_EQ(video->height, 240);
    EXPECT_EQ(video->videoFrames, 10);
}

TEST(VideoWriterTest, ShortSoundIsPaddedToThePicturesLength) {
    test::TempFolder folder;
    std::string description;
    const std::optional<test::ProbedVideo> video =
        writeAndProbe(folder.file("short.mp4"), VideoSettings{}, 30, 0.2, 960, 640, description);
    ASSERT_TRUE(video);
    // 30 pictures last 1 s but the tone only 0.2 s, so the missing 0.8 s must have been filled in.
    EXPECT_NEAR(static_cast<double>(video->mono.size()) / video->sampleRate, 1.0, 0.05);
    EXPECT_GT(video->rms(0.05, 0.15), 0.2);
    // The padding has to be silence. The limit is slightly above zero because lossy coding seldom
    // gives back exact zeros.
    EXPECT_LT(video->rms(0.4, 0.9), 0.01);
}

TEST(VideoWriterTest, RefusesWhatItCannotWriteAndLeavesNothing) {
    test::TempFolder folder;
    struct Refusal {
        std::string path;
        VideoSettings settings;
    };
    VideoSettings noSize;
    noSize.width = 1;  // rounds down to 0
    const Refusal refusals[] = {
        {folder.file("clip.unknownformat"), VideoSettings{}},
        {folder.file("no/such/folder/clip.mp4"), VideoSettings{}},
        {folder.file("tiny.mp4"), noSize},
    };
    // An unknown extension, a folder that does not exist and a width of zero must each give a null
    // writer together with a reason.
    for (const Refusal& refusal : refusals) {
        std::string error;
        EXPECT_EQ(VideoWriter::open(refusal.path, refusal.settings, error), nullptr) << refusal.path;
        EXPECT_FALSE(error.empty()) << refusal.path;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(VideoWriterTest, AbandonedOrBadInputLeavesNoFile) {
    test::TempFolder folder;
    std::string error;
    {
        // The inner blocks destroy each writer before the folder is checked at the end, so
        // clean-up done by the destructor counts.
        std::unique_ptr<VideoWriter> writer =
            VideoWriter::open(folder.file("abandoned.mp4"), VideoSettings{}, error);
        ASSERT_TRUE(writer) << error;
        EXPECT_TRUE(writer->addFrame(solid(960, 640, 10)));
    }  // never finished
    {
        std::unique_ptr<VideoWriter> writer =
            VideoWriter::open(folder.file("bad.mp4"), VideoSettings{}, error);
        ASSERT_TRUE(writer) << error;
        ImagePixels wrong = solid(960, 640, 10);
        // Width and height still claim 960 x 640, which needs 2457600 bytes, but only 100 remain.
        wrong.rgba.resize(100);
        EXPECT_FALSE(writer->addFrame(wrong));
        EXPECT_FALSE(writer->error().empty());
        // This picture is well formed, so only the earlier failure can make the call return false.
        EXPECT_FALSE(writer->addFrame(solid(960, 640, 10))) << "a failed writer stays failed";
        EXPECT_FALSE(writer->finish());
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace easel

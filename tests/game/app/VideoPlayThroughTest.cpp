// `chalkwick --headless --video FILE`: the player writes a video that opens with the run's length and
// window size, and whose sound starts when the game's first sound was played.

#include <gtest/gtest.h>
#include <jansson.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/engine/video/VideoProbe.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

int runPlayer(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = CHALKWICK_PLAYER;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The time of the first music or effect the dump recorded; < 0 when there was none.
double firstSoundTime(const std::string& dumpPath) {
    json_error_t error;
    json_t* dump = json_load_file(dumpPath.c_str(), 0, &error);
    double first = -1.0;
    size_t index = 0;
    json_t* sound = nullptr;
    json_array_foreach(json_object_get(dump, "sounds"), index, sound) {
        const std::string call = json_string_value(json_object_get(sound, "call"));
        if (call == "music" || call == "effect") {
            first = json_number_value(json_object_get(sound, "t"));
            break;
        }
    }
    json_decref(dump);
    return first;
}

TEST(VideoPlayThroughTest, TheVideoHasTheRunsLengthSizeAndSoundInTime) {
    easel::test::TempFolder folder;
    const std::string video = folder.file("play.mp4");
    const std::string dump = folder.file("dump.json");
    // Past the loading screen into the main menu, whose music is the first sound.
    ASSERT_EQ(runPlayer({"--headless", "--seconds", "9", "--window", "480", "320", "--state",
                         folder.file("state"), "--dump", dump, "--video", video}),
              0);

    std::string error;
    const std::optional<easel::test::ProbedVideo> probed = easel::test::probeVideo(video, error);
    ASSERT_TRUE(probed) << error;
    EXPECT_EQ(probed->videoCodec, "h264");
    EXPECT_EQ(probed->audioCodec, "aac");
    EXPECT_EQ(probed->width, 480);
    EXPECT_EQ(probed->height, 320);
    EXPECT_EQ(probed->videoFrames, 9 * 30);
    EXPECT_NEAR(probed->durationSeconds, 9.0, 0.05);

    const double onset = firstSoundTime(dump);
    ASSERT_GT(onset, 1.0) << "the launch is expected to be quiet";
    ASSERT_LT(onset, 8.0) << "the main menu's music is expected before the end of the run";
    EXPECT_LT(probed->rms(0.0, onset - 0.05), 1e-3) << "silent until the first sound at " << onset << " s";
    EXPECT_GT(probed->rms(onset + 0.05, 9.0), 0.01) << "the game's sound after " << onset << " s";
}

TEST(VideoPlayThroughTest, AVideoThatCannotBeWrittenFailsTheRunWithoutCrashing) {
    easel::test::TempFolder folder;
    EXPECT_EQ(runPlayer({"--headless", "--seconds", "1", "--state", folder.file("state"), "--video",
                         folder.file("play.unknownformat")}),
              1);
}

}  // namespace

#pragma once
// Reads a video file back the way a player would, for tests: the container's length, the picture
// track's size, frame count and first picture's brightness, and the sound track decoded to mono.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace easel::test {

struct ProbedVideo {
    std::string container;
    std::string videoCodec;  // "h264", "vp9"
    std::string audioCodec;  // "" when there is no sound track
    double durationSeconds = 0.0;
    int width = 0;
    int height = 0;
    std::int64_t videoFrames = 0;
    double firstPictureLuma = 0.0;  // mean Y of the first decoded picture, 0..255
    int sampleRate = 0;
    std::vector<float> mono;  // the whole sound track

    // Root mean square of the sound between the two times (seconds).
    double rms(double from, double to) const;
};

std::optional<ProbedVideo> probeVideo(const std::string& path, std::string& error);

}  // namespace easel::test

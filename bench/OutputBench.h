#pragma once
// The player writing the whole autoplay out as the README tells a user to: every frame as a PNG
// (`--frames DIR --every 0.0333`) and as a video (`--video FILE`), each in its own process, so the
// figure is the one a user sees: frames written per wall second, process start included. The
// benchmark's own process then stays free of the video libraries (its memory figure is the game's).

#include <string>

namespace bench {

struct OutputSpeed {
    bool completed = false;
    long long frames = 0;
    double wallSeconds = 0.0;
    std::string line;  // what the player said about its output
    double framesPerSecond() const {
        return wallSeconds > 0.0 ? static_cast<double>(frames) / wallSeconds : 0.0;
    }
};

OutputSpeed benchFrameOutput(const std::string& folder);
OutputSpeed benchVideoOutput(const std::string& path);

}  // namespace bench

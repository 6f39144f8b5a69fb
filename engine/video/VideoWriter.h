#pragma once
// Writes a video file with one picture track and one sound track through the ffmpeg libraries. The
// container follows the file's extension (.mp4, .mkv, .webm, ...); the picture is H.264 where the
// container takes it and an encoder is installed, else VP9; the sound is AAC, else Opus. Settings
// favour speed (a play-through is encoded as it is played).
//
// The file is written beside its name and moved into place by finish(), so a run that stops half
// way never leaves half a video under the name. One thread at a time; it logs nothing (so it may run
// on a worker): the first failure is kept in error() and every later call returns false.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace easel {

struct VideoSettings {
    int width = 960;  // odd sizes are rounded down to even (4:2:0 pictures need it)
    int height = 640;
    int framesPerSecond = 30;
    int sampleRate = 48000;  // of the samples given to addAudio
};

class VideoWriter {
  public:
    // nullptr with `error` saying why (unknown extension, no encoder, the file cannot be made).
    static std::unique_ptr<VideoWriter> open(const std::string& path, const VideoSettings& settings,
                                             std::string& error);
    // Without finish() the temporary file is removed.
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // The next picture, shown for 1 / framesPerSecond; scaled when its size differs from the video's.
    bool addFrame(const ImagePixels& picture);
    // Interleaved stereo samples that follow the ones given before.
    bool addAudio(const float* samples, std::size_t frames);
    // Pads the sound with silence to the length of the picture, flushes the encoders, writes the
    // index and moves the file into place.
    bool finish();

    // "H.264 + AAC in mp4".
    const std::string& description() const;
    // Empty while all is well.
    const std::string& error() const;
    std::int64_t framesWritten() const;
    int width() const;
    int height() const;

  private:
    struct State;
    explicit VideoWriter(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace easel

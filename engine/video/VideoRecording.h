#pragma once
// A headless play-through recorded as a video (--video FILE): after every frame of the fixed 1/30 s
// clock the director's picture is rendered off screen and the audio calls recorded since the last
// frame are handed on; a worker thread mixes the sound offline from the real files (OfflineMix) and
// encodes both (VideoWriter), so picture and sound share the game's clock and stay in time. The main
// thread only draws and reads back.
//
// The video's size is the view's frame size at the first frame (later frames are scaled to it). When
// GL or the encoder is missing, one line is logged and the run goes on without a video.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/video/VideoRecorder.h"

namespace easel {

class OfflineMix;
class RecordingBackend;
class VideoWriter;
class WorkerThread;

class VideoRecording final : public VideoRecorder {
  public:
    // `sounds`: the headless host's recorder (may be null: a silent track). width x height: the
    // size when the director has no view.
    VideoRecording(std::string path, const RecordingBackend* sounds, int width, int height);
    ~VideoRecording() override;
    VideoRecording(const VideoRecording&) = delete;
    VideoRecording& operator=(const VideoRecording&) = delete;

    void setOverlay(FrameOverlay overlay) override { overlay_ = std::move(overlay); }
    void afterFrame(double time) override;
    bool finish() override;

    bool isActive() const { return active_; }
    long long framesWritten() const override { return frames_; }
    const std::string& path() const override { return path_; }
    std::string description() const override;

  private:
    void start(int width, int height);
    // A pixel buffer the encoder has finished with, or an empty one.
    std::vector<std::uint8_t> takeBuffer();

    std::string path_;
    const RecordingBackend* sounds_;
    int width_;
    int height_;
    bool active_ = true;
    bool started_ = false;
    bool finished_ = false;
    FrameOverlay overlay_;
    double startTime_ = 0.0;
    long long frames_ = 0;
    std::size_t callsSeen_ = 0;            // every call so far, the recorder's dropped ones included
    std::shared_ptr<VideoWriter> writer_;  // used on the worker after start
    std::shared_ptr<OfflineMix> mix_;
    std::shared_ptr<bool> writerFailed_;
    std::unique_ptr<WorkerThread> worker_;
    // Frames read back into buffers the encoder has handed back: a fresh 2.4 MB buffer a frame is a
    // fresh mapping to fault in and unmap again, which stops every driver thread to flush its TLB.
    struct Buffers {
        std::mutex mutex;
        std::vector<std::vector<std::uint8_t>> free;
    };
    std::shared_ptr<Buffers> buffers_ = std::make_shared<Buffers>();
};

}  // namespace easel

/*
 * Turns each frame of a run into a picture and the stretch of sound that goes with it, and queues
 * both for a worker to encode. The first rendered picture fixes the video's size and opens the
 * file; from then on the writer and the mix belong to the queued jobs. finish() takes them back by
 * waiting for the queue to empty before it closes the file.
 */
#include "engine/video/VideoRecording.h"

#include <mutex>
#include <vector>

#include "engine/audio/RecordingBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/WorkerThread.h"
#include "engine/video/OfflineMix.h"
#include "engine/video/VideoWriter.h"

namespace easel {
namespace {

constexpr int kFramesPerSecond = 30;
// A worker falling behind holds the run back rather than piling up pictures in memory.
constexpr std::size_t kMaxQueuedJobs = 12;

}  // namespace

// A width or height of zero or less falls back on its own, so 1280x0 becomes 1280x640.
VideoRecording::VideoRecording(std::string path, const RecordingBackend* sounds, int width, int height)
    : path_(std::move(path)),
      sounds_(sounds),
      width_(width > 0 ? width : 960),
      height_(height > 0 ? height : 640),
      writerFailed_(std::make_shared<bool>(false)),
      worker_(std::make_unique<WorkerThread>()) {}

// A recording nobody finished is still closed here; after an explicit finish() this call returns
// early.
VideoRecording::~VideoRecording() { finish(); }

std::string VideoRecording::description() const { return writer_ ? writer_->description() : std::string(); }

void VideoRecording::start(int width, int height) {
    started_ = true;
    VideoSettings settings;
    settings.width = width;
    settings.height = height;
    settings.framesPerSecond = kFramesPerSecond;
    // The writer is told the mixer's own rate, so the mixed samples can be passed on unchanged.
    settings.sampleRate = OfflineMix::kSampleRate;
    std::string error;
    std::unique_ptr<VideoWriter> writer = VideoWriter::open(path_, settings, error);
    if (!writer) {
        Log::error("video: cannot write %s (%s); going on without a video", path_.c_str(), error.c_str());
        active_ = false;
        return;
    }
    writer_ = std::move(writer);
    // Names are resolved on the main thread, whose Files the worker must not touch, and handed over as
    // full paths.
    mix_ = std::make_shared<OfflineMix>([](const std::string& path) { return path; });
    Log::info("video: writing %s (%dx%d, %d fps, %s)", path_.c_str(), writer_->width(), writer_->height(),
              kFramesPerSecond, writer_->description().c_str());
}

void VideoRecording::afterFrame(double time) {
    if (!active_ || finished_) return;
    FrameInfo frame = Graphics::screenFrame(width_, height_);
    if (overlay_) frame.overlay = overlay_(frame);
    auto picture = std::make_shared<ImagePixels>();
    picture->rgba = takeBuffer();
    // A failure ends recording for the rest of the run, but jobs already queued still run and
    // finish() still closes their file.
    if (!Graphics::instance().renderOffscreen(frame, *picture)) {
        Log::error("video: rendering is unavailable; going on without a video");
        active_ = false;
        return;
    }
    if (!started_) {
        start(picture->width, picture->height);
        if (!active_) return;
        // The picture after this frame shows what happened during it, from its start on.
        startTime_ = time - 1.0 / kFramesPerSecond;
    }

    std::vector<AudioCallRecord> calls;
    std::vector<std::string> paths;
    if (sounds_ != nullptr) {
        calls = sounds_->callsSince(callsSeen_);
        for (AudioCallRecord& call : calls) {
            // Moves the call from the run's clock to the video's. If the first frame comes at 2.0
            // s, the video starts at about 1.967 s, and a call made at 1.98 s lands at about 0.013
            // s.
            call.t -= startTime_;
            paths.push_back(call.file.empty() ? std::string() : Files::instance().fullPath(call.file));
        }
    }
    // The end of this frame, worked out from the count so that rounding errors do not add up: the
    // 30th frame has frames_ at 29 and ends at exactly 1.0 s.
    const double soundUntil = static_cast<double>(frames_ + 1) / kFramesPerSecond;
    ++frames_;
    worker_->waitUntilFewer(kMaxQueuedJobs);
    // The job captures shared pointers and values but not `this`, so it touches no member that the
    // main thread may be changing.
    worker_->post([writer = writer_, mix = mix_, failed = writerFailed_, picture, calls = std::move(calls),
                   paths = std::move(paths), soundUntil, buffers = buffers_] {
        const auto giveBack = [&] {
            const std::lock_guard<std::mutex> lock(buffers->mutex);
            buffers->free.push_back(std::move(picture->rgba));
        };
        // After a failure the remaining jobs only return their buffers, which lets the queue drain
        // quickly.
        if (*failed) return giveBack();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            AudioCallRecord call = calls[i];
            if (!paths[i].empty()) call.file = paths[i];
            mix->add(call);
        }
        std::vector<float> samples;
        // The frame's calls must be in the mix before this stretch is rendered, since they sound
        // within it.
        mix->renderUntil(soundUntil, samples);
        // Samples are interleaved stereo, so 3200 floats are 1600 sound frames. A picture that
        // fails skips its sound too.
        if (!writer->addFrame(*picture) || !writer->addAudio(samples.data(), samples.size() / 2))
            *failed = true;
        giveBack();
    });
}

std::vector<std::uint8_t> VideoRecording::takeBuffer() {
    const std::lock_guard<std::mutex> lock(buffers_->mutex);
    if (buffers_->free.empty()) return {};
    std::vector<std::uint8_t> buffer = std::move(buffers_->free.back());
    buffers_->free.pop_back();
    return buffer;
}

bool VideoRecording::finish() {
    if (finished_) return writer_ != nullptr && !*writerFailed_;
    finished_ = true;
    // The failure flag has no lock of its own; it, the mix and the writer may be read here only
    // once the worker has gone idle.
    worker_->waitIdle();
    if (!writer_) return false;
    for (const std::string& problem : mix_->problems())
        Log::warning("video: silent sound: %s", problem.c_str());
    if (!*writerFailed_ && writer_->finish()) return true;
    Log::error("video: %s was not written: %s", path_.c_str(), writer_->error().c_str());
    return false;
}

}  // namespace easel

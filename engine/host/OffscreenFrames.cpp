#include "engine/host/OffscreenFrames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/base/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/WorkerThread.h"

namespace easel {
namespace {

// Simulated time is a sum of float steps; a frame a hair short of the mark still counts.
constexpr double kTimeSlack = 1e-6;
constexpr std::size_t kMaxQueuedFrames = 4;  // per writer
// Encoding is most of the cost of a frame; a few writers keep up with the renderer, more only crowd
// the main thread.
constexpr unsigned kMaxWriters = 4;
// Frames are made again at will: fast to write matters more than small or flushed to disk.
constexpr PngOptions kFramePng{1, false};

unsigned writerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMaxWriters);
}

}  // namespace

OffscreenFrames::OffscreenFrames(std::string dir, double everySeconds, int width, int height)
    : dir_(std::move(dir)),
      every_(std::isfinite(everySeconds) && everySeconds > 0.0 ? everySeconds : 1.0),
      width_(width > 0 ? width : 960),
      height_(height > 0 ? height : 640) {
    for (unsigned i = 0; i < writerCount(); ++i) writers_.push_back(std::make_unique<WorkerThread>());
    if (every_ != everySeconds)
        Log::warning("frames: --every %g is not a positive time; using 1 s", everySeconds);
}

OffscreenFrames::~OffscreenFrames() = default;  // the writer finishes its queue as it goes

std::string OffscreenFrames::framePath(int index) const {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", index);
    return (std::filesystem::path(dir_) / name).string();
}

void OffscreenFrames::flush() {
    for (const std::unique_ptr<WorkerThread>& writer : writers_) writer->waitIdle();
}

void OffscreenFrames::afterFrame(double time) {
    if (!active_ || time + kTimeSlack < next_) return;
    // One frame however many marks this step crossed: frames show moments, not a quota.
    while (next_ <= time + kTimeSlack) next_ += every_;

    if (!folderReady_) {
        std::error_code error;
        std::filesystem::create_directories(dir_, error);
        if (error) {
            Log::error("frames: cannot make the folder %s (%s); no frames will be written", dir_.c_str(),
                       error.message().c_str());
            active_ = false;
            return;
        }
        folderReady_ = true;
    }

    FrameInfo frame = Graphics::screenFrame(width_, height_);
    if (overlay_) frame.overlay = overlay_(frame);
    std::optional<ImagePixels> pixels = Graphics::instance().renderOffscreen(frame);
    if (!pixels) {
        // Graphics has said why, once.
        Log::error("frames: rendering is unavailable; going on without frames in %s", dir_.c_str());
        active_ = false;
        return;
    }
    // A writer falling behind holds the run back rather than piling up frames in memory.
    WorkerThread& writer = *writers_[static_cast<std::size_t>(written_) % writers_.size()];
    if (writer.pending() >= kMaxQueuedFrames) writer.waitIdle();
    auto image = std::make_shared<ImagePixels>(std::move(*pixels));
    writer.post([path = framePath(written_), image] { writePngAtomically(path, *image, kFramePng); });
    ++written_;
}

}  // namespace easel

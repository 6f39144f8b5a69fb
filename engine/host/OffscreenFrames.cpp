#include "engine/host/OffscreenFrames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/WorkerThread.h"

namespace easel {
namespace {

// Simulated time is a sum of float steps; a frame a hair short of the mark still counts.
constexpr double kTimeSlack = 1e-6;
constexpr std::size_t kMaxQueuedFrames = 2;  // per writer: with its buffers, about 60 MB in flight at most
// Encoding is most of the cost of a frame; a few writers keep up with the renderer, more only crowd
// the main thread.
constexpr unsigned kMaxWriters = 8;
// Frames are made again at will: fast to write matters more than small or flushed to disk. The
// writers already encode frames side by side, so each encodes its own on its own thread.
constexpr PngOptions kFramePng{1, false, 1};

unsigned writerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMaxWriters);
}

}  // namespace

// Pixel buffers written out come back here for the next frames: a fresh 2.4 MB buffer a frame is a
// fresh mapping to fault in and unmap again, and unmapping stops every driver thread to flush its TLB.
struct OffscreenFrames::BufferPool {
    std::mutex mutex;
    std::vector<std::vector<std::uint8_t>> free;

    std::vector<std::uint8_t> take() {
        const std::lock_guard<std::mutex> lock(mutex);
        if (free.empty()) return {};
        std::vector<std::uint8_t> buffer = std::move(free.back());
        free.pop_back();
        return buffer;
    }
    void give(std::vector<std::uint8_t> buffer) {
        const std::lock_guard<std::mutex> lock(mutex);
        free.push_back(std::move(buffer));
    }
};

OffscreenFrames::OffscreenFrames(std::string dir, double everySeconds, int width, int height)
    : dir_(std::move(dir)),
      every_(std::isfinite(everySeconds) && everySeconds > 0.0 ? everySeconds : 1.0),
      width_(width > 0 ? width : 960),
      height_(height > 0 ? height : 640),
      buffers_(std::make_shared<BufferPool>()) {
    for (unsigned i = 0; i < writerCount(); ++i) writers_.push_back(std::make_unique<WorkerThread>());
    if (every_ != everySeconds)
        Log::warning("frames: --every %g is not a positive time; using 1 s", everySeconds);
}

OffscreenFrames::~OffscreenFrames() = default;  // the writers finish their queues as they go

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
    auto image = std::make_shared<ImagePixels>();
    image->rgba = buffers_->take();
    // The rows are turned over by the writer: the main thread only draws and reads back.
    if (!Graphics::instance().renderOffscreen(frame, *image, false)) {
        // Graphics has said why, once.
        Log::error("frames: rendering is unavailable; going on without frames in %s", dir_.c_str());
        active_ = false;
        return;
    }
    // A writer falling behind holds the run back rather than piling up frames in memory.
    WorkerThread& writer = *writers_[static_cast<std::size_t>(written_) % writers_.size()];
    writer.waitUntilFewer(kMaxQueuedFrames);
    writer.post([path = framePath(written_), image, buffers = buffers_] {
        flipRows(*image);
        writePngAtomically(path, *image, kFramePng);
        buffers->give(std::move(image->rgba));
    });
    ++written_;
}

}  // namespace easel

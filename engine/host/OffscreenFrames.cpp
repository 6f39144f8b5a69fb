#include "engine/host/OffscreenFrames.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/WorkerThread.h"

namespace easel {
namespace {

// Simulated time is a sum of float steps; a frame a hair short of the mark still counts.
constexpr double kTimeSlack = 1e-6;
constexpr std::size_t kMaxQueuedFrames = 8;

}  // namespace

OffscreenFrames::OffscreenFrames(std::string dir, double everySeconds, int width, int height)
    : dir_(std::move(dir)),
      every_(std::isfinite(everySeconds) && everySeconds > 0.0 ? everySeconds : 1.0),
      width_(width > 0 ? width : 960),
      height_(height > 0 ? height : 640),
      writer_(std::make_unique<WorkerThread>()) {
    if (every_ != everySeconds)
        Log::warning("frames: --every %g is not a positive time; using 1 s", everySeconds);
}

OffscreenFrames::~OffscreenFrames() = default;  // the writer finishes its queue as it goes

std::string OffscreenFrames::framePath(int index) const {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", index);
    return (std::filesystem::path(dir_) / name).string();
}

void OffscreenFrames::flush() { writer_->waitIdle(); }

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

    std::optional<ImagePixels> pixels = Graphics::instance().renderScreen(width_, height_);
    if (!pixels) {
        // Graphics has said why, once.
        Log::error("frames: rendering is unavailable; going on without frames in %s", dir_.c_str());
        active_ = false;
        return;
    }
    // A writer falling behind holds the run back rather than piling up frames in memory.
    if (writer_->pending() >= kMaxQueuedFrames) writer_->waitIdle();
    auto image = std::make_shared<ImagePixels>(std::move(*pixels));
    writer_->post([path = framePath(written_), image] { writePngAtomically(path, *image); });
    ++written_;
}

}  // namespace easel

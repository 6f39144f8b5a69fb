#include "engine/render/AsyncDecoder.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/render/ImageCodec.h"

namespace easel {

struct AsyncDecoder::Job {
    std::string fullPath;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool cancelled = false;
    std::optional<ImagePixels> pixels;
};

namespace {

constexpr unsigned kMaxWorkers = 4;

}  // namespace

AsyncDecoder::AsyncDecoder() {
    const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, kMaxWorkers);
    for (unsigned i = 0; i < count; ++i) workers_.push_back(std::make_unique<WorkerThread>());
}
AsyncDecoder::~AsyncDecoder() = default;

void AsyncDecoder::request(Texture& texture) {
    if (jobs_.count(&texture) != 0) return;
    auto job = std::make_shared<Job>();
    job->fullPath = texture.fullPath();
    jobs_.emplace(&texture, job);
    WorkerThread& worker = *workers_[nextWorker_++ % workers_.size()];
    worker.post([job] {
        {
            std::lock_guard<std::mutex> lock(job->mutex);
            if (job->cancelled) return;
        }
        std::optional<ImagePixels> pixels = decodeImageFile(job->fullPath);
        std::lock_guard<std::mutex> lock(job->mutex);
        job->pixels = std::move(pixels);
        job->finished = true;
        job->done.notify_all();
    });
}

std::optional<ImagePixels> AsyncDecoder::take(Texture& texture) {
    std::optional<ImagePixels> pixels;
    const auto it = jobs_.find(&texture);
    if (it != jobs_.end()) {
        std::shared_ptr<Job> job = it->second;
        jobs_.erase(it);
        std::unique_lock<std::mutex> lock(job->mutex);
        job->done.wait(lock, [&job] { return job->finished; });
        pixels = std::move(job->pixels);
    } else {
        pixels = decodeImageFile(texture.fullPath());
    }
    if (!pixels) Log::error("could not decode image %s", texture.fullPath().c_str());
    return pixels;
}

void AsyncDecoder::cancel(const Texture& texture) {
    const auto it = jobs_.find(&texture);
    if (it == jobs_.end()) return;
    {
        std::lock_guard<std::mutex> lock(it->second->mutex);
        it->second->cancelled = true;
    }
    jobs_.erase(it);
}

bool AsyncDecoder::isPending(const Texture& texture) const { return jobs_.count(&texture) != 0; }

std::vector<Texture*> AsyncDecoder::finished() const {
    std::vector<Texture*> ready;
    for (const auto& [texture, job] : jobs_) {
        std::lock_guard<std::mutex> lock(job->mutex);
        if (job->finished) ready.push_back(const_cast<Texture*>(texture));
    }
    return ready;
}

void AsyncDecoder::waitIdle() {
    for (const std::unique_ptr<WorkerThread>& worker : workers_) worker->waitIdle();
}

}  // namespace easel

#include "engine/render/AsyncDecoder.h"

#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/ThreadPriority.h"
#include "engine/render/ImageCodec.h"

namespace easel {

struct AsyncDecoder::Job {
    enum class State { Queued, Running, Finished, Cancelled };
    std::string fullPath;
    State state = State::Queued;  // guarded by Shared::mutex, like pixels
    std::optional<ImagePixels> pixels;
    std::size_t heldBytes = 0;  // of pixels decoded ahead, counted in Shared::aheadBytes
    bool dropped = false;       // its texture went while it was being decoded: nobody will take it
};

// One queue for all workers: a free worker takes the next picture, so small ones never wait behind a
// big background that happened to land on the same thread.
struct AsyncDecoder::Shared {
    std::mutex mutex;
    std::condition_variable done;
    std::condition_variable work;
    std::deque<std::shared_ptr<Job>> queue;
    std::vector<bool> draining;  // per worker: a drain loop is posted or running
    bool flushing = false;       // waitIdle: stop lingering, and decode what is queued whatever it holds
    std::size_t aheadBytes = 0;  // decoded and not yet taken

    // The pixels leave the job (taken, or the job dropped): room for the next picture.
    void release(Job& job) {
        aheadBytes -= job.heldBytes;
        job.heldBytes = 0;
        work.notify_all();
    }
};

namespace {

constexpr unsigned kMaxWorkers = 4;
// A worker whose queue runs dry waits this long for more before its thread ends: a screen asks for
// its pictures one by one, and starting a thread per picture cost the main thread milliseconds.
constexpr std::chrono::milliseconds kLinger{2000};
// Pixel buffers are made on the workers and freed on the main thread after upload. Above this size
// (a 128 x 128 picture) they are mapped on their own and go back to the system when freed; otherwise
// glibc's sliding threshold soon puts them in the workers' arenas, which keep what was freed (megabytes
// of resident memory after each screen).
constexpr int kOwnMappingBytes = 64 * 1024;
// Decoders, the rasteriser's threads and the frame writers would each get a heap of their own, which
// keeps what was freed on it; two are shared by them all.
constexpr int kHeaps = 2;
constexpr int kNice = 10;

}  // namespace

AsyncDecoder::AsyncDecoder() : shared_(std::make_shared<Shared>()) {
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_ARENA_MAX, kHeaps);
    const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, kMaxWorkers);
    shared_->draining.assign(count, false);
    for (unsigned i = 0; i < count; ++i) workers_.push_back(std::make_unique<WorkerThread>());
}
AsyncDecoder::~AsyncDecoder() { waitIdle(); }

std::optional<AsyncDecoder::FileStamp> AsyncDecoder::stampOf(const std::string& fullPath) {
    struct stat info {};
    if (::stat(fullPath.c_str(), &info) != 0) return std::nullopt;
    return FileStamp{static_cast<unsigned long long>(info.st_dev),
                     static_cast<unsigned long long>(info.st_ino), static_cast<long long>(info.st_size),
                     static_cast<long long>(info.st_mtim.tv_sec),
                     static_cast<long long>(info.st_mtim.tv_nsec)};
}

void AsyncDecoder::offer(const std::string& fullPath, ImagePixels pixels) {
    offer_ = Offer{fullPath, stampOf(fullPath), std::move(pixels)};
}

void AsyncDecoder::request(Texture& texture) {
    if (jobs_.count(&texture) != 0) return;
    auto job = std::make_shared<Job>();
    job->fullPath = texture.fullPath();
    if (offer_ && offer_->fullPath == job->fullPath) {
        Offer offered = std::move(*offer_);
        offer_.reset();
        if (offered.stamp && offered.stamp == stampOf(job->fullPath)) {
            job->pixels = std::move(offered.pixels);
            job->state = Job::State::Finished;  // no worker has seen it: no lock needed
            jobs_.emplace(&texture, std::move(job));
            return;
        }
    }
    jobs_.emplace(&texture, job);
    std::size_t idle = workers_.size();
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->queue.push_back(std::move(job));
        for (std::size_t i = 0; i < workers_.size() && idle == workers_.size(); ++i)
            if (!shared_->draining[i]) idle = i;
        if (idle != workers_.size()) shared_->draining[idle] = true;
    }
    shared_->work.notify_all();
    if (idle == workers_.size()) return;  // every worker is draining the queue already
    workers_[idle]->post([shared = shared_, idle] { drain(*shared, idle); });
}

void AsyncDecoder::drain(Shared& shared, std::size_t worker) {
    // Below the main thread and the rasteriser's threads: a frame drawn while a new screen's pictures
    // decode should not wait for a core.
    static thread_local const bool lowered = lowerThisThreadPriority(kNice);
    (void)lowered;
    std::unique_lock<std::mutex> lock(shared.mutex);
    const auto workOrFlush = [&shared] { return !shared.queue.empty() || shared.flushing; };
    // Pictures decoded ahead wait in memory until the renderer uploads them, a few a frame: a big screen
    // arriving while the last one is still on the GPU should not hold all of its pixels at once.
    const auto roomOrFlush = [&shared] { return shared.aheadBytes < kAheadBytes || shared.flushing; };
    while (!shared.queue.empty() ||
           (shared.work.wait_for(lock, kLinger, workOrFlush) && !shared.queue.empty())) {
        if (!roomOrFlush()) {
            shared.work.wait(lock, roomOrFlush);
            continue;  // the queue may have been taken meanwhile
        }
        std::shared_ptr<Job> job = std::move(shared.queue.front());
        shared.queue.pop_front();
        if (job->state != Job::State::Queued) continue;  // cancelled, or the main thread took it
        job->state = Job::State::Running;
        lock.unlock();
        std::optional<ImagePixels> pixels = decodeImageFile(job->fullPath);
        lock.lock();
        job->heldBytes = pixels && !job->dropped ? pixels->rgba.size() : 0;
        shared.aheadBytes += job->heldBytes;
        job->pixels = std::move(pixels);
        job->state = Job::State::Finished;
        shared.done.notify_all();
    }
    shared.draining[worker] = false;
}

std::optional<ImagePixels> AsyncDecoder::take(Texture& texture) {
    std::optional<ImagePixels> pixels;
    const auto it = jobs_.find(&texture);
    bool decodeHere = it == jobs_.end();
    if (!decodeHere) {
        std::shared_ptr<Job> job = it->second;
        jobs_.erase(it);
        std::unique_lock<std::mutex> lock(shared_->mutex);
        if (job->state == Job::State::Queued) {
            // Not started: waiting would also wait for the pictures queued before it.
            job->state = Job::State::Cancelled;
            decodeHere = true;
        } else {
            shared_->done.wait(lock, [&job] { return job->state == Job::State::Finished; });
            pixels = std::move(job->pixels);
            shared_->release(*job);
        }
    }
    if (decodeHere) pixels = decodeImageFile(texture.fullPath());
    if (!pixels) Log::error("could not decode image %s", texture.fullPath().c_str());
    return pixels;
}

void AsyncDecoder::cancel(const Texture& texture) {
    const auto it = jobs_.find(&texture);
    if (it == jobs_.end()) return;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        Job& job = *it->second;
        if (job.state == Job::State::Queued) job.state = Job::State::Cancelled;
        if (job.state == Job::State::Running) job.dropped = true;
        if (job.state == Job::State::Finished) shared_->release(job);
    }
    jobs_.erase(it);
}

bool AsyncDecoder::isPending(const Texture& texture) const { return jobs_.count(&texture) != 0; }

std::vector<Texture*> AsyncDecoder::finished() const {
    std::vector<Texture*> ready;
    std::lock_guard<std::mutex> lock(shared_->mutex);
    for (const auto& [texture, job] : jobs_)
        if (job->state == Job::State::Finished) ready.push_back(const_cast<Texture*>(texture));
    return ready;
}

std::size_t AsyncDecoder::aheadBytes() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->aheadBytes;
}

void AsyncDecoder::waitIdle() {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->flushing = true;
    }
    shared_->work.notify_all();
    for (const std::unique_ptr<WorkerThread>& worker : workers_) worker->waitIdle();
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->flushing = false;
}

}  // namespace easel

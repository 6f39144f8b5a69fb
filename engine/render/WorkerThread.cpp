#include "engine/render/WorkerThread.h"

namespace easel {

WorkerThread::~WorkerThread() { waitIdle(); }

void WorkerThread::post(std::function<void()> job) {
    if (!job) return;
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    if (running_) return;
    // The last thread has left its loop (it touches nothing after that), so joining here is quick.
    if (thread_.joinable()) thread_.join();
    running_ = true;
    thread_ = std::thread([this] { run(); });
}

void WorkerThread::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !running_; });
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::waitUntilFewer(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    progress_.wait(lock, [this, count] { return jobs_.size() + (busy_ ? 1 : 0) < count || !running_; });
}

std::size_t WorkerThread::pending() {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size() + (busy_ ? 1 : 0);
}

void WorkerThread::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!jobs_.empty()) {
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        job = nullptr;  // its captures go before the queue is looked at again
        lock.lock();
        busy_ = false;
        progress_.notify_all();
    }
    running_ = false;
    idle_.notify_all();
}

}  // namespace easel

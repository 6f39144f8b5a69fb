#pragma once
// Runs posted jobs in order on a background thread. The thread lives only while there is work: it
// starts with a post and ends when the queue is empty, and waitIdle() joins it, so nothing is left
// running at exit. Jobs must not touch the scene graph or GL; they hand results back through their
// own synchronisation (a future, Director::runOnMainThread). Post and wait from one thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace easel {

class WorkerThread {
  public:
    WorkerThread() = default;
    // Runs the jobs still queued, then joins.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void post(std::function<void()> job);
    // Blocks until every job posted so far has finished, and joins the thread.
    void waitIdle();
    // Blocks until fewer than `count` jobs are queued or running: a producer that keeps the queue short
    // without draining it, so the thread never runs dry while the producer waits.
    void waitUntilFewer(std::size_t count);
    // Jobs queued or running.
    std::size_t pending();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable idle_;
    std::condition_variable progress_;  // a job finished
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;  // the thread is taking jobs
    bool busy_ = false;     // a job is running
    std::thread thread_;
};

}  // namespace easel

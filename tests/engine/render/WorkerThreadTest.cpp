// The worker's queue as a producer sees it: waiting for room never waits for the whole queue to drain.

#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "engine/render/WorkerThread.h"

namespace easel {
namespace {

TEST(WorkerThreadTest, WaitingForRoomReturnsWhileJobsAreStillQueued) {
    WorkerThread worker;
    worker.waitUntilFewer(1);  // idle: returns at once

    std::vector<std::promise<void>> gates(3);
    std::vector<std::shared_future<void>> opened;
    for (std::promise<void>& gate : gates) opened.push_back(gate.get_future().share());
    std::promise<void> secondStarted;
    worker.post([gate = opened[0]] { gate.wait(); });
    worker.post([gate = opened[1], &secondStarted] {
        secondStarted.set_value();
        gate.wait();
    });
    worker.post([gate = opened[2]] { gate.wait(); });
    EXPECT_EQ(worker.pending(), 3u);

    gates[0].set_value();
    secondStarted.get_future().wait();
    worker.waitUntilFewer(3);  // the second job runs and the third waits: two left
    EXPECT_EQ(worker.pending(), 2u);

    gates[1].set_value();
    gates[2].set_value();
    worker.waitIdle();
    EXPECT_EQ(worker.pending(), 0u);
}

}  // namespace
}  // namespace easel

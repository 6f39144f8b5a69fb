/*
 * Tests timed callbacks and per-frame updates, both through a node and on the scheduler directly.
 * The fixture supplies a running scene and a node, and tick moves time by frames of 1/30 s, so an
 * interval of 0.2 s is 6 frames and 0.1 s is 3. Something scheduled on stage does not count the
 * frame in which it is first seen, which is why several tests run one frame more than the interval
 * needs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/base/EngineTestSupport.h"

namespace easel {
namespace {

using test::tick;

class SchedulerTest : public test::RunningSceneTest {};

TEST_F(SchedulerTest, KeyedScheduleFiresEveryIntervalWithoutDrift) {
    std::vector<int> firedAt;
    int frame = 0;
    node_->schedule([&](float) { firedAt.push_back(frame); }, 0.2f, "collectDataKey");
    tick(1);  // the frame it was scheduled in
    // The loop uses the outer variable that the callback reads, so firedAt holds the number of the
    // frame being run.
    for (frame = 1; frame <= 60; ++frame) tick(1);
    EXPECT_EQ(firedAt, (std::vector<int>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
}

TEST_F(SchedulerTest, UnschedulingFromInsideTheCallbackStopsIt) {
    int fired = 0;
    node_->schedule(
        [&](float) {
            // Removes the entry whose callback is running. In 100 frames it would otherwise fire
            // about 16 times.
            if (++fired == 3) node_->unschedule("collectDataKey");
        },
        0.2f, "collectDataKey");
    tick(100);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(node_->isScheduled("collectDataKey"));
}

TEST_F(SchedulerTest, ScheduleMadeOffStageStartsCountingOnEnter) {
    // The RefPtr keeps the node through the 30 frames below, since no parent holds it and the pool
    // lets go at the first frame's end.
    RefPtr<Node> later(Node::create());
    int fired = 0;
    later->schedule([&](float) { ++fired; }, 0.2f, "poll");
    tick(30);
    EXPECT_EQ(fired, 0);
    scene_->addChild(later.get());
    tick(6);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, OnceFiresOnceAndTheSameKeyReplaces) {
    int first = 0;
    int second = 0;
    node_->scheduleOnce([&](float) { ++first; }, 0.1f, "once");
    node_->scheduleOnce([&](float) { ++second; }, 0.1f, "once");
    tick(20);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // A once-callback may schedule its key again.
    node_->scheduleOnce(
        [&](float) {
            ++second;
            // The first run raises second from 1 to 2 and schedules the key again; the inner
            // callback makes it 3 and schedules nothing further.
            if (second < 4) node_->scheduleOnce([&](float) { ++second; }, 0.1f, "once");
        },
        0.1f, "once");
    tick(20);
    EXPECT_EQ(second, 3);
}

TEST_F(SchedulerTest, UpdateRunsEveryFrameWhileOnStage) {
    struct Ticking : Node {
        float total = 0.0f;
        int calls = 0;
        void update(float dt) override {
            total += dt;
            ++calls;
        }
    };
    auto* ticking = makeAutoreleased<Ticking>();
    scene_->addChild(ticking);
    ticking->scheduleUpdate();
    tick(1);
    EXPECT_EQ(ticking->calls, 0) << "starts on the frame after";
    tick(30);
    EXPECT_EQ(ticking->calls, 30);
    EXPECT_NEAR(ticking->total, 1.0f, 1e-4f);
    ticking->pause();
    tick(5);
    EXPECT_EQ(ticking->calls, 30);
}

TEST_F(SchedulerTest, UpdatersRunByPriorityAfterActions) {
    std::vector<std::string> order;
    Scheduler& scheduler = Director::instance().getScheduler();
    Node* a = Node::create();
    Node* b = Node::create();
    scene_->addChild(a);
    scene_->addChild(b);
    scheduler.scheduleUpdate([&](float) { order.push_back("late"); }, a, 10, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("early"); }, b, -5, false);
    // The first frame starts the updaters and the second runs them. The one with priority 10 was
    // added first, so the result follows priority and not insertion.
    tick(2);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));
}

}  // namespace
}  // namespace easel

/*
 * Pins down the timing and the end state of node actions by stepping the engine frame by frame and
 * reading the node back. An action does not move in the frame in which it is started, so the tests
 * spend one tick on that before they count frames. Frames last 1/30 s, so a move of 30 in 1 s
 * gives 1 per frame, and the expected values follow from such sums.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/base/EngineTestSupport.h"

namespace easel {
namespace {

using test::kFrame;
using test::tick;

class ActionTest : public test::RunningSceneTest {
  protected:
    // Runs the action, lets its starting frame pass, then `frames` more frames.
    void runFor(Action* action, int frames) {
        node_->runAction(action);
        tick(1);
        tick(frames);
    }
};

TEST_F(ActionTest, IntervalActionsReachTheirValuesOnTime) {
    struct Case {
        std::string name;
        std::function<void(Node*)> prepare;
        std::function<Action*()> make;
        int frames;
        std::function<float(Node*)> read;
        float expected;
    };
    auto x = [](Node* n) { return n->getPositionX(); };
    auto y = [](Node* n) { return n->getPositionY(); };
    auto scaleX = [](Node* n) { return n->getScaleX(); };
    auto rotation = [](Node* n) { return n->getRotation(); };
    auto opacity = [](Node* n) { return static_cast<float>(n->getOpacity()); };
    auto red = [](Node* n) { return static_cast<float>(n->getColor().r); };
    auto blue = [](Node* n) { return static_cast<float>(n->getColor().b); };
    auto none = [](Node*) {};
    // 15 frames are half of 1 s and 3 frames half of 0.2 s, so ScaleTo gives 1 + 0.5 * (0.8 - 1) =
    // 0.9. RotateTo treats 270 as -90 and is at -45 half way, while RotateBy is at 135. Half of
    // 255 is 127.5 and 128 is expected, so a truncated 127 would fail.
    const std::vector<Case> cases = {
        {"MoveTo half way", none, [] { return MoveTo::create(1.0f, Vec2(100, 0)); }, 15, x, 50.0f},
        {"MoveTo at the end", none, [] { return MoveTo::create(1.0f, Vec2(100, 0)); }, 30, x, 100.0f},
        {"MoveTo holds after the end", none, [] { return MoveTo::create(1.0f, Vec2(100, 0)); }, 40, x,
         100.0f},
        {"MoveBy adds to the start", [](Node* n) { n->setPosition(10, 10); },
         [] { return MoveBy::create(0.5f, Vec2(30, -30)); }, 15, y, -20.0f},
        {"ScaleTo", none, [] { return ScaleTo::create(0.2f, 0.8f); }, 3, scaleX, 0.9f},
        {"ScaleBy multiplies", [](Node* n) { n->setScale(1.5f); }, [] { return ScaleBy::create(1.0f, 2.0f); },
         30, scaleX, 3.0f},
        {"RotateTo turns the short way", none, [] { return RotateTo::create(1.0f, 270.0f); }, 15, rotation,
         -45.0f},
        {"RotateBy turns the whole way", none, [] { return RotateBy::create(1.0f, 270.0f); }, 15, rotation,
         135.0f},
        {"FadeOut", none, [] { return FadeOut::create(1.0f); }, 15, opacity, 128.0f},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1.0f); }, 30, opacity,
         255.0f},
        {"FadeTo", [](Node* n) { n->setOpacity(200); }, [] { return FadeTo::create(1.0f, 100); }, 15, opacity,
         150.0f},
        {"TintTo", none, [] { return TintTo::create(1.0f, 0, 0, 0); }, 15, red, 128.0f},
        {"TintBy",
         [](Node* n) {
             n->setColor({200, 100, 100});
         },
         [] { return TintBy::create(1.0f, -100, 0, 50); }, 30, blue, 150.0f},
        {"DelayTime changes nothing", [](Node* n) { n->setPosition(5, 5); },
         [] { return DelayTime::create(1.0f); }, 15, x, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stage is rebuilt for each case; without that, the -45 degrees left by RotateTo would
        // turn RotateBy's 135 into 90.
        Director::instance().reset();
        SetUp();
        c.prepare(node_);
        runFor(c.make(), c.frames);
        EXPECT_NEAR(c.read(node_), c.expected, 1e-3f);
    }
}

TEST_F(ActionTest, ZeroDurationCompletesOnItsFirstStep) {
    node_->setColor({10, 20, 30});
    node_->setScale(1.7f);
    // The reset a scene applies to a highlighted node: a zero-length tint back to white.
    node_->runAction(TintTo::create(0.0f, 255, 255, 255));
    // Both parts take no time, so one step has to pass through the scaling and reach Hide as well.
    node_->runAction(Sequence::create(ScaleTo::create(0.0f, 2.0f), Hide::create()));
    tick(1);  // the frame they were started in
    EXPECT_EQ(node_->getColor(), Color3B({10, 20, 30}));
    tick(1);
    EXPECT_EQ(node_->getColor(), Color3B::white());
    EXPECT_FLOAT_EQ(node_->getScaleX(), 2.0f);
    EXPECT_FALSE(node_->isVisible());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionStartedDuringAFrameFirstAdvancesOnTheNext) {
    std::vector<float> seen;
    // Started from a callback in the middle of the action update.
    node_->runAction(CallFunc::create([this] { node_->runAction(MoveBy::create(1.0f, Vec2(30, 0))); }));
    tick(1);  // frame in which the CallFunc was added
    tick(1);  // the CallFunc fires and starts the move
    // The move was added in the middle of this frame's update, so the position is still 0; the
    // next frame adds 30 / 30 = 1.
    seen.push_back(node_->getPositionX());
    tick(1);
    seen.push_back(node_->getPositionX());
    EXPECT_FLOAT_EQ(seen[0], 0.0f);
    EXPECT_NEAR(seen[1], 1.0f, 1e-4f);

    // Started between frames (as a touch handler would): still nothing in the frame it was started in.
    Node* other = Node::create();
    scene_->addChild(other);
    other->runAction(MoveBy::create(1.0f, Vec2(30, 0)));
    tick(1);
    EXPECT_FLOAT_EQ(other->getPositionX(), 0.0f);
    tick(1);
    EXPECT_NEAR(other->getPositionX(), 1.0f, 1e-4f);
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextPart) {
    // Four frames are 4/30 s: the first move uses three of them, and the fourth carries the second
    // move a third of its way, 10 / 3.
    runFor(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.1f, Vec2(0, 10))), 4);
    EXPECT_NEAR(node_->getPositionX(), 10.0f, 1e-4f);
    EXPECT_NEAR(node_->getPositionY(), 10.0f / 3.0f, 1e-3f);
}

TEST_F(ActionTest, DelayThenCallbackFiresOnTheFrameTheDelayEnds) {
    int fired = 0;
    int firedAtFrame = -1;
    int frame = 0;
    node_->runAction(Sequence::create(DelayTime::create(0.8f), CallFunc::create([&] {
                                          ++fired;
                                          firedAtFrame = frame;
                                      })));
    tick(1);
    // The callback reads this counter by reference, which tells in which frame it fired. The loop
    // runs 16 frames past the expected one, so a second call would show in fired.
    for (frame = 1; frame <= 40; ++frame) tick(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedAtFrame, 24);  // 0.8 s = 24 frames of 1/30 s
}

TEST_F(ActionTest, SpawnRunsPartsTogetherForTheLongestDuration) {
    Action* spawn = Spawn::create(MoveBy::create(0.2f, Vec2(20, 0)), FadeOut::create(0.4f));
    runFor(spawn, 6);
    // After 0.2 s the move is complete and the fade is half way, at 127.5. The spawn counts as one
    // running action until its longest part ends at 0.4 s.
    EXPECT_NEAR(node_->getPositionX(), 20.0f, 1e-4f);
    EXPECT_NEAR(node_->getOpacity(), 128, 1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    tick(6);
    EXPECT_EQ(node_->getOpacity(), 0);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRunsTheInnerActionTheGivenNumberOfTimes) {
    int calls = 0;
    node_->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })), 3));
    tick(1);
    tick(4);
    // 4/30 s is one full pass of 0.1 s and a third of the next, so 10 + 3.333, with the callback
    // reached once.
    EXPECT_NEAR(node_->getPositionX(), 13.333f, 1e-2f);
    EXPECT_EQ(calls, 1);
    // The three passes need 0.3 s; these ticks bring the total to 0.8 s, so a fourth pass would
    // show.
    tick(20);
    EXPECT_NEAR(node_->getPositionX(), 30.0f, 1e-3f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverKeepsItsPhaseOverManyCycles) {
    // A 0.25 s cycle is 7.5 frames: every other cycle ends mid-frame, so dropping the leftover time
    // would shift the phase by half a frame per cycle.
    node_->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.125f, Vec2(0, 7)), MoveBy::create(0.125f, Vec2(0, -7)))));
    tick(1);
    tick(300);  // 10 s = 40 cycles
    EXPECT_NEAR(node_->getPositionY(), 0.0f, 1e-2f);
    // A move that had stopped could also read 0 above; one more frame must give 7 * (1/30) /
    // 0.125, about 1.867, the first step of a new cycle.
    tick(1);
    EXPECT_NEAR(node_->getPositionY(), 7.0f * kFrame / 0.125f, 1e-2f);
}

TEST_F(ActionTest, StoppingByTagLeavesTheOthersRunning) {
    Action* move = MoveBy::create(1.0f, Vec2(30, 0));
    move->setTag(7);
    Action* fade = FadeOut::create(1.0f);
    fade->setTag(8);
    node_->runAction(move);
    node_->runAction(fade);
    tick(1);
    tick(3);
    // The same pointer is expected back, so the node runs the action it was given and not a copy.
    EXPECT_EQ(node_->getActionByTag(7), move);
    node_->stopActionByTag(7);
    EXPECT_EQ(node_->getActionByTag(7), nullptr);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    const float stoppedAt = node_->getPositionX();
    tick(3);
    EXPECT_FLOAT_EQ(node_->getPositionX(), stoppedAt);
    EXPECT_LT(node_->getOpacity(), 255);

    node_->stopAllActions();
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    const std::uint8_t faded = node_->getOpacity();
    tick(3);
    EXPECT_EQ(node_->getOpacity(), faded);
}

TEST_F(ActionTest, ActionsAdvanceOnlyOnStageAndUnpaused) {
    Node* offStage = Node::create();
    offStage->retain();  // nothing else holds it before it goes on stage
    offStage->runAction(MoveBy::create(1.0f, Vec2(30, 0)));
    tick(5);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 0.0f) << "a node not on stage does not move";

    scene_->addChild(offStage);
    // These three ticks give the full 3 units: the action was started in an earlier frame, so
    // going on stage costs no extra starting frame. The five ticks spent off stage are not made up
    // for either.
    tick(3);
    EXPECT_NEAR(offStage->getPositionX(), 3.0f, 1e-3f);

    offStage->pause();
    tick(3);
    EXPECT_NEAR(offStage->getPositionX(), 3.0f, 1e-3f);
    offStage->resume();
    tick(3);
    EXPECT_NEAR(offStage->getPositionX(), 6.0f, 1e-3f);
    offStage->release();
}

TEST_F(ActionTest, RunningActionRetainsItsTarget) {
    tick(1);  // drain the pool's reference
    const std::uint32_t before = node_->referenceCount();
    node_->runAction(DelayTime::create(0.1f));
    EXPECT_EQ(node_->referenceCount(), before + 1);
    // One starting frame and three frames of 1/30 s complete the 0.1 s delay, after which the
    // extra reference has to be gone.
    tick(1);
    tick(3);
    EXPECT_EQ(node_->referenceCount(), before);
}

TEST_F(ActionTest, CallbackThatStopsEverythingEndsTheSequenceThere) {
    int after = 0;
    node_->runAction(Sequence::create(CallFunc::create([this] { node_->stopAllActions(); }),
                                      CallFunc::create([&] { ++after; }), MoveBy::create(0.1f, Vec2(10, 0))));
    // Without the stop, the second callback would follow in the same step, as callbacks take no
    // time, and the move would be under way after five ticks.
    tick(5);
    EXPECT_EQ(after, 0);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 0.0f);
}

TEST_F(ActionTest, RemoveSelfMidSequenceFreesTheNodeWithoutFiringTheRest) {
    int after = 0;
    node_->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    tick(1);
    // The node leaves the scene during these ticks and may be freed then, so the checks below look
    // at the scene and the counter, not at node_.
    tick(10);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0);
}

// The compositions a scene uses to draw the eye: they must cycle back to where they began.
TEST_F(ActionTest, EasedEndlessCyclesReturnToTheirStart) {
    const float t = 0.3f;
    // The easing wraps the whole sequence, so it bends the time across all four parts. The curve
    // passes through one half at the middle of the cycle, where the sequence has finished its
    // first delay and the growth to 1.1; that is frame 18 of 36.
    node_->runAction(RepeatForever::create(EaseBounceInOut::create(Sequence::create(
        DelayTime::create(t), ScaleTo::create(t, 1.1f), DelayTime::create(t), ScaleTo::create(t, 1.0f)))));
    Node* pointer = Node::create();
    scene_->addChild(pointer);
    pointer->runAction(RepeatForever::create(EaseExponentialInOut::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(0, -15)), MoveBy::create(0.5f, Vec2(0, 15))))));
    tick(1);

    float lowest = 10.0f;
    float highest = 0.0f;
    float pointerAfterFirstCycle = 0.0f;
    for (int frame = 1; frame <= 360; ++frame) {  // ten scale cycles of 1.2 s, twelve pointer cycles
        tick(1);
        lowest = std::min(lowest, node_->getScaleX());
        highest = std::max(highest, node_->getScaleX());
        if (frame % 36 == 18) {
            EXPECT_NEAR(node_->getScaleX(), 1.1f, 1e-3f) << "frame " << frame;
        }
        // The pointer's cycle is 30 frames; at its middle the move by -15 is complete.
        if (frame % 30 == 15) {
            EXPECT_NEAR(pointer->getPositionY(), -15.0f, 1e-3f) << "frame " << frame;
        }
        if (frame == 30) pointerAfterFirstCycle = pointer->getPositionY();
    }
    EXPECT_NEAR(node_->getScaleX(), 1.0f, 1e-4f);
    // The exponential curve leaps to 2^-11 just after 0, so a new cycle starts a hair off the origin;
    // what matters is that it does not drift.
    EXPECT_NEAR(pointer->getPositionY(), pointerAfterFirstCycle, 1e-3f);
    // 2^-11 of a 1 s cycle is about 0.00049 s, in which the pointer moves 15 * 0.00049 / 0.5,
    // about 0.015, so 0.02 leaves just enough room.
    EXPECT_NEAR(pointer->getPositionY(), 0.0f, 0.02f);
    EXPECT_GE(lowest, 1.0f - 1e-4f);
    EXPECT_LE(highest, 1.1f + 1e-4f);
}

TEST_F(ActionTest, MoveByKeepsMovesMadeWhileItRuns) {
    // A shaking object that the child drags follows the finger and keeps shaking.
    node_->runAction(MoveBy::create(1.0f, Vec2(0, 30)));
    tick(1);
    tick(15);
    // Half way, the node is moved sideways from outside. MoveBy has to add its own share to the
    // current position; writing start plus progress would throw the 100 away.
    node_->setPosition(node_->getPosition() + Vec2(100, 0));
    tick(15);
    EXPECT_NEAR(node_->getPositionX(), 100.0f, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), 30.0f, 1e-3f);
}

TEST_F(ActionTest, MissingActionsAreSkippedNotFatal) {
    test::LogCapture log;
    EXPECT_EQ(node_->runAction(nullptr), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    // The null part is dropped and the rest kept, so the move still reaches 10 in three frames.
    Action* sequence =
        Sequence::create(static_cast<FiniteTimeAction*>(nullptr), MoveBy::create(0.1f, Vec2(10, 0)));
    ASSERT_NE(sequence, nullptr);
    runFor(sequence, 3);
    EXPECT_NEAR(node_->getPositionX(), 10.0f, 1e-4f);
    // Skipping must leave a trace in the log, though a single line is enough to pass here.
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace
}  // namespace easel

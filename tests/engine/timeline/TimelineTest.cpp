/*
 * Plays timelines built from small scene files and checks the node values they produce against
 * hand-computed ones. A scene file is written, its node tree and timeline are read from it, the
 * timeline runs as an action on the tree's root, and ticks then move it before positions, scales,
 * opacities and the like are read back. One tick advances a playing timeline by two frames, and
 * the expected frames all follow from that. The first tick after runAction only starts the action,
 * so tests spend it before they count.
 */
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/timeline/SceneReader.h"
#include "engine/timeline/Timeline.h"
#include "tests/engine/timeline/StageFixture.h"

namespace easel {
namespace {

// The body's x equals the frame shown, so positions read back as frames.
const char* const kWalker = R"({
  root: { name: "root", children: [ {name: "body", children: [ {name: "arm"} ]} ] },
  timeline: { duration: 60,
    animations: [ {name: "walk", start: 10, end: 30}, {name: "short", start: 40, end: 50},
                  {name: "still", start: 55, end: 55} ],
    tracks: [ { path: "body", property: "Position", keyframes: [ {frame: 0, x: 0, y: 5}, {frame: 60, x: 60, y: 5} ] } ]
  }
})";

// Two animations moving different parts, for two timelines on one node.
const char* const kPupil = R"({
  root: { name: "pupil", size: {width: 100, height: 200},
          children: [ {name: "body", children: [ {name: "arm"} ]} ] },
  timeline: {
    animations: [ {name: "Breathing", start: 0, end: 20}, {name: "Wave", start: 30, end: 60} ],
    tracks: [
      { path: "body", property: "Scale", keyframes: [ {frame: 0, x: 1}, {frame: 10, x: 1.2}, {frame: 20, x: 1} ] },
      { path: "body/arm", property: "Rotation",
        keyframes: [ {frame: 30, value: 0}, {frame: 40, value: 90}, {frame: 60, value: 0} ] }
    ]
  }
})";

// Holds the tree and timeline of the file under test, so helpers and test bodies can reach both
// without passing them around.
class TimelineTest : public test::StageFixture {
  protected:
    // Builds the file's tree, adds it to the stage and runs the file's timeline on its root.
    Timeline* stage(const std::string& file) {
        // A second call replaces both references but leaves the earlier root on the stage, so a
        // test that stages repeatedly removes the old root itself.
        root_ = SceneReader::createNode(file);
        scene()->addChild(root_.get());
        timeline_ = SceneReader::createTimeline(file);
        root_->runAction(timeline_.get());
        tick();  // an action run during a frame starts moving on the next one
        // The raw pointer is good only while timeline_ holds this timeline; the next call to
        // stage() replaces it.
        return timeline_.get();
    }
    Node* node(const std::string& path) const { return root_->findChild(path); }
    float bodyX() const { return node("body")->getPositionX(); }

    RefPtr<Node> root_;
    // A reference separate from the tree's, so the timeline outlives root_ when a test drops the
    // tree.
    RefPtr<Timeline> timeline_;
};

TEST_F(TimelineTest, ShowsTheFrameForTheTimePlayed) {
    writeScene("walker.csb", kWalker);
    struct Case {
        const char* animation;
        bool loop;
        int ticks;
        int frame;
    };
    // A range includes both its ends, so a loop is end - start + 1 frames long. Looped "walk" has
    // 21: after 11 ticks 10 + 22 = 32 is past 30 and wraps to 32 - 21 = 11. "short" has 11: after
    // 11 ticks 40 + 22 = 62 wraps twice to 40. Played once, the frame stays at the end instead.
    // "still" is one frame long and must hold 55 either way.
    const Case cases[] = {
        {"walk", false, 0, 10},  {"walk", false, 1, 12},  {"walk", false, 5, 20},  {"walk", false, 10, 30},
        {"walk", false, 11, 30}, {"walk", false, 40, 30}, {"walk", true, 10, 30},  {"walk", true, 11, 11},
        {"short", true, 5, 50},  {"short", true, 6, 41},  {"short", true, 11, 40}, {"short", true, 12, 42},
        {"still", false, 3, 55}, {"still", true, 3, 55},
    };
    Timeline* timeline = stage("walker.csb");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + (c.loop ? " looped" : " once") + ", ticks " +
                     std::to_string(c.ticks));
        // One timeline serves all cases, so play must also discard the range, loop flag and
        // finished state of the case before. With 0 ticks the start frame must already be shown by
        // play itself.
        timeline->play(c.animation, c.loop);
        tick(c.ticks);
        EXPECT_EQ(timeline->getCurrentFrame(), c.frame);
        // The body's keys lie at 0 and 60, outside all three ranges, so this also checks that a
        // range shows values blended from keys beyond its ends.
        EXPECT_FLOAT_EQ(bodyX(), static_cast<float>(c.frame));
        EXPECT_EQ(timeline->getCurrentAnimationName(), c.animation);
    }
}

TEST_F(TimelineTest, PlayingOnceStopsOnTheLastFrameAndCallsBackOnce) {
    writeScene("walker.csb", kWalker);
    Timeline* timeline = stage("walker.csb");
    int calls = 0;
    timeline->setLastFrameCallback([&] { ++calls; });
    timeline->play("walk", false);
    // Nine ticks reach 10 + 18 = 28, one tick short of the end at 30.
    tick(9);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(timeline->isPlaying());
    tick(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timeline->isPlaying());
    tick(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(bodyX(), 30.0f);

    timeline->play("short", true);
    // 120 frames are more than ten passes of the 11-frame loop, and none of the wraps may count as
    // a last frame.
    tick(60);
    EXPECT_EQ(calls, 1) << "a loop never ends";
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, TheCallbackMayChainAnotherAnimation) {
    writeScene("walker.csb", kWalker);
    Timeline* timeline = stage("walker.csb");
    // Clearing first stops the end of "short" from calling this again and restarting it. The
    // lambda still reads its captured pointer after the clear, so the timeline has to keep the
    // running callback alive until it returns.
    timeline->setLastFrameCallback([timeline] {
        timeline->clearLastFrameCallback();
        timeline->play("short", false);
    });
    timeline->play("walk", false);
    tick(10);
    EXPECT_EQ(timeline->getCurrentAnimationName(), "short");
    // Exactly 40: the tick that ended "walk" must not also advance the animation chained from its
    // callback.
    EXPECT_EQ(timeline->getCurrentFrame(), 40);
    tick(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 50);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, GoToFrameShowsItAndHolds) {
    writeScene("walker.csb", kWalker);
    Timeline* timeline = stage("walker.csb");
    struct Case {
        int asked;
        int shown;
    };
    // Requests outside the timeline's 0 to 60 are clamped: 500 shows 60 and -4 shows 0.
    for (const Case c : {Case{0, 0}, Case{37, 37}, Case{60, 60}, Case{500, 60}, Case{-4, 0}}) {
        // A running loop comes first, so the jump has to leave the range 40 to 50 and stop the
        // playback, not merely change the frame.
        timeline->play("short", true);
        tick(2);
        timeline->gotoFrameAndPause(c.asked);
        EXPECT_FLOAT_EQ(bodyX(), static_cast<float>(c.shown)) << c.asked;
        tick(10);
        EXPECT_EQ(timeline->getCurrentFrame(), c.shown) << c.asked;
        EXPECT_FALSE(timeline->isPlaying());
    }
    timeline->gotoFrameAndPlay(50, false);
    tick(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    // Here the range is the whole timeline, 61 frames with both ends: 58 + 4 = 62 wraps to 62 - 61
    // = 1.
    timeline->gotoFrameAndPlay(58, true);
    tick(2);
    EXPECT_EQ(timeline->getCurrentFrame(), 1) << "the whole timeline loops through frame 0";
}

TEST_F(TimelineTest, PauseResumeAndStop) {
    writeScene("walker.csb", kWalker);
    Timeline* timeline = stage("walker.csb");
    timeline->play("walk", false);
    tick(2);
    timeline->pause();
    tick(5);
    // Two ticks gave 10 + 4 = 14; the five ticks while paused add nothing, and resume goes on from
    // 14 rather than catching up.
    EXPECT_EQ(timeline->getCurrentFrame(), 14);
    EXPECT_FALSE(timeline->isPlaying());
    timeline->resume();
    tick(1);
    EXPECT_EQ(timeline->getCurrentFrame(), 16);
    timeline->stop();
    timeline->resume();
    tick(3);
    EXPECT_EQ(timeline->getCurrentFrame(), 16) << "stop is not undone by resume";
    timeline->play("walk", false);
    // No tick in between: play must rewind and show frame 10 at once, even after stop.
    EXPECT_EQ(timeline->getCurrentFrame(), 10) << "play starts again from the range's start";
}

TEST_F(TimelineTest, StateChosenBeforeRunningIsShownWhenItStarts) {
    writeScene("walker.csb", kWalker);
    root_ = SceneReader::createNode("walker.csb");
    scene()->addChild(root_.get());
    timeline_ = SceneReader::createTimeline("walker.csb");
    timeline_->gotoFrameAndPause(33);
    // The timeline has no target yet, so the chosen frame is remembered but moves nothing.
    // runAction then applies it immediately, without waiting for a tick.
    EXPECT_FLOAT_EQ(bodyX(), 0.0f);
    root_->runAction(timeline_.get());
    EXPECT_FLOAT_EQ(bodyX(), 33.0f);
}

TEST_F(TimelineTest, UnknownAnimationsAndMissingFilesChangeNothing) {
    writeScene("walker.csb", kWalker);
    Timeline* timeline = stage("walker.csb");
    timeline->play("walk", true);
    tick(3);
    {
        test::LogCapture log;
        // Names are case-sensitive. The failed call must leave "walk" running from frame 16, so
        // the next tick gives 18, and the log must name both the animation and the file.
        timeline->play("Walk", false);
        EXPECT_TRUE(log.contains("\"Walk\""));
        EXPECT_TRUE(log.contains("walker.csb"));
    }
    tick(1);
    EXPECT_EQ(timeline->getCurrentAnimationName(), "walk");
    EXPECT_EQ(timeline->getCurrentFrame(), 18);
    EXPECT_FALSE(timeline->hasAnimation("Walk"));
    ASSERT_NE(timeline->getAnimationInfo("walk"), nullptr);
    EXPECT_EQ(timeline->getAnimationInfo("walk")->end, 30);

    test::LogCapture log;
    RefPtr<Timeline> missing = SceneReader::createTimeline("nothere.csb");
    // A missing file yields an empty timeline rather than null, so callers can run and play it
    // without checking; it stays on frame 0.
    ASSERT_NE(missing, nullptr);
    scene()->runAction(missing.get());
    missing->play("anything", true);
    missing->gotoFrameAndPause(5);
    tick(3);
    EXPECT_EQ(missing->getCurrentFrame(), 0);
    EXPECT_TRUE(log.contains("nothere.csb"));
}

// Two timelines loaded from one file, run on one node: each drives the tracks of what it plays.
TEST_F(TimelineTest, TwoTimelinesFromOneFileDriveTheirOwnTracks) {
    writeScene("pupil.csb", kPupil);
    // Both orders are tried because the timeline that runs later writes later: if it also wrote
    // the tracks of the other's animation, it would overwrite them.
    for (const bool breathingFirst : {true, false}) {
        SCOPED_TRACE(breathingFirst ? "breathing runs first" : "acting runs first");
        RefPtr<Node> pupil = SceneReader::createNode("pupil.csb");
        scene()->addChild(pupil.get());
        RefPtr<Timeline> breathing = SceneReader::createTimeline("pupil.csb");
        RefPtr<Timeline> acting = SceneReader::createTimeline("pupil.csb");
        if (breathingFirst) pupil->runAction(breathing.get());
        pupil->runAction(acting.get());
        if (!breathingFirst) pupil->runAction(breathing.get());
        breathing->gotoFrameAndPause(0);
        breathing->play("Breathing", true);
        acting->play("Wave", false);
        // Five moving ticks are 10 frames: "Breathing" stands at 0 + 10 and "Wave" at 30 + 10,
        // each on its middle key.
        tick(6);  // the first tick only starts the actions
        Node* body = pupil->findChild("body");
        Node* arm = pupil->findChild("body/arm");
        EXPECT_NEAR(body->getScaleX(), 1.2f, 1e-5f) << "breathing frame 10";
        EXPECT_NEAR(arm->getRotation(), 90.0f, 1e-4f) << "wave frame 40";
        tick(5);
        EXPECT_NEAR(body->getScaleX(), 1.0f, 1e-5f) << "breathing frame 20";
        EXPECT_NEAR(arm->getRotation(), 45.0f, 1e-4f) << "wave frame 50";
        tick(10);
        EXPECT_NEAR(arm->getRotation(), 0.0f, 1e-4f) << "wave ends on frame 60";
        EXPECT_FALSE(acting->isPlaying());
        EXPECT_TRUE(breathing->isPlaying());
        pupil->removeFromParent();
    }
}

TEST_F(TimelineTest, EasedKeysShapeTheValuesBetweenThem) {
    struct Case {
        const char* ease;
        float atFrame4;
    };
    // Values at t = 0.4 of the way from 0 to 100, shaped by the ease of the earlier key: QuadIn is
    // 0.4 squared, 16; QuadOut is 1 - 0.6 squared, 64; ExpoOut is 1 - 2^-4, 93.75. BackIn dips
    // below its start, so results must not be clamped to the two keys.
    const Case cases[] = {{"Linear", 40.0f},    {"Constant", 0.0f},   {"QuadIn", 16.0f},
                          {"QuadOut", 64.0f},   {"CubicIn", 6.4f},    {"SineInOut", 34.5492f},
                          {"BackIn", -9.9352f}, {"BounceOut", 91.0f}, {"ExpoOut", 93.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ease);
        // The same file name is rewritten on every pass, so the reader must pick up the new
        // contents; a stale copy would show the previous curve.
        writeScene("ease.csb", std::string(R"({ root: { children: [ {name: "body"} ] }, timeline: { tracks: [
            { path: "body", property: "Position", keyframes: [ {frame: 0, x: 0, ease: ")") +
                                   c.ease + R"("}, {frame: 10, x: 100} ] } ] } })");
        Timeline* timeline = stage("ease.csb");
        timeline->gotoFrameAndPause(4);
        EXPECT_NEAR(bodyX(), c.atFrame4, 0.01f);
        timeline->gotoFrameAndPause(10);
        EXPECT_FLOAT_EQ(bodyX(), 100.0f);
        root_->removeFromParent();
    }
}

TEST_F(TimelineTest, VisibleAndImageStepWhileOpacityAndColourBlend) {
    writeImage("a.png", 10, 20);
    writeImage("b.png", 30, 40);
    writeScene("steps.csb", R"({
      root: { children: [ {name: "flag"}, {kind: "Sprite", name: "pic", image: "a.png"} ] },
      timeline: { tracks: [
        { path: "flag", property: "Visible", keyframes: [ {frame: 0, visible: false}, {frame: 10, visible: true} ] },
        { path: "pic", property: "Image", keyframes: [ {frame: 0, image: "a.png"}, {frame: 10, image: "b.png"} ] },
        { path: "pic", property: "Opacity", keyframes: [ {frame: 0, value: 0}, {frame: 10, value: 255} ] },
        { path: "pic", property: "Color",
          keyframes: [ {frame: 0, color: {r: 0, g: 0, b: 0}}, {frame: 10, color: {r: 255, g: 100, b: 0}} ] }
      ] }
    })");
    struct Case {
        int frame;
        bool visible;
        const char* image;
        float width;
        int opacity;
        Color3B color;
    };
    // Visible and Image hold the earlier key until the next one is reached, so frame 9 still shows
    // the first. Blended channels round to nearest, halves up: at frame 5, 127.5 becomes 128. The
    // last case goes back from 10 to 3, where the stepped values must revert too.
    const Case cases[] = {{0, false, "a.png", 10, 0, {0, 0, 0}},
                          {5, false, "a.png", 10, 128, {128, 50, 0}},
                          {9, false, "a.png", 10, 230, {230, 90, 0}},
                          {10, true, "b.png", 30, 255, {255, 100, 0}},
                          {3, false, "a.png", 10, 77, {77, 30, 0}}};
    Timeline* timeline = stage("steps.csb");
    auto* pic = dynamic_cast<Sprite*>(node("pic"));
    ASSERT_NE(pic, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        timeline->gotoFrameAndPause(c.frame);
        EXPECT_EQ(node("flag")->isVisible(), c.visible);
        EXPECT_EQ(pic->imageName(), c.image);
        // The size follows the image: swapping the picture resizes the sprite as well.
        EXPECT_EQ(pic->getContentSize().width, c.width);
        EXPECT_EQ(pic->getOpacity(), c.opacity);
        EXPECT_EQ(pic->getColor(), c.color);
    }
}

TEST_F(TimelineTest, ANodeRemovedWhilePlayingIsNeverWrittenAfterItIsGone) {
    writeScene("walker.csb", kWalker);
    Timeline* timeline = stage("walker.csb");
    timeline->play("short", true);
    tick(2);
    // Taken as a raw pointer on purpose: once the tree is gone, only a reference held by the
    // timeline keeps the body alive for the checks below.
    Node* body = node("body");
    body->removeFromParent();
    root_->removeFromParent();
    root_.reset();
    tick(5);
    timeline->play("walk", false);
    timeline->gotoFrameAndPause(20);
    tick(2);
    // The timeline still holds the removed body, so writing it is safe (the sanitizer build checks that
    // nothing freed was touched) and it shows the frame it was sent to, off the tree.
    EXPECT_EQ(body->getParent(), nullptr);
    EXPECT_GE(body->referenceCount(), 1u);
    EXPECT_EQ(body->getPosition(), easel::Vec2(20.0f, 5.0f));
}

}  // namespace
}  // namespace easel

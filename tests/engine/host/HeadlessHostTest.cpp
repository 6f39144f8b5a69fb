/*
 * Runs HeadlessHost without a window and checks that its clock, its script commands, its touches
 * and its state dump agree with what the scene experienced. The tests install a host first, then
 * start a probe scene, then move time on with advance() or a script. Touches are given in design
 * units, pass through screen pixels and are recorded by the probe layer. Dumps are checked both as
 * a DumpState from snapshot() and as JSON parsed with jansson.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/action/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/host/HeadlessHost.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/Timeline.h"

namespace easel {
namespace {

// Remembers where touches began, in design units. The host reports this class as the running
// scene, although the layer is a child of a plain Scene.
class ProbeLayer : public Layer {
  public:
    static ProbeLayer* create() { return makeAutoreleased<ProbeLayer>(); }
    std::vector<Vec2> touches;
};

class HeadlessHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::instance().reset();
        // The seed and the test name keep the folders of different tests apart, and removing the
        // folder first clears anything left by an earlier run under the same name.
        directory_ = std::filesystem::temp_directory_path() /
                     ("headless-host-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                      "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
        Settings::instance().open((directory_ / "settings.db").string());
    }
    void TearDown() override {
        // The test's own host has already been destroyed by now, as it is a local of the test
        // body. The director goes first so that the scenes are released while the settings are
        // still open, and the settings are closed before their file is deleted.
        Director::instance().reset();
        Settings::instance().close();
        Audio::instance().setBackend(nullptr);
        std::filesystem::remove_all(directory_);
    }

    // A scene whose layer records where touches begin, with a named child box at (100, 100).
    ProbeLayer* runProbeScene() {
        // The returned layer belongs to the scene, so the pointer is good only while that scene is
        // alive.
        Scene* scene = Scene::create();
        ProbeLayer* layer = ProbeLayer::create();
        layer->setName("screen");
        Node* box = Node::create();
        box->setName("box");
        box->setContentSize(Size(40, 20));
        box->setAnchorPoint(Vec2(0.5f, 0.5f));
        // With a centred anchor the 40 x 20 box spans x 80 to 120 and y 90 to 110, which is where
        // the dump test gets its left edge of 80.
        box->setPosition(100, 100);
        layer->addChild(box);
        Node* inner = Node::create();
        inner->setName("box");  // same name deeper: the path decides which is found
        box->addChild(inner);
        scene->addChild(layer);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [layer](Touch* touch, Event*) {
            layer->touches.push_back(touch->getLocation());
            return true;
        };
        // Tied to the layer, whose raw pointer the callback captures.
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
        Director::instance().runWithScene(scene);
        return layer;
    }

    std::filesystem::path directory_;
};

TEST_F(HeadlessHostTest, ClockStepsExactFramesAndScriptsDriveIt) {
    HeadlessHost host({}, {});
    // Installed before the scene is built, as in the other tests here.
    host.install();
    ProbeLayer* layer = runProbeScene();

    const auto script = parseScript("wait 1\ntap-node screen/box\nwait 0.5\ntap 480 320\n");
    ASSERT_TRUE(script.errors.empty());
    std::string error;
    ASSERT_TRUE(host.runScript(script.commands, error)) << error;
    // wait 1 is 30 frames and wait 0.5 is 15; the two taps take no frames of their own.
    EXPECT_EQ(host.frames(), 45u);
    EXPECT_NEAR(host.time(), 1.5, 1e-6);  // 45 frames of the single-precision 1/30 s
    ASSERT_EQ(layer->touches.size(), 2u);
    // tap-node aims at the middle of the node it finds, and screen/box is the outer box at (100,
    // 100).
    EXPECT_NEAR(layer->touches[0].x, 100, 1e-3);
    EXPECT_NEAR(layer->touches[0].y, 100, 1e-3);
    EXPECT_EQ(host.runningSceneClass(), "ProbeLayer");
}

TEST_F(HeadlessHostTest, TouchesCrossTheStretchedScreenAndComeBackInDesignUnits) {
    HeadlessHost host({Size(1920, 1080), true}, {});
    host.install();
    ProbeLayer* layer = runProbeScene();
    // Design (960, 0) becomes pixel (1920, 1080), the bottom-right corner, and must return as
    // (960, 0). The tolerance leaves room for rounding on the way there and back.
    host.tap(Vec2(960, 0));
    host.tap(Vec2(480, 320));
    ASSERT_EQ(layer->touches.size(), 2u);
    EXPECT_NEAR(layer->touches[0].x, 960, 1e-3);  // the right edge
    EXPECT_NEAR(layer->touches[0].y, 0, 1e-3);
    EXPECT_NEAR(layer->touches[1].x, 480, 1e-3);
    EXPECT_NEAR(layer->touches[1].y, 320, 1e-3);
}

TEST_F(HeadlessHostTest, ScriptFingersKeepTheirOwnTouches) {
    HeadlessHost host({}, {});
    host.install();
    ProbeLayer* layer = runProbeScene();
    // Every phase of every touch, as "phase id x": what a two-finger replay must reproduce.
    std::vector<std::string> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    const auto record = [&seen](const char* phase, Touch* touch) {
        // Rounded to the nearest whole number, because a coordinate that has been to pixels and
        // back may come out as 99.9999, which a plain cast would turn into 99.
        seen.push_back(std::string(phase) + " " + std::to_string(touch->getId()) + " " +
                       std::to_string(static_cast<int>(std::lround(touch->getLocation().x))));
    };
    listener->onTouchBegan = [record](Touch* touch, Event*) {
        record("began", touch);
        return true;
    };
    listener->onTouchMoved = [record](Touch* touch, Event*) { record("moved", touch); };
    listener->onTouchEnded = [record](Touch* touch, Event*) { record("ended", touch); };
    // Sits beside the layer's own listener and does not take touches away from it: the layer still
    // counts all three at the end.
    Director::instance().getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);

    // The last number is the finger and is 0 when left out. The moves come in the opposite order
    // to the downs, so a replay that mixed up the fingers would show. The closing tap gets id 2,
    // apart from both fingers.
    const ScriptParseResult script = parseScript(
        "down 100 100\n"
        "down 300 100 1\n"
        "move 310 100 1\n"
        "move 110 100\n"
        "up 120 100\n"
        "up 320 100 1\n"
        "tap 500 100\n");
    ASSERT_TRUE(script.errors.empty()) << script.errors.front();
    std::string error;
    ASSERT_TRUE(host.runScript(script.commands, error)) << error;
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 100", "began 1 300", "moved 1 310", "moved 0 110",
                                              "ended 0 120", "ended 1 320", "began 2 500", "ended 2 500"}));
    // One for each touch that began: finger 0, finger 1 and the tap.
    EXPECT_EQ(layer->touches.size(), 3u);
}

TEST_F(HeadlessHostTest, ScriptFailuresSayWhichLine) {
    HeadlessHost host({}, {});
    host.install();
    runProbeScene();
    struct Case {
        const char* script;
        const char* error;
    };
    // These scripts are well formed and fail only when run. The first shows that a command that
    // succeeds still counts towards the line number, the second that 0.2 s is the limit of the
    // wait, and the third that both ends of a drag are looked up: box is found, so the error names
    // the other.
    const Case cases[] = {
        {"wait 0.1\ntap-node nowhere", "script line 2: no node nowhere"},
        {"until-scene MainMenu 0.2", "script line 1: scene MainMenu not reached (running: ProbeLayer)"},
        {"drag-node box missing", "script line 1: no node missing"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that no message carries over; the host and its scene
        // are shared by all three.
        std::string error;
        EXPECT_FALSE(host.runScript(parseScript(c.script).commands, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(HeadlessHostTest, BackgroundStopsTimeForTheGameButNotForTheHost) {
    HeadlessHost host({}, {});
    host.install();
    ProbeLayer* layer = runProbeScene();
    // 300 units in 1 s, so the layer is about half way after the first 0.5 s.
    layer->runAction(MoveTo::create(1.0f, Vec2(300, 0)));
    host.advance(0.5);
    const float before = layer->getPositionX();
    host.background();
    // Longer than the rest of the move, so if this time reached the game, now or after the return,
    // the layer would stand at 300.
    host.advance(2.0);
    EXPECT_FLOAT_EQ(layer->getPositionX(), before);
    host.foreground();
    host.advance(0.1);
    EXPECT_GT(layer->getPositionX(), before);
    EXPECT_LT(layer->getPositionX(), 300);  // resumed where it stood, nothing caught up
}

TEST_F(HeadlessHostTest, DumpHoldsTheRunningSceneAndEverySection) {
    std::vector<std::string> replies;
    HostHooks hooks;
    // Stands in for the program around the engine: messages supplies what the dump lists, and
    // hostReply receives what a script's host command sends.
    hooks.messages = [] { return std::vector<std::string>{R"({"calling_method_name":"loadAdMobBanner"})"}; };
    hooks.hostReply = [&](const std::string& name, const std::string& json) {
        replies.push_back(name + " " + json);
    };
    HeadlessHost host({}, hooks);
    host.install();
    runProbeScene();
    Settings::instance().setIntegerForKey("adData", 150);
    Log::info("hello from the game");
    // The file is absent on purpose: the call must still be recorded, marked as missing.
    Audio::instance().playEffect("sounds/none.mp3");
    host.advance(0.2);
    std::string error;
    const std::string dumpPath = (directory_ / "state.json").string();
    ASSERT_TRUE(host.runScript(
        parseScript("host returnFromUnity {\"bundleid\":\"10\"}\ndump " + dumpPath).commands, error))
        << error;
    ASSERT_EQ(replies.size(), 1u);
    // The first word after host is the name, and the rest of the line reaches the hook as JSON,
    // unchanged.
    EXPECT_EQ(replies[0], R"(returnFromUnity {"bundleid":"10"})");

    // The contents are checked on this snapshot; of the file that the script wrote, only its
    // existence is checked.
    const DumpState state = host.snapshot();
    EXPECT_EQ(state.scene, "ProbeLayer");
    EXPECT_NEAR(state.time, 0.2, 1e-6);
    ASSERT_EQ(state.messages.size(), 1u);
    ASSERT_FALSE(state.sounds.empty());
    EXPECT_EQ(state.sounds[0].call, "effect");
    EXPECT_TRUE(state.sounds[0].missing) << "sounds/none.mp3 does not exist: the dump must say so";
    EXPECT_NE(std::find(state.logs.begin(), state.logs.end(), "hello from the game"), state.logs.end());
    const auto box = std::find_if(state.nodes.begin(), state.nodes.end(),
                                  [](const DumpNode& n) { return n.path == "screen/box"; });
    ASSERT_NE(box, state.nodes.end());
    // Entry 0 is the left edge, 100 - 40 / 2 = 80, and entry 2 is the width.
    EXPECT_FLOAT_EQ(box->box[0], 80);
    EXPECT_FLOAT_EQ(box->box[2], 40);
    // The inner node has the same name as its parent, so only the full path tells the two entries
    // apart.
    EXPECT_NE(std::find_if(state.nodes.begin(), state.nodes.end(),
                           [](const DumpNode& n) { return n.path == "screen/box/box"; }),
              state.nodes.end());
    const bool hasSetting = std::any_of(
        state.settings.begin(), state.settings.end(),
        [](const DumpSetting& s) { return s.key == "adData" && s.type == "int" && s.number == 150; });
    EXPECT_TRUE(hasSetting);
    std::ifstream written(dumpPath);
    EXPECT_TRUE(written.good());
}

// A timeline of one animation, "walk" over frames 0-30, moving the node it runs on.
Timeline* walkTimeline() {
    auto data = std::make_shared<TimelineData>();
    data->duration = 30;
    data->animations = {{"walk", 0, 30}};
    TrackData track;
    // The first keyframe keeps its defaults. The second sits at frame 30, the end of both the
    // animation and the timeline, 30 units to the right.
    track.keyframes = {KeyframeData{}, KeyframeData{}};
    track.keyframes[1].frame = 30;
    track.keyframes[1].point = Vec2(30, 0);
    data->tracks = {track};
    return Timeline::create(data, "walk.csb");
}

// The dump's node entry at that path, as JSON; nullptr when there is none.
const json_t* dumpedNode(const json_t* root, const std::string& path) {
    // The entry returned is borrowed from root and dies with it, so it must not be released on its
    // own. With no "nodes" array the size reads as 0 and the result is nullptr. Each entry needs a
    // string "path", as the comparison uses it directly.
    const json_t* nodes = json_object_get(root, "nodes");
    for (size_t i = 0; i < json_array_size(nodes); ++i) {
        const json_t* node = json_array_get(nodes, i);
        if (path == json_string_value(json_object_get(node, "path"))) return node;
    }
    return nullptr;
}

TEST_F(HeadlessHostTest, DumpSaysWhatEachNodeRuns) {
    HeadlessHost host({}, {});
    host.install();
    ProbeLayer* layer = runProbeScene();

    // Two timelines on one node: the one playing is the one shown, beside a move of its own.
    Node* walker = Node::create();
    walker->setName("walker");
    layer->addChild(walker);
    Timeline* paused = walkTimeline();
    walker->runAction(paused);
    // Each timeline is attached to its node first and told what to play or show afterwards. This
    // one stays at frame 3 so that it can be told from the one that plays.
    paused->gotoFrameAndPause(3);
    Timeline* walking = walkTimeline();
    walker->runAction(walking);
    walking->play("walk", true);
    walker->runAction(MoveBy::create(10.0f, Vec2(5, 0)));

    Node* pose = Node::create();
    pose->setName("pose");
    layer->addChild(pose);
    Timeline* posed = walkTimeline();
    pose->runAction(posed);
    // Goes to a frame without naming an animation, so the dump has no name to give and must write
    // null.
    posed->gotoFrameAndPause(12);

    Node* once = Node::create();
    once->setName("once");
    layer->addChild(once);
    Timeline* played = walkTimeline();
    once->runAction(played);
    played->play("walk", false);

    ParticleConfig config;
    config.maxParticles = 20;
    // Particles are emitted for 0.3 s and live 0.5 s, so the last are gone by about 0.8 s: the
    // dump at 0.2 s finds the system active and the one at 1.2 s finds it spent.
    config.lifespan = 0.5f;
    config.duration = 0.3f;
    ParticleSystem* sparks = ParticleSystem::createWithConfig(config, "");
    sparks->setName("sparks");
    layer->addChild(sparks);

    host.advance(0.2);
    json_error_t error{};
    // This reference is owned here and released further down; the entries taken from it are
    // borrowed and must not be used after that.
    json_t* early = json_loads(writeDumpJson(host.snapshot()).c_str(), 0, &error);
    ASSERT_NE(early, nullptr) << error.text;
    const json_t* walkerEntry = dumpedNode(early, "screen/walker");
    ASSERT_NE(walkerEntry, nullptr);
    // The playing timeline is chosen for this entry although the paused one was attached earlier.
    const json_t* timeline = json_object_get(walkerEntry, "timeline");
    EXPECT_STREQ(json_string_value(json_object_get(timeline, "animation")), "walk");
    EXPECT_GT(json_integer_value(json_object_get(timeline, "frame")), 0);
    EXPECT_TRUE(json_is_true(json_object_get(timeline, "playing")));
    EXPECT_TRUE(json_is_true(json_object_get(timeline, "loop")));
    // The count takes in both timelines as well as the move.
    EXPECT_EQ(json_integer_value(json_object_get(walkerEntry, "actions")), 3);
    const json_t* both = json_object_get(walkerEntry, "timelines");
    ASSERT_EQ(json_array_size(both), 2u);
    // The list keeps the order in which the timelines were attached: the one paused at 3, then the
    // one playing.
    EXPECT_EQ(json_integer_value(json_object_get(json_array_get(both, 0), "frame")), 3);
    EXPECT_TRUE(json_is_true(json_object_get(json_array_get(both, 1), "playing")));

    // jansson's getters accept a null pointer and pass null on, so if the node were missing the
    // next check would fail without a crash.
    const json_t* poseTimeline = json_object_get(dumpedNode(early, "screen/pose"), "timeline");
    EXPECT_TRUE(json_is_null(json_object_get(poseTimeline, "animation")));
    EXPECT_EQ(json_integer_value(json_object_get(poseTimeline, "frame")), 12);
    EXPECT_TRUE(json_is_false(json_object_get(poseTimeline, "playing")));
    EXPECT_TRUE(json_is_false(json_object_get(poseTimeline, "loop")));
    EXPECT_EQ(json_object_get(dumpedNode(early, "screen/pose"), "timelines"), nullptr);  // only one

    const json_t* particles = json_object_get(dumpedNode(early, "screen/sparks"), "particles");
    EXPECT_TRUE(json_is_true(json_object_get(particles, "active")));
    EXPECT_GT(json_integer_value(json_object_get(particles, "count")), 0);

    // A node nothing runs on carries none of the three.
    const json_t* still = dumpedNode(early, "screen/box");
    ASSERT_NE(still, nullptr);
    // The keys must be absent altogether; a JSON null would be a non-null pointer and fail.
    for (const char* key : {"timeline", "timelines", "particles", "actions"})
        EXPECT_EQ(json_object_get(still, key), nullptr) << key;
    json_decref(early);

    // A play-once ends on its last frame and keeps its name; spent particles are gone.
    host.advance(1.0);
    json_t* late = json_loads(writeDumpJson(host.snapshot()).c_str(), 0, &error);
    ASSERT_NE(late, nullptr) << error.text;
    const json_t* onceTimeline = json_object_get(dumpedNode(late, "screen/once"), "timeline");
    EXPECT_STREQ(json_string_value(json_object_get(onceTimeline, "animation")), "walk");
    EXPECT_EQ(json_integer_value(json_object_get(onceTimeline, "frame")), 30);
    EXPECT_TRUE(json_is_false(json_object_get(onceTimeline, "playing")));
    const json_t* spent = json_object_get(dumpedNode(late, "screen/sparks"), "particles");
    // Checked along with the count because a missing entry would also read as a count of 0, but
    // would not read as false here.
    EXPECT_TRUE(json_is_false(json_object_get(spent, "active")));
    EXPECT_EQ(json_integer_value(json_object_get(spent, "count")), 0);
    json_decref(late);
}

}  // namespace
}  // namespace easel

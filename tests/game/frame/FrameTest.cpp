// The mini-game frame through a tiny activity of the tests' own: what the frame builds, the home
// button, the touch sparkle, rejected contacts and the completion cue.

#include <gtest/gtest.h>

#include "activities/ActivityTable.h"
#include "bridge/SettingsKeys.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/SceneReader.h"
#include "engine/timeline/Timeline.h"
#include "services/frame/HubNavigation.h"
#include "services/frame/MiniGameFrame.h"
#include "services/frame/PhysicsNode.h"
#include "shell/GamePlaySceneSelection.h"
#include "tests/game/support/GameDriver.h"
#include "tests/game/support/TestHubWay.h"

namespace {

using game_test::GameDriver;

// Drives a minimal activity through the shared frame on a headless host and checks what the frame
// does around it. A row of constants describes the activity; start() publishes the row through a
// global, builds a physics scene whose layer copies it, steps the driver once and keeps the layer
// for the test. Tests then send taps and touches or step time, and read the outcome from the
// activity's counters, the frame's nodes, the stored settings, the log and the director. The row
// has to be chosen before the scene is created, and the hub marker before the home button is
// tapped.
constexpr double kFrame = 1.0 / 30.0;

// Rows like the real activities': one with a hand pointer and the bouncing cue, one without and the
// shake.
constexpr FrameDefinition kWithPointer{"TestActivity",
                                       {40.0f, 40.0f},
                                       {110.0f, 40.0f},
                                       "HandPointer",
                                       "HandPointer.csb",
                                       "HandPointerAni",
                                       "particles/endScene.plist",
                                       CompletionCue::ScaleUpDown};
constexpr FrameDefinition kWithoutPointer{"TestActivity",
                                          {780.0f, 550.0f},
                                          {850.0f, 550.0f},
                                          nullptr,
                                          nullptr,
                                          nullptr,
                                          "particles/endSceneNew.plist",
                                          CompletionCue::Shake};

// Carries the row from start() into the constructor, because create() takes only the physics
// world. It keeps the address it is given, so a row must outlive the scene built from it; the two
// constants above do.
const FrameDefinition* gDefinition = &kWithPointer;

// A field to play on: a hand pointer from the shipped file, and a ball that would rest on the floor
// if contacts were not rejected.
class TestActivity : public MiniGameFrame {
  public:
    static constexpr const char* kClassName = "TestActivity";
    static TestActivity* create(easel::PhysicsWorld* world) {
        return easel::makeAutoreleased<TestActivity>(world);
    }

    // These count only the touches the frame passes on to the activity. A tap on the home button,
    // a tap while touches are locked and a tap during the fade are all expected to leave
    // touchesBegun at 0.
    int touchesBegun = 0;
    int touchesEnded = 0;
    // Stays null when the layer has no physics world, so a test that needs the ball asserts on it
    // first.
    PhysicsNode* ball = nullptr;

  protected:
    const FrameDefinition& frameDefinition() const override { return definition_; }

    // The pointer goes in under the name its row gives, and a row with a null name adds none,
    // which is how ARowWithoutAHandPointerHasNone gets its null pointer. The ball is made only
    // when there is a physics world for its body to join.
    bool setUpActivity() override {
        if (definition_.handPointerName != nullptr) {
            easel::Node* pointer = easel::SceneReader::createNode(definition_.handPointerFile);
            pointer->setName(definition_.handPointerName);
            pointer->setPosition(300.0f, 300.0f);
            addChild(pointer, 3);
        }
        if (getPhysicsWorld() != nullptr) {
            ball = PhysicsNode::create();
            ball->setPosition(480.0f, 100.0f);
            addChild(ball);
            ball->attachBody(easel::PhysicsBody::createCircle(20.0f), *getPhysicsWorld());
        }
        return true;
    }

    bool activityTouchBegan(easel::Touch*, const easel::Vec2&) override {
        ++touchesBegun;
        return true;
    }
    void activityTouchEnded(easel::Touch*, const easel::Vec2&) override { ++touchesEnded; }

  private:
    // A copy taken at construction, before setUpActivity() reads it. Pointing gDefinition at
    // another row later changes the next activity and not this one.
    FrameDefinition definition_ = *gDefinition;
};

class Frame : public ::testing::Test {
  protected:
    // The lambda is called on the spot because the options must be filled in before the driver is
    // constructed. Members are built in order, so the driver exists before hubWay and outlives it.
    GameDriver driver{[] {
        game_test::DriverOptions options;
        options.appSearchPaths = true;
        return options;
    }()};
    // Marker 4 is what going home stores unless a test calls setMarker() first.
    game_test::TestHubWay hubWay{4};
    TestActivity* activity = nullptr;

    // Returns void because the ASSERT macros need it. The row is set first, since creating the
    // scene constructs the activity that copies it, and the layer is looked up only after the
    // scene has been run and stepped.
    void start(const FrameDefinition& definition) {
        gDefinition = &definition;
        easel::Scene* scene = MiniGameFrame::createPhysicsScene<TestActivity>();
        ASSERT_NE(scene, nullptr);
        driver.runScene(scene);
        driver.step();
        activity = dynamic_cast<TestActivity*>(driver.runningLayer());
        ASSERT_NE(activity, nullptr);
    }

    void tapHome() { driver.tap(activity->getHomeButton()->getPosition()); }
};

TEST_F(Frame, BuildsTheSharedPiecesOfItsRow) {
    start(kWithPointer);
    PhysicsNode* edges = activity->getEdgeNode();
    ASSERT_NE(edges, nullptr);
    EXPECT_EQ(edges->getPosition(), easel::Vec2(480.0f, 320.0f));
    ASSERT_NE(edges->getBody(), nullptr);
    EXPECT_EQ(edges->getBody()->kind(), easel::PhysicsBody::Kind::Static);
    EXPECT_EQ(edges->getBody()->world(), activity->getPhysicsWorld());

    EXPECT_EQ(activity->getHomeButton()->getPosition(), kWithPointer.homePosition);
    EXPECT_EQ(activity->getHomeButton()->getLocalZOrder(), 1);
    ASSERT_NE(activity->getSoundButton(), nullptr);
    EXPECT_EQ(activity->getSoundButton()->getPosition(), kWithPointer.soundPosition);

    ASSERT_NE(activity->getHandPointer(), nullptr);
    EXPECT_FALSE(activity->getHandPointer()->isVisible());
    EXPECT_EQ(activity->getHandPointerTimeline()->getCurrentAnimationName(), "HandPointerAni");
    EXPECT_TRUE(activity->getHandPointerTimeline()->isPlaying());

    struct Particles {
        easel::ParticleSystem* system;
        const char* file;
        int z;
    };
    // Both systems wait at the same spot, switched off, and differ only in file and order: the
    // sparkle at 6 draws above the completion burst at 5.
    for (const Particles& p : {Particles{activity->getCompletionParticles(), "particles/endScene.plist", 5},
                               Particles{activity->getTouchSparkle(), "particles/tinyExp.plist", 6}}) {
        ASSERT_NE(p.system, nullptr);
        EXPECT_EQ(p.system->getFileName(), p.file);
        EXPECT_EQ(p.system->getPosition(), easel::Vec2(480.0f, 320.0f));
        EXPECT_EQ(p.system->getLocalZOrder(), p.z);
        EXPECT_FALSE(p.system->isActive());
    }

    ASSERT_NE(activity->getExitHelper(), nullptr);
    EXPECT_EQ(activity->getExitHelper()->getLocalZOrder(), 100);
}

TEST_F(Frame, ARowWithoutAHandPointerHasNone) {
    start(kWithoutPointer);
    EXPECT_EQ(activity->getHandPointer(), nullptr);
    EXPECT_EQ(activity->getCompletionParticles()->getFileName(), "particles/endSceneNew.plist");
}

// One way home: the row to build the activity from and the marker the hub should end up showing.
// The marker comes from hubWay and not from the row, as both rows share one class name.
struct HomeCase {
    const char* name;
    const FrameDefinition* definition;
    int marker;  // what the way back to the hub stores for the activity
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const HomeCase& c, std::ostream* out) { *out << c.name; }

class HomeButton : public Frame, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(HomeButton, WritesTheScenesNumberAndFadesToTheHubWhoseRingStandsOnIt) {
    hubWay.setMarker(GetParam().marker);
    start(*GetParam().definition);
    driver.advance(0.5);
    driver.clearMessages();
    tapHome();
    // The default of -1 tells a marker that was never stored from the expected 4 or 5. The value
    // is checked right after the tap, so it must be written before the fade runs, not when the hub
    // appears.
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition, -1), GetParam().marker);
    EXPECT_TRUE(easel::Director::instance().isSceneChangePending());
    EXPECT_EQ(activity->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(activity->touchesBegun, 0);

    // Nothing on the leaving scene reacts during the fade.
    driver.step();
    driver.tap(easel::Vec2(480.0f, 320.0f));
    EXPECT_EQ(activity->touchesBegun, 0);

    ASSERT_TRUE(driver.host().advanceUntilScene("GamePlaySceneSelection", 1.0));
    auto* hub = dynamic_cast<GamePlaySceneSelection*>(driver.runningLayer());
    ASSERT_NE(hub, nullptr);
    // The marker must belong to a row of the activity table, because the lookup's result is used
    // directly. Its button name gives the node path, and the ring has to stand exactly on that
    // node.
    const easel::Node* button =
        driver.findNode(std::string("selection/") + findActivityByMarker(GetParam().marker)->button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(hub->getMarkerRing()->getPosition(), button->getPosition());
}

INSTANTIATE_TEST_SUITE_P(Frame, HomeButton,
                         ::testing::Values(HomeCase{"WithPointer", &kWithPointer, 4},
                                           HomeCase{"WithoutPointer", &kWithoutPointer, 5}));

TEST_F(Frame, TheHomeButtonIsRefusedWhileTouchesAreLocked) {
    start(kWithPointer);
    // 2 differs from the 4 that hubWay would store, so a write by the refused tap would show.
    easel::Settings::instance().setIntegerForKey(keys::HandPointerPosition, 2);
    activity->disableSceneTouch();
    tapHome();
    driver.advance(0.6);
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition), 2);
    EXPECT_EQ(driver.sceneClass(), "TestActivity");
    EXPECT_EQ(activity->touchesBegun, 0);
    EXPECT_FALSE(activity->getTouchSparkle()->isActive());

    // The same tap works once touches are unlocked, which shows that the lock caused the refusal
    // and not a missed button.
    activity->enableSceneTouch();
    tapHome();
    EXPECT_TRUE(easel::Director::instance().isSceneChangePending());
}

// Nothing installed the way back (a program that forgot): home is logged and the activity plays on.
TEST_F(Frame, WithoutAWayToTheHubTheHomeButtonLogsAndTheActivityGoesOn) {
    start(kWithPointer);
    easel::Settings::instance().setIntegerForKey(keys::HandPointerPosition, 2);
    // An empty navigation replaces the installed one, and the returned value is put back straight
    // after the tap. The last tap of the test relies on it to reach the hub.
    const HubNavigation previous = installHubNavigation({});
    tapHome();
    installHubNavigation(previous);
    EXPECT_TRUE(driver.logged("no way back to the hub is installed"));
    EXPECT_FALSE(easel::Director::instance().isSceneChangePending());
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition), 2);
    driver.tap(easel::Vec2(480.0f, 320.0f));
    EXPECT_EQ(activity->touchesBegun, 1);

    tapHome();
    EXPECT_TRUE(easel::Director::instance().isSceneChangePending());
}

// An activity no row of the table names still goes home, and leaves the stored marker as it was.
TEST_F(Frame, AnActivityWithoutAMarkerGoesHomeAndLeavesTheMarkerAlone) {
    // With -1 in place of a marker the tap is logged, the 2 stored below survives, and the change
    // to the hub still goes ahead.
    hubWay.setMarker(-1);
    start(kWithPointer);
    easel::Settings::instance().setIntegerForKey(keys::HandPointerPosition, 2);
    tapHome();
    EXPECT_TRUE(driver.logged("TestActivity: no activity has this class"));
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition), 2);
    EXPECT_TRUE(driver.host().advanceUntilScene("GamePlaySceneSelection", 1.0));
}

TEST_F(Frame, TheTouchSparkleFollowsTheFingerAndStopsWhenItLifts) {
    start(kWithPointer);
    easel::ParticleSystem* sparkle = activity->getTouchSparkle();
    // The checks follow with no step between, so the sparkle must move and start within the touch
    // call itself and not on the next frame.
    driver.host().touchDown(easel::Vec2(300.0f, 200.0f));
    EXPECT_EQ(sparkle->getPosition(), easel::Vec2(300.0f, 200.0f));
    EXPECT_TRUE(sparkle->isActive());
    EXPECT_EQ(activity->touchesBegun, 1);
    driver.step();
    driver.host().touchMove(easel::Vec2(350.0f, 260.0f));
    EXPECT_EQ(sparkle->getPosition(), easel::Vec2(350.0f, 260.0f));
    driver.host().touchUp(easel::Vec2(350.0f, 260.0f));
    EXPECT_FALSE(sparkle->isActive());
    EXPECT_EQ(activity->touchesEnded, 1);
}

TEST_F(Frame, ContactsAreRejectedSoABallFallsThroughTheFloor) {
    start(kWithPointer);
    ASSERT_NE(activity->ball, nullptr);
    driver.advance(3.0);
    // Under the default gravity a ball 100 units up reaches the floor within 1.5 s; it rests there
    // only if the contact is accepted.
    EXPECT_LT(activity->ball->getPositionY(), 0.0f);
}

TEST_F(Frame, CompletionBurstsTheParticlesAndCallsWithTheHomeButton) {
    for (const FrameDefinition* definition : {&kWithPointer, &kWithoutPointer}) {
        start(*definition);
        easel::Sprite* home = activity->getHomeButton();
        activity->startCompletion();
        EXPECT_TRUE(activity->getCompletionParticles()->isActive());
        // The extremes start from the resting values, so a cue that never moves the button leaves
        // them there and misses the expected peak.
        float lowestScale = home->getScale();
        float highestScale = home->getScale();
        float highestY = home->getPositionY();
        for (int frame = 0; frame < 45; ++frame) {
            driver.step();
            lowestScale = std::min(lowestScale, home->getScale());
            highestScale = std::max(highestScale, home->getScale());
            highestY = std::max(highestY, home->getPositionY());
        }
        // Each cue must also leave the other's property alone. The bounce peaks near scale 1.1
        // without dropping below 0.99 or lifting the button; the shake keeps the scale at 1 and
        // lifts it by about 7, so a home at y 550 must peak between 556 and 558.
        if (definition->completionCue == CompletionCue::ScaleUpDown) {
            EXPECT_NEAR(highestScale, 1.1f, 0.01f);
            EXPECT_GE(lowestScale, 0.99f);
            EXPECT_EQ(highestY, definition->homePosition.y);
        } else {
            // 0.25 s is not a whole number of frames, so the sampled top may fall short by one frame's move.
            EXPECT_NEAR(highestY, definition->homePosition.y + 7.0f, 1.0f);
            EXPECT_EQ(highestScale, 1.0f);
        }
        // Clears the director before the next row starts a scene of its own; home and activity
        // belong to the finished round and are fetched again after start().
        easel::Director::instance().reset();
    }
}

}  // namespace

// The activity kit through a small activity of the tests' own: lookups with stand-ins, hit tests in a
// squeezed layer, a drag group with its rules, the one-finger rule with two fingers by id, the idle rule,
// the completion's two halves, the next and camera buttons, plain scenes and the leaving hook.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/SettingsKeys.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "services/frame/DragGroup.h"
#include "services/frame/MiniGameFrame.h"
#include "tests/game/support/GameDriver.h"
#include "tests/game/support/TestHubWay.h"

namespace {

using easel::TouchPhase;
using easel::Vec2;
using game_test::GameDriver;

// The row start() uses by default. It names a next button but no camera image, so the tests expect
// getCameraButton() to be null, and its Shake cue is what the completion test measures on the home
// button.
constexpr FrameDefinition kEating{.className = "KitActivity",
                                  .homePosition = {780.0f, 550.0f},
                                  .soundPosition = {850.0f, 550.0f},
                                  .completionCue = CompletionCue::Shake,
                                  .nextButtonImage = "home.png",
                                  .nextPosition = {920.0f, 550.0f}};
// The opposite choices to kEating: no completion particles, a camera button in place of the next
// one, buttons placed only on entering, and leaving by RunScene, which also makes start() build a
// plain scene.
constexpr FrameDefinition kDressUp{.className = "KitActivity",
                                   .homePosition = {40.0f, 40.0f},
                                   .soundPosition = {110.0f, 40.0f},
                                   .completionParticles = nullptr,
                                   .cameraButtonImage = "home.png",
                                   .cameraPosition = {180.0f, 40.0f},
                                   .buttonsOnEnter = true,
                                   .exitHelperGlobalZ = 10.0f,
                                   .leaveBy = LeaveBy::RunScene};

// Each new KitActivity copies the row this points at, so it has to be set before the scene is
// created. Pointing it elsewhere later does not change an activity that already exists.
const FrameDefinition* gDefinition = &kEating;

// Two toys on a shelf that is moved and scaled (so the toys' parent space is not the layer's), each with
// a box to go into; a poll on a key, as eating has.
class KitActivity : public MiniGameFrame {
  public:
    static constexpr const char* kClassName = "KitActivity";
    static KitActivity* create(easel::PhysicsWorld* world) {
        return easel::makeAutoreleased<KitActivity>(world);
    }
    // Passes a null world on, which matches the null getPhysicsWorld() the plain-scene test
    // expects.
    static KitActivity* create() { return create(nullptr); }

    std::vector<std::string> journal;
    // Goes up about five times a second while "pollKey" is scheduled. A count that stands still
    // over time is how the tests see that the poll has stopped.
    int polls = 0;
    // Counts the lifts the frame passes on to the activity. A cancelled touch counts as one, while
    // the lift of a finger that has been replaced does not.
    int touchesEnded = 0;
    // Members are initialised in declaration order, so the group is built before definition_. It
    // gets a frame whose base part is complete but whose definition cannot be read yet.
    kit::DragGroup toys{*this};
    easel::Node* shelf = nullptr;

    using MiniGameFrame::hits;
    using MiniGameFrame::need;
    using MiniGameFrame::needSprite;
    using MiniGameFrame::runSteps;

  protected:
    const FrameDefinition& frameDefinition() const override { return definition_; }

    // Builds the nodes first, then gives the group its pairs and rules, and arms the toys last.
    // The order of adding fixes the indices: toy 0 goes in first, so the number in the rules,
    // toys[t] and the node names all agree.
    bool setUpActivity() override {
        shelf = easel::Node::create();
        shelf->setName("shelf");
        shelf->setPosition(200.0f, 100.0f);
        shelf->setScale(2.0f);
        addChild(shelf);
        for (int t = 0; t < 2; ++t) {
            easel::Node* toy = easel::Node::create();
            toy->setName("toy" + std::to_string(t));
            toy->setContentSize({40.0f, 40.0f});
            toy->setAnchorPoint({0.5f, 0.5f});
            toy->setPosition(30.0f + 60.0f * static_cast<float>(t), 30.0f);  // world (260 + 120 t, 160)
            shelf->addChild(toy);
            easel::Node* box = easel::Node::create();
            box->setName("box" + std::to_string(t));
            box->setContentSize({80.0f, 80.0f});
            box->setAnchorPoint({0.5f, 0.5f});
            // The boxes hang on the layer and not on the shelf, so they keep their own size: box0
            // covers x 260 to 340 and y 410 to 490. A toy is 40 units doubled by the shelf, also
            // 80 across, so a drag meant to stop short must keep the toy's edges clear of that
            // area as well as its centre.
            box->setPosition(300.0f + 300.0f * static_cast<float>(t), 450.0f);
            addChild(box);
            toys.add(toy, box);
        }
        // The callbacks only write to the journal, so a test can compare the whole order of events
        // at once. With arrived left null, a toy that meets its box is still expected to go on to
        // landed.
        toys.setRules({
            .picked = [this](int t) { journal.push_back("picked " + std::to_string(t)); },
            .arrived = nullptr,
            .landed = [this](int t) { journal.push_back("landed " + std::to_string(t)); },
            .returned = [this](int t) { journal.push_back("returned " + std::to_string(t)); },
            .idle = [this] { journal.push_back("idle"); },
        });
        // A toy has to be armed to be picked. Landing disarms it for good in these tests, while
        // going home leaves it armed for another try.
        toys.armAll();
        // The key has to be the same string that leavingActivity() unschedules, or the poll would
        // run on into the fade.
        schedule([this](float) { ++polls; }, 0.2f, "pollKey");
        return true;
    }

    // Only the pick is forwarded from here, with the point in the layer's space. Following the
    // finger, landing and going home are expected to work without any further call from the
    // activity.
    bool activityTouchBegan(easel::Touch*, const Vec2& point) override {
        toys.pick(point);
        return true;
    }
    void activityTouchEnded(easel::Touch*, const Vec2&) override { ++touchesEnded; }
    void leavingActivity() override {
        journal.push_back("leaving");
        unschedule("pollKey");
    }

  private:
    // A copy and not a reference, so frameDefinition() returns the same values for the whole life
    // of the activity even when a test points gDefinition at another row.
    FrameDefinition definition_ = *gDefinition;
};

class Kit : public ::testing::Test {
  protected:
    // The options are filled in by a lambda called on the spot, because the driver needs them in
    // its constructor. Being declared first, the driver is built before hubWay and destroyed after
    // it.
    GameDriver driver{[] {
        game_test::DriverOptions options;
        options.appSearchPaths = true;
        return options;
    }()};
    // The eating row's marker; the dress-up row's is 0.
    game_test::TestHubWay hubWay{5};
    KitActivity* activity = nullptr;

    // Brings up a running activity for a row. The row is selected before the scene is created, one
    // step lets the layer enter, and the journal is emptied at the end so that a test sees only
    // the events it causes itself.
    void start(const FrameDefinition& definition = kEating) {
        gDefinition = &definition;
        easel::Scene* scene = definition.leaveBy == LeaveBy::RunScene
                                  ? MiniGameFrame::createPlainScene<KitActivity>()
                                  : MiniGameFrame::createPhysicsScene<KitActivity>();
        ASSERT_NE(scene, nullptr);
        driver.runScene(scene);
        driver.step();
        activity = dynamic_cast<KitActivity*>(driver.runningLayer());
        ASSERT_NE(activity, nullptr);
        activity->journal.clear();
    }

    // Measured in world coordinates at the moment of the call, so a second call after a drag gives
    // the new place. Touches sent through the driver use these same coordinates.
    Vec2 centre(const std::string& path) { return easel::HeadlessHost::worldCentre(driver.findNode(path)); }
    // Refers to the group's own entry and not to a copy, so its flags are current each time they
    // are read. Code that needs an earlier value has to copy it out first, as the tests do with
    // home.
    const kit::Dragged& toy(int t) { return activity->toys[t]; }
};

TEST_F(Kit, AMissingPathIsLoggedOnceAndStandsInInvisibleFarOffScreen) {
    start();
    easel::Node* found = activity->need(activity, "shelf/toy1", "test.csb");
    EXPECT_EQ(found, driver.findNode("shelf/toy1"));
    EXPECT_EQ(activity->getStandInCount(), 0);

    // Two levels are missing here, MainBone and DrumBone below it. Both are expected to be created
    // under the shelf, so the path the caller asked for really exists afterwards.
    easel::Node* bone = activity->need(activity, "shelf/MainBone/DrumBone", "drum.csb");
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(bone->getName(), "DrumBone");
    EXPECT_EQ(bone->getParent()->getName(), "MainBone");
    EXPECT_EQ(bone->getParent()->getParent(), activity->shelf);
    EXPECT_TRUE(driver.logged("no node \"shelf/MainBone/DrumBone\""));
    EXPECT_TRUE(driver.logged("drum.csb"));
    const easel::Rect box = bone->getWorldBoundingBox();
    EXPECT_LT(box.origin.x, -10000.0f);
    EXPECT_FALSE(kit::shownOnStage(*bone));

    const std::size_t logLines = driver.logs().size();
    EXPECT_EQ(activity->need(activity, "shelf/MainBone/DrumBone", "drum.csb"), bone);
    EXPECT_EQ(driver.logs().size(), logLines);

    // A plain node where a picture is needed: logged, and the game gets a sprite it can change.
    easel::Sprite* picture = activity->needSprite(activity, "shelf/toy0", "test.csb");
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(static_cast<easel::Node*>(picture), driver.findNode("shelf/toy0"));
    EXPECT_TRUE(driver.logged("not a picture: \"shelf/toy0\""));
    picture->setImage("home.png");

    // A null parent (a file that did not load) still yields something to hold.
    EXPECT_NE(activity->need(nullptr, "root", "gone.csb"), nullptr);
}

struct HitCase {
    const char* name;
    const char* path;
    Vec2 offset;  // from the node's world centre
    kit::Hidden hidden;
    bool hideNode;
    bool hideParent;
    float scale;
    bool expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name on a
// failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* out) { *out << c.name; }

// Kit is already a test fixture, so only the parameter interface is added. TestWithParam would
// bring in a second Test base.
class HitTest : public Kit, public ::testing::WithParamInterface<HitCase> {};

// The layer squeezed under a banner the way the fit does it (bottom anchor, y scale): points in the
// layer's space still find nodes in their parent's space.
TEST_P(HitTest, FindsNodesInTheirParentsSpace) {
    const HitCase& c = GetParam();
    start();
    activity->setAnchorPoint({0.0f, 0.0f});
    activity->setScaleY(0.85f);
    easel::Node* node = driver.findNode(c.path);
    ASSERT_NE(node, nullptr);
    // The centre is measured after the squeeze but before the node is hidden or scaled, so the
    // case's own change cannot move the point being tested.
    const Vec2 world = easel::HeadlessHost::worldCentre(node) + c.offset;
    if (c.hideNode) node->setVisible(false);
    if (c.hideParent) node->getParent()->setVisible(false);
    // At scale 0 the node's area shrinks to nothing, and even its exact centre has to miss.
    node->setScale(c.scale);
    // hits() takes a point in the layer's space, as activityTouchBegan() receives it, so the world
    // point is converted back through the squeezed layer.
    const Vec2 point = activity->convertToNodeSpace(world);
    EXPECT_EQ(activity->hits(node, point, c.hidden), c.expected);
}

// The squeeze acts on y only, so the x offsets show the shelf's scale alone: 38 world units are 19
// of the toy's own, inside its half width of 20, and 42 are 21, just outside.
INSTANTIATE_TEST_SUITE_P(
    Kit, HitTest,
    ::testing::Values(
        HitCase{"CentreOfANestedNode", "shelf/toy0", {}, kit::Hidden::Count, false, false, 1.0f, true},
        // 40 units scaled twice by the shelf: 40 world units either side of the centre.
        HitCase{
            "InsideItsScaledEdge", "shelf/toy0", {38.0f, 0.0f}, kit::Hidden::Count, false, false, 1.0f, true},
        HitCase{
            "PastItsScaledEdge", "shelf/toy0", {42.0f, 0.0f}, kit::Hidden::Count, false, false, 1.0f, false},
        HitCase{"HiddenCountsByDefault", "shelf/toy1", {}, kit::Hidden::Count, true, false, 1.0f, true},
        HitCase{"HiddenIgnored", "shelf/toy1", {}, kit::Hidden::Ignore, true, false, 1.0f, false},
        HitCase{"UnderAHiddenParentIgnored", "shelf/toy1", {}, kit::Hidden::Ignore, false, true, 1.0f, false},
        HitCase{"AtScaleZeroNever", "box0", {}, kit::Hidden::Count, false, false, 0.0f, false}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(Kit, ADraggedToyFollowsTheFingerAndLandsTheMomentItMeetsItsBox) {
    start();
    activity->setAnchorPoint({0.0f, 0.0f});
    activity->setScaleY(0.85f);  // under a banner
    const Vec2 home = toy(0).home;
    driver.host().touchDown(centre("shelf/toy0"));
    EXPECT_TRUE(toy(0).held);
    // The toy has to be placed in the shelf's space, through both scales. World (480, 250) is
    // about (480, 294.1) in the layer after dividing y by 0.85, and about (140, 97.1) on the shelf
    // after taking off (200, 100) and halving.
    driver.host().touchMove(Vec2(480.0f, 250.0f));
    EXPECT_NEAR(centre("shelf/toy0").x, 480.0f, 0.01f);
    EXPECT_NEAR(centre("shelf/toy0").y, 250.0f, 0.01f);
    EXPECT_FALSE(toy(0).done);

    // The finger is still down here, so done has to be set by the move itself and not by the lift
    // that comes later.
    driver.host().touchMove(centre("box0"));
    EXPECT_TRUE(toy(0).done);
    EXPECT_FALSE(toy(0).held);
    EXPECT_FALSE(toy(0).armed);
    // A landed toy stays where it landed: the lift sends nothing home.
    const Vec2 landed = toy(0).node->getPosition();
    driver.host().touchMove(Vec2(100.0f, 600.0f));
    driver.host().touchUp(Vec2(100.0f, 600.0f));
    EXPECT_EQ(toy(0).node->getPosition(), landed);
    EXPECT_NE(landed, home);
    EXPECT_EQ(activity->journal, (std::vector<std::string>{"picked 0", "landed 0"}));

    // Nor can it be picked again.
    driver.host().touchDown(centre("shelf/toy0"));
    // held() gives -1 when no toy is held, so 0 stays free to mean the first toy.
    EXPECT_EQ(activity->toys.held(), -1);
    driver.host().touchUp(centre("shelf/toy0"));
    EXPECT_EQ(activity->toys.doneCount(), 1);
    EXPECT_FALSE(activity->toys.allDone());
}

TEST_F(Kit, AToyLetGoShortOfItsBoxGoesHomeAndCanBePickedAgain) {
    start();
    const Vec2 home = toy(1).node->getPosition();
    // At (700, 200) the toy reaches only up to y 240, well below box1, whose lower edge is at 410.
    driver.host().drag(centre("shelf/toy1"), Vec2(700.0f, 200.0f), 4);
    EXPECT_EQ(toy(1).node->getPosition(), home);
    EXPECT_FALSE(toy(1).held);
    EXPECT_TRUE(toy(1).armed);
    driver.host().drag(centre("shelf/toy1"), centre("box1"), 4);
    EXPECT_TRUE(toy(1).done);
    EXPECT_EQ(activity->journal,
              (std::vector<std::string>{"picked 1", "returned 1", "picked 1", "landed 1"}));
    // The selection survives the landing: selected() still names the last toy picked after that
    // toy is no longer held.
    EXPECT_EQ(activity->toys.selected(), 1);
}

// Two fingers by id: the second takes over, the first one's toy goes home at once, and nothing the first
// finger does afterwards reaches the game.
TEST_F(Kit, TheNewestFingerTakesOverAndTheOldFingersToyGoesHome) {
    start();
    const Vec2 home0 = toy(0).node->getPosition();
    driver.finger(TouchPhase::Began, 1, centre("shelf/toy0"));
    driver.finger(TouchPhase::Moved, 1, Vec2(500.0f, 300.0f));
    ASSERT_TRUE(toy(0).held);

    // One touch down has to do two things in order, letting go of toy 0 and then picking toy 1.
    // The journal at the end checks this by having "returned 0" before "picked 1".
    driver.finger(TouchPhase::Began, 2, centre("shelf/toy1"));
    EXPECT_FALSE(toy(0).held);
    EXPECT_EQ(toy(0).node->getPosition(), home0);
    EXPECT_TRUE(toy(1).held);

    // The old finger moves over the first box and lifts: the first toy does not come back to it.
    driver.finger(TouchPhase::Moved, 1, centre("box0"));
    // Had finger 1 still been followed, toy 0 would now have landed in box0. The lift must not
    // count as the activity's own either, so touchesEnded stays 0 while toy 1 remains in hand.
    driver.finger(TouchPhase::Ended, 1, centre("box0"));
    EXPECT_EQ(toy(0).node->getPosition(), home0);
    EXPECT_FALSE(toy(0).done);
    EXPECT_TRUE(toy(1).held);
    EXPECT_EQ(activity->touchesEnded, 0);

    driver.finger(TouchPhase::Moved, 2, centre("box1"));
    EXPECT_TRUE(toy(1).done);
    driver.finger(TouchPhase::Ended, 2, centre("box1"));
    EXPECT_EQ(activity->touchesEnded, 1);
    EXPECT_FALSE(activity->isFingerDown());
    EXPECT_EQ(activity->journal,
              (std::vector<std::string>{"picked 0", "returned 0", "picked 1", "landed 1"}));
}

TEST_F(Kit, ACancelledTouchLetsGoLikeALift) {
    start();
    const Vec2 home = toy(0).node->getPosition();
    driver.finger(TouchPhase::Began, 7, centre("shelf/toy0"));
    driver.finger(TouchPhase::Moved, 7, Vec2(600.0f, 200.0f));
    driver.finger(TouchPhase::Cancelled, 7, Vec2(600.0f, 200.0f));
    EXPECT_EQ(toy(0).node->getPosition(), home);
    EXPECT_EQ(activity->touchesEnded, 1);
}

// The idle animation must not be resumed under a held toy (it would pin the toy to its home).
TEST_F(Kit, TheIdleResumesOnlyWhileNothingOfTheGroupIsHeld) {
    start();
    driver.host().touchDown(centre("shelf/toy0"));
    // A call made while a toy is held is dropped and not kept for later: the final journal holds a
    // single "idle", from the second call, made after the lift.
    activity->toys.resumeIdle();
    EXPECT_EQ(activity->journal, (std::vector<std::string>{"picked 0"}));
    driver.host().touchUp(Vec2(700.0f, 100.0f));
    activity->toys.resumeIdle();
    EXPECT_EQ(activity->journal, (std::vector<std::string>{"picked 0", "returned 0", "idle"}));
}

TEST_F(Kit, StepsRunInOrderOnTheLayerAndTheHomeButtonCancelsThem) {
    start();
    std::vector<std::string> done;
    // Each step waits its own time after the one before, and an empty function is just a pause.
    // The actions are therefore due at 0.5 and 1.2 seconds, with nothing to run at 1.0.
    activity->runSteps(
        {{0.5f, [&] { done.push_back("first"); }}, {0.5f, {}}, {0.2f, [&] { done.push_back("third"); }}});
    // The extra fifteenth of a second leaves room for frame rounding, so the first step has surely
    // run and the pause after it has not ended.
    driver.advance(0.5 + 2.0 / 30.0);
    EXPECT_EQ(done, (std::vector<std::string>{"first"}));
    driver.tap(activity->getHomeButton()->getPosition());
    // Goes well past the 1.2 seconds at which the third step was due, so its absence shows that it
    // was cancelled and is not merely late.
    driver.advance(1.0);
    EXPECT_EQ(done, (std::vector<std::string>{"first"}));
}

TEST_F(Kit, TheCompletionBurstAndTheHomeCallComeApartAndTheCallRunsOnce) {
    start();
    easel::Sprite* home = activity->getHomeButton();
    activity->burstCompletion();
    EXPECT_TRUE(activity->getCompletionParticles()->isActive());
    EXPECT_EQ(home->getNumberOfRunningActions(), 0u);
    driver.advance(2.0);
    // The second call must change nothing: one running action on the button is expected
    // afterwards, where a repeated cue would have added another.
    activity->callHome();
    activity->callHome();
    EXPECT_TRUE(activity->isCallingHome());
    EXPECT_EQ(home->getNumberOfRunningActions(), 1u);
    // The eating row shakes: the button moves up by 7 and back.
    float highest = home->getPositionY();
    // The highest point is sampled frame by frame and the peak may fall between two frames, so the
    // check below asks for 5 of the 7 units.
    for (int frame = 0; frame < 20; ++frame) {
        driver.step();
        highest = std::max(highest, home->getPositionY());
    }
    EXPECT_GT(highest, kEating.homePosition.y + 5.0f);
}

TEST_F(Kit, TheNextButtonWaitsAtScaleZeroWhereNoTapFindsIt) {
    start();
    easel::Sprite* next = activity->getNextButton();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getParent(), activity);
    EXPECT_EQ(next->getPosition(), kEating.nextPosition);
    EXPECT_EQ(next->getLocalZOrder(), 1);
    EXPECT_EQ(next->getScaleX(), 0.0f);
    // The point is the button's exact position, and the same point is tried again at scale 1. Only
    // the scale differs, so it alone decides the hit.
    EXPECT_FALSE(activity->hits(next, kEating.nextPosition));
    next->setScale(1.0f);
    EXPECT_TRUE(activity->hits(next, kEating.nextPosition));
    EXPECT_EQ(activity->getCameraButton(), nullptr);
}

// A tap on home runs none of the activity's checks, but the sparkle answers it where the finger is;
// the leaving hook stops the activity's keyed poll before the fade.
TEST_F(Kit, HomeAnswersWithTheSparkleAndTheLeavingHookStopsThePoll) {
    start();
    driver.advance(1.0);
    ASSERT_GT(activity->polls, 3);
    // Set slightly off the button's centre, so that a sparkle placed on the button and not under
    // the finger would fail the check.
    const Vec2 tap = kEating.homePosition + Vec2(5.0f, 3.0f);
    driver.tap(tap);
    EXPECT_EQ(activity->getTouchSparkle()->getPosition(), tap);
    EXPECT_TRUE(activity->getTouchSparkle()->isActive());
    EXPECT_EQ(activity->journal, (std::vector<std::string>{"leaving"}));
    // The 5 is the marker given to hubWay. The fallback of -1 is no marker used here, so a value
    // that was never written cannot pass.
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition, -1), 5);
    const int polls = activity->polls;
    // At 0.2 seconds a poll, this wait would add about two to the count if the poll were still
    // running.
    driver.advance(0.4);
    EXPECT_EQ(activity->polls, polls);
    EXPECT_TRUE(driver.host().advanceUntilScene("GamePlaySceneSelection", 1.0));
}

TEST_F(Kit, ThePlainDressUpRowPlacesItsButtonsOnEnteringAndLeavesForTheHub) {
    // The steps of start() are done by hand here, because the layer has to be looked at between
    // its creation and its entering.
    gDefinition = &kDressUp;
    hubWay.setMarker(0);
    easel::Scene* scene = MiniGameFrame::createPlainScene<KitActivity>();
    ASSERT_NE(scene, nullptr);
    auto* layer = dynamic_cast<KitActivity*>(scene->getChildren().front());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPhysicsWorld(), nullptr);
    EXPECT_EQ(layer->getEdgeNode(), nullptr);
    // Built in the set-up, not yet placed.
    ASSERT_NE(layer->getCameraButton(), nullptr);
    // With buttonsOnEnter set, the camera sprite exists but has no parent yet, and the home button
    // has not been made at all. Both are expected on the layer only after the scene has run.
    EXPECT_EQ(layer->getCameraButton()->getParent(), nullptr);
    EXPECT_EQ(layer->getHomeButton(), nullptr);

    driver.runScene(scene);
    driver.step();
    activity = layer;
    ASSERT_NE(activity->getHomeButton(), nullptr);
    for (easel::Node* button : {static_cast<easel::Node*>(activity->getHomeButton()),
                                static_cast<easel::Node*>(activity->getCameraButton())}) {
        EXPECT_EQ(button->getParent(), activity);
        EXPECT_EQ(button->getLocalZOrder(), 1);
    }
    EXPECT_EQ(activity->getCameraButton()->getPosition(), kDressUp.cameraPosition);
    EXPECT_EQ(activity->getHomeButton()->getPosition(), kDressUp.homePosition);
    EXPECT_EQ(activity->getCompletionParticles(), nullptr);
    ASSERT_NE(activity->getExitHelper(), nullptr);
    EXPECT_EQ(activity->getExitHelper()->getGlobalZOrder(), 10.0f);
    EXPECT_EQ(activity->getNextButton(), nullptr);

    // Another number is stored first, so the 0 read after the tap must have been written by it and
    // cannot be left over from before.
    easel::Settings::instance().setIntegerForKey(keys::HandPointerPosition, 3);
    driver.tap(kDressUp.homePosition);
    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition, -1), 0);
    EXPECT_TRUE(driver.host().advanceUntilScene("GamePlaySceneSelection", 1.0));
}

}  // namespace

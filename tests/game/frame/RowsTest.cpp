// Every activity of the activity table against what the frame must build for it: its buttons, hand
// pointer and effects, the home tap that stores its marker and leaves for the hub (whose ring then
// stands on its button), and the back key that does nothing. Each case starts the activity the way the
// hub does, on the real assets.

#include <gtest/gtest.h>

#include <string>

#include "activities/ActivityTable.h"
#include "bridge/SettingsKeys.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/SceneFileData.h"
#include "engine/timeline/Timeline.h"
#include "services/frame/MiniGameFrame.h"
#include "services/frame/PhysicsNode.h"
#include "services/frame/PhysicsScene.h"
#include "shell/GamePlaySceneSelection.h"
#include "tests/game/support/ActivityFixture.h"
#include "tests/game/support/PrintActivityRow.h"

namespace {

using easel::Vec2;
using game_test::ActivityPlay;

// The three names differ between activities and are compared separately: the node's own name, the
// file its timeline came from and the animation that must be playing.
struct Pointer {
    const char* name;
    const char* file;
    const char* animation;
};

// The defaults describe the usual activity: a physics scene with the finger sparkle, the common
// completion effect and no hand pointer, next or camera button. A row states only where it
// differs, so changing a default changes what is expected of each row that leaves it out.
struct Row {
    const char* activity = "";  // the hub's name for it
    const char* className = "";
    bool physics = true;
    Vec2 home{};
    Vec2 sound{};
    Pointer pointer{};                                   // name nullptr: none
    const char* particles = "particles/endScene.plist";  // nullptr: the activity's own
    bool sparkle = true;                                 // "particles/tinyExp.plist" follows the finger
    const char* next = nullptr;                          // "next.png" at scale 0
    Vec2 nextAt{};
    const char* camera = nullptr;  // "camera.png"
    Vec2 cameraAt{};
    float exitGlobalZ = 0;
};

// By the table's name of the activity.
const Row kRows[] = {
    {.activity = "cleaning",
     .className = "GamePlaySceneCleaning",
     .home = {40, 40},
     .sound = {110, 40},
     .pointer = {"HandPointer", "HandPointer.csb", "HandPointerAni"}},
    {.activity = "drawing",
     .className = "GamePlaySceneDrawing",
     .home = {840, 550},
     .sound = {920, 550},
     .pointer = {"Handpointer", "DrawingHandPinter.csb", "HandAni"}},
    // A plain scene; its own effects (tap burst, move trail, landing burst) answer the finger.
    {.activity = "dressup",
     .className = "GamePlaySceneDressUp",
     .physics = false,
     .home = {40, 40},
     .sound = {110, 40},
     .particles = nullptr,
     .sparkle = false,
     .camera = "camera.png",
     .cameraAt = {180, 40},
     .exitGlobalZ = 10},
    {.activity = "eating",
     .className = "GamePlaySceneEating",
     .home = {780, 550},
     .sound = {850, 550},
     .next = "next.png",
     .nextAt = {920, 550}},
    {.activity = "instruments",
     .className = "GamePlaySceneInstrumentRepairing",
     .home = {900, 550},
     .sound = {900, 470},
     .pointer = {"HandPointer", "instrumentHandPointerBg.csb", "HandPointerAni"},
     .particles = "particles/endSceneNew.plist"},
    {.activity = "puzzle", .className = "GamePlayScenePuzzleSloving", .home = {40, 40}, .sound = {110, 40}},
};

// Compares through std::string, because == on two const char pointers would compare addresses and
// not text. The result points into the static table, or is null when the activity has no row here.
const Row* expectedRow(const char* activity) {
    for (const Row& row : kRows)
        if (std::string(row.activity) == activity) return &row;
    return nullptr;
}

// Each test runs once for every row of the activity table, with expected holding the matching row
// from kRows and layer the running activity.
class FrameRow : public ::testing::TestWithParam<ActivityRow> {
  protected:
    ActivityPlay play;
    easel::Scene* scene = nullptr;
    MiniGameFrame* layer = nullptr;
    const Row* expected = nullptr;

    // The asserts guard the pointers the tests use: GoogleTest skips the test body after a fatal
    // failure in SetUp(), so expected, scene and layer are not null there. An activity added to
    // the table without a row in kRows fails here by name.
    void SetUp() override {
        expected = expectedRow(GetParam().name);
        ASSERT_NE(expected, nullptr) << "no expectations for the activity " << GetParam().name;
        scene = GetParam().createScene();
        ASSERT_NE(scene, nullptr);
        layer = play.startScene<MiniGameFrame>(scene);
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(play.driver_.sceneClass(), expected->className);
    }

    // A running total since the start and not a difference, so a test that has not tapped home yet
    // must read 0.
    int homeTaps() const { return play.effects(MiniGameFrame::kClickSound); }
};

TEST_P(FrameRow, BuildsItsRow) {
    const Row& row = *expected;

    // The scene: one layer at z-order 0, with a physics world and its edge box, or plain.
    ASSERT_EQ(scene->getChildren().size(), 1u);
    EXPECT_EQ(layer->getLocalZOrder(), 0);
    // The cast gives null for a plain scene. That is the expected result for a row with physics
    // false and a failure for the others.
    auto* physics = dynamic_cast<PhysicsScene*>(scene);
    if (row.physics) {
        ASSERT_NE(physics, nullptr);
        EXPECT_EQ(layer->getPhysicsWorld(), physics->getPhysicsWorld());
        ASSERT_NE(layer->getEdgeNode(), nullptr);
        EXPECT_EQ(layer->getEdgeNode()->getPosition(), Vec2(480, 320));
    } else {
        EXPECT_EQ(physics, nullptr);
        EXPECT_EQ(layer->getPhysicsWorld(), nullptr);
        EXPECT_EQ(layer->getEdgeNode(), nullptr);
    }

    easel::Sprite* home = layer->getHomeButton();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->imageName(), "home.png");
    EXPECT_EQ(home->getParent(), layer);
    EXPECT_EQ(home->getPosition(), row.home);
    EXPECT_EQ(home->getLocalZOrder(), 1);

    ASSERT_NE(layer->getSoundButton(), nullptr);
    EXPECT_EQ(layer->getSoundButton()->getPosition(), row.sound);
    ASSERT_NE(layer->getSoundMenu(), nullptr);
    EXPECT_EQ(layer->getSoundMenu()->getParent(), layer);
    // One above the home, next and camera buttons, which are checked at 1.
    EXPECT_EQ(layer->getSoundMenu()->getLocalZOrder(), 2);

    if (row.pointer.name != nullptr) {
        easel::Node* pointer = layer->getHandPointer();
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(pointer->getName(), row.pointer.name);
        // Hidden, yet its timeline is expected to be playing already, with the row's animation as
        // the current one.
        EXPECT_FALSE(pointer->isVisible());
        easel::Timeline* timeline = layer->getHandPointerTimeline();
        ASSERT_NE(timeline, nullptr);
        EXPECT_EQ(timeline->fileName(), row.pointer.file);
        EXPECT_EQ(timeline->getCurrentAnimationName(), row.pointer.animation);
        EXPECT_TRUE(timeline->isPlaying());
    } else {
        EXPECT_EQ(layer->getHandPointer(), nullptr);
    }

    // Collects the effects this row should have, so that one loop can put them through the same
    // checks. A row with neither leaves the list empty and the loop does nothing.
    struct Effect {
        easel::ParticleSystem* system;
        const char* file;
        int z;
    };
    std::vector<Effect> effects;
    if (row.sparkle) {
        effects.push_back({layer->getTouchSparkle(), "particles/tinyExp.plist", 6});
    } else {
        EXPECT_EQ(layer->getTouchSparkle(), nullptr);
        // A null getter alone would not show that the effect is absent, so the layer's children
        // are searched too for one loaded from the sparkle's file.
        for (easel::Node* child : layer->getChildren()) {
            if (auto* particles = dynamic_cast<easel::ParticleSystem*>(child)) {
                EXPECT_NE(particles->getFileName(), "particles/tinyExp.plist");
            }
        }
    }
    // Without a file in the row the getter must be null. Effects an activity makes for itself are
    // not looked at here.
    if (row.particles != nullptr)
        effects.push_back({layer->getCompletionParticles(), row.particles, 5});
    else
        EXPECT_EQ(layer->getCompletionParticles(), nullptr);
    for (const Effect& effect : effects) {
        ASSERT_NE(effect.system, nullptr) << effect.file;
        EXPECT_EQ(effect.system->getFileName(), effect.file);
        EXPECT_EQ(effect.system->getParent(), layer) << effect.file;
        EXPECT_EQ(effect.system->getPosition(), Vec2(480, 320)) << effect.file;
        EXPECT_EQ(effect.system->getLocalZOrder(), effect.z) << effect.file;
        // Effects are built with the activity but must stay quiet until something sets them off.
        EXPECT_FALSE(effect.system->isActive()) << effect.file;
    }

    easel::Node* helper = layer->getExitHelper();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->getParent(), layer);
    EXPECT_EQ(helper->getLocalZOrder(), 100);
    EXPECT_EQ(helper->getGlobalZOrder(), row.exitGlobalZ);

    if (row.next != nullptr) {
        easel::Sprite* next = layer->getNextButton();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->imageName(), row.next);
        EXPECT_EQ(next->getParent(), layer);
        EXPECT_EQ(next->getPosition(), row.nextAt);
        EXPECT_EQ(next->getLocalZOrder(), 1);
        EXPECT_EQ(next->getScale(), 0.0f);
    } else {
        // Absence is checked as strictly as presence, so a button that turns up in an activity
        // whose row does not name it fails the test.
        EXPECT_EQ(layer->getNextButton(), nullptr);
    }
    if (row.camera != nullptr) {
        easel::Sprite* camera = layer->getCameraButton();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->imageName(), row.camera);
        EXPECT_EQ(camera->getParent(), layer);
        EXPECT_EQ(camera->getPosition(), row.cameraAt);
        EXPECT_EQ(camera->getLocalZOrder(), 1);
    } else {
        EXPECT_EQ(layer->getCameraButton(), nullptr);
    }
}

// The hand pointer keeps animating while hidden: its animation loops past its own length.
TEST_P(FrameRow, TheHiddenHandPointerLoops) {
    const Row& row = *expected;
    if (row.pointer.name == nullptr) GTEST_SKIP() << "no hand pointer in this row";
    easel::Timeline* timeline = layer->getHandPointerTimeline();
    ASSERT_NE(timeline, nullptr);
    const easel::AnimationData* animation = timeline->getAnimationInfo(row.pointer.animation);
    ASSERT_NE(animation, nullptr);
    // Both end frames count, hence the + 1, at 60 frames a second. An animation from frame 0 to 59
    // lasts one second and is run for 2.2, so one that played only once would have stopped by the
    // check.
    play.driver_.advance(2.0 * (animation->end - animation->start + 1) / 60.0 + 0.2);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentAnimationName(), row.pointer.animation);
}

TEST_P(FrameRow, HomeWritesTheNumberStopsEverythingAndFadesToTheHub) {
    const Row& row = *expected;
    play.driver_.advance(0.5);
    const int marker = GetParam().marker;
    // Stores a number that differs from the one expected: 4 when the marker is 3, otherwise 3.
    // Without this, a home tap that wrote nothing could still pass.
    easel::Settings::instance().setIntegerForKey(keys::HandPointerPosition, marker == 3 ? 4 : 3);
    // Calls to stop all sounds may already have been made while the activity started, so the check
    // after the tap asks for more than this count and not for a fixed number.
    const int stops = play.stopAllCalls();
    // A little off the button's centre but still on it, so the position of the burst shows whether
    // it follows the finger or the button.
    const Vec2 tap = row.home + Vec2(4, -3);
    play.driver_.tap(tap);

    EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition, -1), marker);
    EXPECT_EQ(homeTaps(), 1);
    EXPECT_GT(play.stopAllCalls(), stops);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(easel::Director::instance().isSceneChangePending());
    // The tap is answered where the finger is, while the fade starts.
    const char* answer = row.sparkle ? "particles/tinyExp.plist" : "particles/click.plist";
    // The dress-up row has no frame sparkle to ask for, so the answering effect is found among the
    // layer's children by its file name. If several match, the last one is checked.
    easel::ParticleSystem* burst = nullptr;
    for (easel::Node* child : layer->getChildren()) {
        auto* particles = dynamic_cast<easel::ParticleSystem*>(child);
        if (particles != nullptr && particles->getFileName() == answer) burst = particles;
    }
    ASSERT_NE(burst, nullptr) << answer;
    EXPECT_EQ(burst->getPosition(), tap);
    EXPECT_TRUE(burst->isActive());

    // Every listener is gone: a second tap on home during the fade plays no second click.
    play.driver_.step();
    // The tap comes after a step, with the fade under way and the old layer still there. The click
    // count staying at 1 shows that nothing on it listens any more.
    play.driver_.tap(row.home);
    EXPECT_EQ(homeTaps(), 1);

    ASSERT_TRUE(play.host().advanceUntilScene("GamePlaySceneSelection", 1.0));
    auto* hub = dynamic_cast<GamePlaySceneSelection*>(play.driver_.runningLayer());
    ASSERT_NE(hub, nullptr);
    // Follows the number the whole way: written by the tap, read by the hub and then used to
    // choose the button the ring stands on.
    EXPECT_EQ(hub->getMarkerIndex(), marker);
    const easel::Node* button = play.driver_.findNode(std::string("selection/") + GetParam().button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(hub->getMarkerRing()->getPosition(), button->getPosition());
}

TEST_P(FrameRow, TheBackKeyHasNoEffect) {
    play.driver_.advance(0.5);
    // Emptied after the activity has had half a second to start, so a message found at the end can
    // only have come after the back key.
    play.driver_.clearMessages();
    const std::size_t sounds = play.driver_.sounds().size();
    play.host().back();
    // As long as the home test allows for reaching the hub, so a scene change started by the key
    // would have time to show.
    play.driver_.advance(1.0);
    EXPECT_EQ(play.driver_.sceneClass(), expected->className);
    EXPECT_FALSE(easel::Director::instance().isSceneChangePending());
    EXPECT_TRUE(play.driver_.messages().empty());
    // Whatever the intro plays by itself goes on; the key adds no click.
    EXPECT_EQ(homeTaps(), 0);
    // The intro may add sounds of its own during that second, so an equal count cannot be
    // demanded. The click count above is the exact check.
    EXPECT_GE(play.driver_.sounds().size(), sounds);
}

// The cases come from the activity table itself, so a new activity is covered without a change
// here. Its name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores and no duplicates.
INSTANTIATE_TEST_SUITE_P(Frame, FrameRow, ::testing::ValuesIn(activityTable()),
                         [](const ::testing::TestParamInfo<ActivityRow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

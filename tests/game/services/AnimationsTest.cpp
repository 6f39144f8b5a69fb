// The scene base chain: the class tree, the global touch lock, the attention actions over time, the
// reset of a node, and the scene change through the fade.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <type_traits>

#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "services/SceneFactory.h"
#include "services/exitMenu.h"
#include "shell/GamePlaySceneSelection.h"
#include "shell/MainMenu.h"
#include "shell/Policy.h"
#include "shell/Splash.h"
#include "tests/game/services/TestLayers.h"
#include "tests/game/support/GameDriver.h"

namespace {

using game_test::GameDriver;
using services_test::PlainLayer;

constexpr double kFrame = 1.0 / 30.0;

// The tests here put a scene on stage without calling launch(), so the search paths are switched
// on by option; sprites such as soundOn.png are loaded by bare file name.
game_test::DriverOptions withSearchPaths() {
    game_test::DriverOptions options;
    options.appSearchPaths = true;
    return options;
}

// An absent key reads as true, so a false result means that a lock was really written.
bool touchState() { return easel::Settings::instance().getBoolForKey("touchState", true); }

// The static_asserts are checked at compile time, so a broken class tree stops the build; only the
// constructor part runs as a test.
TEST(SceneBaseChain, EveryScreenAndPanelIsALoadAdAndConstructingOneUnlocksTouches) {
    static_assert(std::is_base_of_v<easel::Layer, loadBanner>);
    static_assert(std::is_base_of_v<loadBanner, Animations>);
    static_assert(std::is_base_of_v<Animations, loadAd>);
    static_assert(std::is_base_of_v<Music, loadAd>);
    static_assert(!std::is_base_of_v<Music, Animations>, "Animations holds its Music as a member");
    static_assert(std::is_base_of_v<loadAd, Policy>);
    static_assert(std::is_base_of_v<loadAd, Splash>);
    static_assert(std::is_base_of_v<loadAd, MainMenu>);
    static_assert(std::is_base_of_v<loadAd, GamePlaySceneSelection>);
    static_assert(std::is_base_of_v<loadAd, exitMenu>);

    GameDriver driver(withSearchPaths());
    const std::function<easel::Ref*()> constructors[] = {
        [] { return Policy::create(); },
        [] { return exitMenu::createExitMenu(nullptr, nullptr); },
        [] { return PlainLayer::create(); },
    };
    for (const auto& construct : constructors) {
        // Locks again before each construction, so the true read afterwards comes from the object
        // just made and not from the previous one.
        easel::Settings::instance().setBoolForKey("touchState", false);
        ASSERT_NE(construct(), nullptr);
        EXPECT_TRUE(touchState());
    }
}

// Its init fails without calling the base, so create() has a constructed object to discard and
// must return null.
class FailingLayer : public loadAd {
  public:
    static FailingLayer* create() { return easel::makeAutoreleased<FailingLayer>(); }
    bool init() override { return false; }
};

TEST(SceneBaseChain, AFailedSetUpYieldsNoLayerAndNoScene) {
    GameDriver driver(withSearchPaths());
    EXPECT_EQ(FailingLayer::create(), nullptr);
    EXPECT_EQ(createSceneWith<FailingLayer>("FailingLayer"), nullptr);
    EXPECT_TRUE(driver.logged("FailingLayer: set-up failed"));
}

// The lock lives in one settings key and not in the objects, so one layer can set, read or clear
// it for another.
TEST(SceneBaseChain, TheTouchLockIsGlobalAcrossObjects) {
    GameDriver driver(withSearchPaths());
    easel::RefPtr<PlainLayer> panel = PlainLayer::create();
    easel::RefPtr<PlainLayer> scene = PlainLayer::create();
    panel->disableSceneTouch();
    EXPECT_FALSE(scene->isSceneTouchEnable());
    // Dropping the panel without unlocking leaves the scene locked until a new object is made.
    panel = nullptr;
    EXPECT_FALSE(scene->isSceneTouchEnable());
    easel::RefPtr<PlainLayer> next = PlainLayer::create();
    EXPECT_TRUE(scene->isSceneTouchEnable());
    next->disableSceneTouch();
    scene->enableSceneTouch();
    EXPECT_TRUE(next->isSceneTouchEnable());
}

// The samples must be in ascending time, because the test advances by the difference between
// neighbours.
struct AttentionCase {
    const char* name;
    std::function<void(Animations&, easel::Node&)> start;
    std::function<float(const easel::Node&)> value;
    // (seconds since start, expected value) in frame-exact times
    std::vector<std::pair<double, float>> samples;
};

void PrintTo(const AttentionCase& c, std::ostream* out) { *out << c.name; }

class AttentionActions : public ::testing::TestWithParam<AttentionCase> {};

TEST_P(AttentionActions, RunForeverWithTheirCycleAndEasing) {
    const AttentionCase& c = GetParam();
    GameDriver driver(withSearchPaths());
    PlainLayer* layer = PlainLayer::create();
    easel::Sprite* node = easel::Sprite::create("soundOn.png");
    node->setPosition(100.0f, 100.0f);
    layer->addChild(node);
    driver.runScene(services_test::sceneWith(layer));

    c.start(*layer, *node);
    // Started between frames, an action first advances in the frame after next (the engine's rule).
    driver.step();
    // Counts from after the extra step above, so the sample times line up with the action's own
    // start.
    double elapsed = 0.0;
    for (const auto& [at, expected] : c.samples) {
        driver.advance(at - elapsed);
        elapsed = at;
        EXPECT_NEAR(c.value(*node), expected, 0.02f) << "at " << at << " s";
    }
    // Still one action after several cycles: it repeats without ending and without piling up
    // copies.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

const auto positionY = [](const easel::Node& node) { return node.getPositionY(); };
const auto scale = [](const easel::Node& node) { return node.getScaleX(); };

// Later samples fold back onto the first cycle: 1.7 s of the linear shake is four 0.4 s cycles
// plus 0.1 s, so half of the 6 units, 103. In the eased shake 0.1 s is a quarter of the cycle; the
// easing gives 0.5 * 2^-5 = 1/64 of the cycle, which is 1/32 of the upward half, and 6 / 32 =
// 0.1875. The pulse has four 0.3 s parts, so 3.0 s is two cycles plus 0.6 s, at the top.
INSTANTIATE_TEST_SUITE_P(
    Animations, AttentionActions,
    ::testing::Values(
        // 0.2 s each way, linear: half way after 0.1 s, back after 0.4 s, the same again cycles later.
        AttentionCase{
            "ShakeNode",
            [](Animations& a, easel::Node& n) { a.shakeNode(&n, 0.0f, 6.0f, 0.2f); },
            positionY,
            {{0.1, 103.0f}, {0.2, 106.0f}, {0.4, 100.0f}, {1.7, 103.0f}, {1.8, 106.0f}, {2.0, 100.0f}}},
        // The whole 0.4 s cycle exponential-in-out: near the bottom a quarter in and three quarters in.
        AttentionCase{"ShakeNodeEase",
                      [](Animations& a, easel::Node& n) { a.shakeNodeEase(&n, 0.0f, 6.0f, 0.2f); },
                      positionY,
                      {{0.1, 100.1875f}, {0.2, 106.0f}, {0.3, 100.1875f}, {0.4, 100.0f}, {1.8, 106.0f}}},
        // wait, up, wait, down over 1.2 s, bounce-in-out: at the up value half way, at the down value at the
        // end.
        AttentionCase{"ScaleUpDown",
                      [](Animations& a, easel::Node& n) { a.scaleUpDown(&n, 0.3f, 1.1f, 1.0f); },
                      scale,
                      {{0.6, 1.1f}, {1.2, 1.0f}, {3.0, 1.1f}, {3.6, 1.0f}}}),
    [](const auto& info) { return info.param.name; });

TEST(Animations, ReSetNodeShowsATintedEnlargedNodeWhiteAtScaleOneFromTheNextFrame) {
    GameDriver driver(withSearchPaths());
    PlainLayer* layer = PlainLayer::create();
    easel::Sprite* node = easel::Sprite::create("soundOn.png");
    layer->addChild(node);
    driver.runScene(services_test::sceneWith(layer));
    node->setColor(easel::Color3B(200, 40, 40));
    // Neither target of the pulse is 1.0, so a scale of exactly 1.0 later on must come from the
    // reset.
    layer->scaleUpDown(node, 0.3f, 1.5f, 1.2f);
    driver.advance(0.6);
    // Half of the 1.2 s cycle has run, so the node is near its peak; without this check the test
    // could pass with nothing to undo.
    ASSERT_GT(node->getScaleX(), 1.1f);

    layer->reSetNode(node);
    driver.step();
    EXPECT_EQ(node->getColor(), easel::Color3B(255, 255, 255));
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 1.0f);
    // A second covers most of a pulse cycle, so a surviving action would have moved the scale by
    // now.
    driver.advance(1.0);
    EXPECT_EQ(node->getScaleX(), 1.0f) << "the pulse kept running";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The parameter picks the call, true for runWithInterScene and false for runScene; both must
// behave alike.
class SceneChange : public ::testing::TestWithParam<bool> {};

TEST_P(SceneChange, FadesThroughBlackInHalfASecond) {
    const bool interScene = GetParam();
    GameDriver driver(withSearchPaths());
    PlainLayer* first = PlainLayer::create();
    driver.runScene(services_test::sceneWith(first));
    easel::Scene* next = services_test::sceneWith(PlainLayer::create());
    interScene ? first->runWithInterScene(next) : first->runScene(next);

    driver.advance(0.3);
    const easel::TransitionFade* fade = easel::Director::instance().getTransition();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    EXPECT_EQ(fade->getInScene(), next);
    const std::optional<double> arrived =
        driver.advanceUntil([next] { return easel::Director::instance().getRunningScene() == next; }, 1.0);
    ASSERT_TRUE(arrived.has_value());
    // The time includes the 0.3 s already run, so about 0.2 s of the fade was left when the wait
    // began; two frames are allowed for rounding.
    EXPECT_NEAR(*arrived, 0.5, 2 * kFrame);
}

// Null is what createSceneWith returns when a layer's set-up fails. Running on for a second gives
// a wrongly started fade time to finish before the scene pointers are compared.
TEST_P(SceneChange, ToAFailedSceneKeepsTheCurrentOne) {
    const bool interScene = GetParam();
    GameDriver driver(withSearchPaths());
    PlainLayer* first = PlainLayer::create();
    easel::Scene* current = services_test::sceneWith(first);
    driver.runScene(current);
    interScene ? first->runWithInterScene(nullptr) : first->runScene(nullptr);
    driver.advance(1.0);
    EXPECT_EQ(easel::Director::instance().getRunningScene(), current);
    EXPECT_TRUE(driver.logged("runScene: no scene"));
}

INSTANTIATE_TEST_SUITE_P(Animations, SceneChange, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "RunWithInterScene" : "RunScene"; });

}  // namespace

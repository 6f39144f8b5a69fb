/*
 * Drives the Director singleton by hand in ticks of 1/30 s and checks what has happened after an
 * exact number of frames: scene changes, touch delivery, stopping, screen mapping, posted work and
 * the release of objects. JournalScene supplies the evidence for scene changes, since its
 * overrides write frame-stamped lines to a vector that the fixture owns. A scene replacement or a
 * piece of posted work only takes effect in the next tick, so those tests look at the state on
 * both sides of it. Frame counts start from 0 because the fixture resets the director around each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Scene.h"
#include "tests/engine/base/EngineTestSupport.h"

namespace easel {
namespace {

using test::kFrame;
using test::tick;

// A scene that writes its life-cycle calls, with the frame they happened in, to a journal.
class JournalScene : public Scene {
  public:
    // The journal must be non-null and outlive the scene, because note() writes through it
    // unchecked. The scene comes back autoreleased, so something must take hold of it before a
    // tick ends or it is freed there.
    static JournalScene* create(std::string name, std::vector<std::string>* journal,
                                bool* destroyed = nullptr) {
        JournalScene* scene = makeAutoreleased<JournalScene>();
        scene->name_ = std::move(name);
        scene->journal_ = journal;
        scene->destroyed_ = destroyed;
        return scene;
    }
    ~JournalScene() override {
        // The flag is written during destruction, so a bool passed to create() has to live at
        // least as long as the scene.
        if (destroyed_ != nullptr) *destroyed_ = true;
    }
    void onEnter() override {
        // Noted before the base call, as in the other overrides, so this line precedes anything
        // the base class sets off.
        note("enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("finish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Scene::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Scene::cleanup();
    }

  private:
    void note(const std::string& what) {
        // The count is the number of frames completed so far: calls made before any tick are
        // stamped 0, and those made inside the second tick are stamped 1.
        journal_->push_back(std::to_string(Director::instance().getFrameCount()) + " " + what + " " + name_);
    }
    std::string name_;
    std::vector<std::string>* journal_ = nullptr;
    bool* destroyed_ = nullptr;
};

class DirectorTest : public test::EngineTest {
  protected:
    // Outlives the scenes, which still write to it when TearDown resets the director.
    std::vector<std::string> journal;
};

TEST_F(DirectorTest, FirstSceneEntersAndFinishesAtOnce) {
    // No tick follows, so both entries carry frame 0: with no scene to leave there is no fade to
    // wait for.
    Director::instance().runWithScene(JournalScene::create("first", &journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"0 enter first", "0 finish first"}));
}

TEST_F(DirectorTest, FadeRunsTheLifeCycleAtItsStartAndEnd) {
    bool oldDestroyed = false;
    Director& director = Director::instance();
    JournalScene* old = JournalScene::create("old", &journal, &oldDestroyed);
    director.runWithScene(old);
    // Moves the frame count to 1, which is why the first fade frame below is stamped 1; clearing
    // the journal then drops the old scene's own enter and finish.
    tick(1);
    journal.clear();

    // Frame 1 starts here: the new scene is fully built before the change is asked for.
    JournalScene* next = JournalScene::create("new", &journal);
    std::vector<std::pair<Scene*, int>> drawn;
    // Records one pair for each draw, so the index into drawn is the number of the fade frame,
    // counted from 0.
    director.setDrawHook(
        [&] { drawn.emplace_back(director.getDrawnScene(), director.getFadeOverlayOpacity()); });
    director.replaceSceneWithFade(next, 0.5f);
    // The request is only stored at this point; the old scene hears of it in the next tick.
    EXPECT_EQ(director.getRunningScene(), old);

    tick(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"1 exitStart old", "1 enter new"}));
    EXPECT_EQ(director.getRunningScene(), old) << "during the fade the running scene is the one being left";
    // The fade lasts 0.5 s, or 15 steps of 1/30 s, and its first frame advances it by nothing.
    // Frames 1 to 15 therefore bring it to 14/15, and the sixteenth tick, stamped 16, completes
    // it.
    tick(14);
    EXPECT_EQ(journal.size(), 2u) << "nothing more until the fade has run 0.5 s";
    EXPECT_TRUE(director.isSceneChangePending());
    tick(1);
    // The order matters: the old scene exits and is cleaned up before the new one is told that the
    // transition has finished.
    EXPECT_EQ(journal, (std::vector<std::string>{"1 exitStart old", "1 enter new", "16 exit old",
                                                 "16 cleanup old", "16 finish new"}));
    EXPECT_EQ(director.getRunningScene(), next);
    EXPECT_FALSE(director.isSceneChangePending());
    // The director held the last reference to the old scene, so it is gone by the end of the tick
    // that completed the fade.
    EXPECT_TRUE(oldDestroyed);

    // Frame n has advanced the fade n - 1 frames: up to 7/15 the old scene goes to black, from 8/15
    // the new one comes out of it.
    ASSERT_EQ(drawn.size(), 16u);
    EXPECT_EQ(drawn[0], std::make_pair(static_cast<Scene*>(old), 0));
    EXPECT_EQ(drawn[7].first, old);
    EXPECT_EQ(drawn[8].first, next);
    EXPECT_GT(drawn[7].second, drawn[3].second);
    EXPECT_GT(drawn[8].second, drawn[12].second);
    // The two frames beside the midpoint are each 14/15 of the way to black; a linear ramp gives
    // 255 * 14 / 15 = 238, just above the bound.
    EXPECT_GE(drawn[7].second, 230);
    EXPECT_GE(drawn[8].second, 230);
    EXPECT_EQ(drawn[15], std::make_pair(static_cast<Scene*>(next), 0));
}

TEST_F(DirectorTest, NoTouchesReachAnySceneDuringTheFade) {
    Director& director = Director::instance();
    Scene* old = Scene::create();
    director.runWithScene(old);
    std::vector<std::string> touched;
    // The name is captured by value because the callback runs after this helper has returned. Both
    // scenes get a listener before the fade begins, so silence can't come from a listener that was
    // added late.
    auto listen = [&](Scene* scene, std::string name) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&touched, name](Touch*, Event*) {
            touched.push_back(name);
            return true;
        };
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    };
    listen(old, "old");
    Scene* next = Scene::create();
    listen(next, "new");

    director.replaceSceneWithFade(next);
    for (int frame = 0; frame < 16; ++frame) {
        // Touches go in ahead of the tick, so the first pair arrives while the change is merely
        // pending and the last just before the final tick. Each frame uses its own touch id, so no
        // touch continues an earlier one.
        director.handleTouch(TouchPhase::Began, frame, Vec2(100, 100));
        director.handleTouch(TouchPhase::Ended, frame, Vec2(100, 100));
        tick(1);
    }
    EXPECT_TRUE(touched.empty());
    // Shows that the new scene's listener does work once the fade is over, which gives the empty
    // list above its meaning.
    director.handleTouch(TouchPhase::Began, 99, Vec2(100, 100));
    EXPECT_EQ(touched, (std::vector<std::string>{"new"}));
}

TEST_F(DirectorTest, StoppedLoopFreezesAndResumesWithoutCatchingUp) {
    Director& director = Director::instance();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    // 30 units in 1 s is exactly 1 unit a frame, so the x position counts the steps the action has
    // taken.
    node->runAction(MoveBy::create(1.0f, Vec2(30, 0)));
    int draws = 0;
    director.setDrawHook([&] { ++draws; });
    tick(11);  // the start frame and 10 steps
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);

    director.stopAnimation();
    const int drawsBefore = draws;
    tick(100);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);
    EXPECT_EQ(draws, drawsBefore) << "nothing is drawn while stopped";

    director.startAnimation();
    // The first frame after a restart counts as one ordinary frame whatever time it is given: x
    // goes from 10 to 11. Taking the 5 s at face value would have ended the move at 30.
    director.mainLoop(5.0f);  // a wall-clock host hands over the whole time away
    EXPECT_NEAR(node->getPositionX(), 11.0f, 1e-3f);
    tick(1);
    EXPECT_NEAR(node->getPositionX(), 12.0f, 1e-3f);
}

TEST_F(DirectorTest, StretchMapsTheDesignAreaOntoAWideScreen) {
    Director& director = Director::instance();
    director.setView(std::make_unique<View>("thisGame", Size(1920, 1080)));
    director.setDesignResolutionSize(960, 640, ResolutionPolicy::Stretch);
    const View& view = *director.getView();
    EXPECT_FLOAT_EQ(view.getScaleX(), 2.0f);
    // Stretch scales each axis on its own: 1920 / 960 = 2 across and 1080 / 640 = 1.6875 down.
    EXPECT_FLOAT_EQ(view.getScaleY(), 1080.0f / 640.0f);
    EXPECT_EQ(director.getVisibleSize(), Size(960, 640));

    struct Case {
        Vec2 pixels;
        Vec2 design;
    };
    const Case cases[] = {
        {{960, 540}, {480, 320}},   // centre
        {{0, 0}, {0, 640}},         // top-left pixel is the top of the design area
        {{1920, 1080}, {960, 0}},   // bottom-right
        {{1920, 540}, {960, 320}},  // a node at x = 960 sits on the right edge
    };
    // Pixel y runs down from the top and design y up from the bottom, so y is flipped as well as
    // scaled: pixel 540 becomes 640 - 540 / 1.6875 = 320. Each pair is checked in both directions.
    for (const Case& c : cases) {
        EXPECT_TRUE(view.screenToDesign(c.pixels).equals(c.design)) << c.pixels.x << "," << c.pixels.y;
        EXPECT_TRUE(view.designToScreen(c.design).equals(c.pixels)) << c.design.x << "," << c.design.y;
    }

    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Vec2 got;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&got](Touch* touch, Event*) {
        got = touch->getLocation();
        return true;
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    director.handleTouchPixels(TouchPhase::Began, 1, Vec2(1920.0f / 2, 1080.0f / 2));
    EXPECT_TRUE(got.equals(Vec2(480, 320)));
}

TEST_F(DirectorTest, ALetterboxKeepsTheDesignAspectAndTouchesOnTheBarsLandOutside) {
    Director& director = Director::instance();
    director.setView(std::make_unique<View>("desktop", Size(1920, 1080)));
    director.setDesignResolutionSize(960, 640, ResolutionPolicy::Stretch);
    View& view = *director.getView();
    view.setLetterbox(true, Color3B{255, 233, 199});
    // 1080 / 640 is the smaller ratio: the picture is 1620 x 1080, centred with 150 px bars each side.
    EXPECT_FLOAT_EQ(view.getScaleX(), 1080.0f / 640.0f);
    EXPECT_FLOAT_EQ(view.getScaleY(), 1080.0f / 640.0f);
    EXPECT_EQ(view.getViewport(), Rect(150, 0, 1620, 1080));
    // The width ratio 960 / 960 = 1 is now the smaller one, so the picture is 960 x 640 and (1280
    // - 640) / 2 = 320 px remain above and below.
    EXPECT_EQ(view.viewportFor(Size(960, 1280)),
              Rect(0, 320, 960, 640));  // a tall frame: bars above and below
    EXPECT_EQ(director.getVisibleSize(), Size(960, 640)) << "the game's visible area does not change";

    struct Case {
        Vec2 pixels;
        Vec2 design;
    };
    const Case cases[] = {
        {{960, 540}, {480, 320}},                    // centre
        {{150, 0}, {0, 640}},                        // the picture's top-left corner
        {{1770, 1080}, {960, 0}},                    // its bottom-right corner
        {{75, 540}, {-75 * 640.0f / 1080.0f, 320}},  // on the left bar: outside the design area
    };
    for (const Case& c : cases) {
        // Points on a bar are not clamped: pixel x = 75 gives (75 - 150) / 1.6875 = -44.4, and
        // mapping that back must return 75.
        const Vec2 design = view.screenToDesign(c.pixels);
        EXPECT_NEAR(design.x, c.design.x, 1e-3f) << c.pixels.x << "," << c.pixels.y;
        EXPECT_NEAR(design.y, c.design.y, 1e-3f) << c.pixels.x << "," << c.pixels.y;
        const Vec2 back = view.designToScreen(c.design);
        EXPECT_NEAR(back.x, c.pixels.x, 1e-2f);
        EXPECT_NEAR(back.y, c.pixels.y, 1e-2f);
    }

    view.setLetterbox(false);
    // Turning the letterbox off brings back the separate axis scales without setting the design
    // resolution again.
    EXPECT_EQ(view.getViewport(), Rect(0, 0, 1920, 1080));
    EXPECT_FLOAT_EQ(view.getScaleX(), 2.0f);
}

TEST_F(DirectorTest, WorkPostedFromAnotherThreadRunsOnTheNextFrame) {
    std::thread::id ranOn;
    std::thread worker(
        [&] { Director::instance().runOnMainThread([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first means the post has been made and no other thread touches ranOn, so the next
    // check is free of a race. A default-constructed id stands for no thread, meaning the work has
    // not run.
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id());
    tick(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(DirectorTest, FrameEndFreesObjectsNobodyKept) {
    struct Counted : Node {
        bool* gone = nullptr;
        // Writes through gone without a null check, so the flag is set right after each object is
        // created.
        ~Counted() override { *gone = true; }
    };
    bool looseGone = false;
    bool keptGone = false;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    auto* loose = makeAutoreleased<Counted>();
    loose->gone = &looseGone;
    auto* kept = makeAutoreleased<Counted>();
    kept->gone = &keptGone;
    scene->addChild(kept);
    // The end of the frame drops the autorelease reference. That was the only one for loose, while
    // kept is also held by its parent.
    tick(1);
    EXPECT_TRUE(looseGone);
    EXPECT_FALSE(keptGone);
    scene->removeAllChildren();  // before the flags go out of scope
    EXPECT_TRUE(keptGone);
}

}  // namespace
}  // namespace easel

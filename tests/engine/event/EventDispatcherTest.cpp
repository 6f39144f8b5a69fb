/*
 * Tests which listeners hear a touch, key, custom event or acceleration, and in what order. The
 * fixture runs a bare scene, recorder builds listeners that write their names to a journal, and
 * touch sends phases through the director as one finger. Listeners with negative fixed priority
 * come first, then those tied to nodes from the topmost drawn down, then those with positive fixed
 * priority. A listener that claims the began phase hears the later ones, and one that also
 * swallows keeps the touch from those after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Scene.h"
#include "tests/engine/base/EngineTestSupport.h"

namespace easel {
namespace {

class EventDispatcherTest : public test::EngineTest {
  protected:
    void SetUp() override {
        // The base set-up has to come first, as the lines after it already use the director.
        EngineTest::SetUp();
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
    }

    EventDispatcher& dispatcher() { return Director::instance().getEventDispatcher(); }

    // A touch listener that writes its name for every call and claims when told to.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claim, bool swallow = true) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            journal_.push_back("began " + name);
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { journal_.push_back("moved " + name); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { journal_.push_back("ended " + name); };
        return listener;
    }

    Node* addNode(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // The touch id is fixed at 1, so consecutive calls are phases of the same touch.
    void touch(TouchPhase phase, Vec2 at = Vec2(10, 10)) { Director::instance().handleTouch(phase, 1, at); }

    Scene* scene_ = nullptr;
    std::vector<std::string> journal_;
};

TEST_F(EventDispatcherTest, OrderFollowsFixedPrioritiesAndWhatIsDrawnOnTop) {
    Node* a = addNode(scene_, 0);
    Node* b = addNode(scene_, 1);
    Node* raised = addNode(a, 0);
    // Its parent a lies below b, so by local order raised would come after b. The global order
    // lifts it above the rest of the scene.
    raised->setGlobalZOrder(5);
    Node* under = addNode(b, -1);  // drawn before b itself
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("a", false), a);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("b", false), b);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("raised", false), raised);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("under", false), under);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed3", false), 3);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed1", false), 1);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed-1", false), -1);

    touch(TouchPhase::Began);
    // Every recorder declines, so the touch travels the full list. The node b is drawn over its
    // child under and is asked before it.
    EXPECT_EQ(journal_, (std::vector<std::string>{"began fixed-1", "began raised", "began b", "began under",
                                                  "began a", "began fixed1", "began fixed3"}));
}

TEST_F(EventDispatcherTest, SwallowingClaimerKeepsTheTouchFromThoseBelow) {
    Node* bottom = addNode(scene_, 0);
    Node* middle = addNode(scene_, 1);
    Node* top = addNode(scene_, 2);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("bottom", true), bottom);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("middle", true, true), middle);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("top", true, false), top);

    touch(TouchPhase::Began);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    // The top listener claims without swallowing, so the touch goes on to middle, which claims and
    // swallows. The bottom listener would have claimed too but is not asked, and the later phases
    // go to both claimers in the order they claimed.
    EXPECT_EQ(journal_, (std::vector<std::string>{"began top", "began middle", "moved top", "moved middle",
                                                  "ended top", "ended middle"}));
}

TEST_F(EventDispatcherTest, OnlyClaimersHearTheRestOfTheTouch) {
    Node* node = addNode(scene_, 0);
    Node* other = addNode(scene_, 1);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("claims", true), node);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("declines", false), other);
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    // The declining listener is on the upper node, so it is asked first and hears nothing after
    // that.
    EXPECT_EQ(journal_, (std::vector<std::string>{"began declines", "began claims", "ended claims"}));
}

TEST_F(EventDispatcherTest, HandlerMayRemoveEveryListenerMidDispatch) {
    Node* lower = addNode(scene_, 0);
    Node* upper = addNode(scene_, 1);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("lower", true), lower);
    auto* wipe = EventListenerTouchOneByOne::create();
    wipe->onTouchBegan = [this](Touch*, Event*) {
        journal_.push_back("wipe");
        // Removal drops the dispatcher's reference to the very listener whose function is running,
        // so the dispatcher must keep that listener alive until the call returns. The listeners
        // still waiting in this pass must be skipped as well.
        dispatcher().removeAllEventListeners();  // itself included, as a scene does when leaving
        return false;
    };
    wipe->onTouchEnded = [this](Touch*, Event*) { journal_.push_back("wipe ended"); };
    dispatcher().addEventListenerWithSceneGraphPriority(wipe, upper);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed", true), 1);
    // Without this frame the pool would still own the listeners and the test could not show a
    // premature deletion.
    Director::instance().mainLoop(
        test::kFrame);  // the pool lets go of the listeners: only the dispatcher holds them

    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    // Neither lower nor fixed is called although both were registered when the touch began, and
    // the ended phase finds nobody.
    EXPECT_EQ(journal_, (std::vector<std::string>{"wipe"}));
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(EventDispatcherTest, ListenerRemovedAfterClaimingGetsNoMore) {
    Node* node = addNode(scene_, 0);
    auto* listener = recorder("claims", true);
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    touch(TouchPhase::Began);
    // The raw pointer is still valid here because no frame has run since the listener was created,
    // so the pool holds it as well.
    dispatcher().removeEventListener(listener);
    touch(TouchPhase::Ended);
    EXPECT_EQ(journal_, (std::vector<std::string>{"began claims"}));
}

TEST_F(EventDispatcherTest, NodesOffStageOrPausedHearNothing) {
    Node* offStage = Node::create();
    // Takes a reference of the test's own, given back by the release at the end, so the node does
    // not depend on the pool while it has no parent.
    offStage->retain();
    Node* paused = addNode(scene_, 0);
    paused->pause();
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("offStage", true), offStage);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("paused", true), paused);
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    EXPECT_TRUE(journal_.empty());

    // The listener stayed registered while its node was paused, so resuming the node is enough and
    // nothing has to be added again.
    paused->resume();
    touch(TouchPhase::Began);
    EXPECT_EQ(journal_, (std::vector<std::string>{"began paused"}));
    offStage->release();
}

TEST_F(EventDispatcherTest, DestroyedNodeTakesItsListenersWithIt) {
    Node* node = addNode(scene_, 0);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("gone", true), node);
    ASSERT_EQ(dispatcher().listenerCount(), 1u);
    // This gives up the parent's reference, but the pool still has one from the node's creation.
    // The node is destroyed when the next frame ends, and that is when its listener goes.
    node->removeFromParent();
    Director::instance().mainLoop(test::kFrame);
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
    touch(TouchPhase::Began);
    EXPECT_TRUE(journal_.empty());
}

TEST_F(EventDispatcherTest, KeysCustomEventsAndAccelerationReachTheirListeners) {
    auto* keys = EventListenerKeyboard::create();
    // The handler for presses is left empty, so dispatching a press has to cope with a callback
    // that was not set.
    keys->onKeyReleased = [this](KeyCode key, Event*) {
        journal_.push_back(key == KeyCode::Back ? "back released" : "other key");
    };
    dispatcher().addEventListenerWithFixedPriority(keys, 3);

    int payload = 42;
    auto* custom = EventListenerCustom::create("scoreChanged", [this](EventCustom* event) {
        // The user data is an untyped pointer, so this cast must match what the sender passes,
        // here an int. The dispatch is synchronous, which lets the payload live on the test's
        // stack.
        journal_.push_back("custom " + std::to_string(*static_cast<int*>(event->getUserData())));
    });
    dispatcher().addEventListenerWithFixedPriority(custom, 1);

    auto* tilt =
        EventListenerAcceleration::create([this](Acceleration*, Event*) { journal_.push_back("tilt"); });
    dispatcher().addEventListenerWithSceneGraphPriority(tilt, scene_);

    Director::instance().handleKey(KeyCode::Back, true);  // nobody listens to presses
    Director::instance().handleKey(KeyCode::Back, false);
    // Has a different name from the one the listener was created with, so it leaves no entry in
    // the journal.
    dispatcher().dispatchCustomEvent("otherEvent", &payload);
    dispatcher().dispatchCustomEvent("scoreChanged", &payload);
    Director::instance().handleAcceleration(Acceleration{0.1, 0.2, 0.9, 0});  // sensor off: dropped
    Director::instance().setAccelerometerEnabled(true);
    Director::instance().handleAcceleration(Acceleration{0.1, 0.2, 0.9, 0});
    // A single tilt shows that the reading sent before the accelerometer was enabled was discarded
    // and not kept for later.
    EXPECT_EQ(journal_, (std::vector<std::string>{"back released", "custom 42", "tilt"}));
}

}  // namespace
}  // namespace easel

/*
 * Covers the scene tree: geometry, draw order, lookup, inherited colour, life cycle, and the
 * timing of actions and schedules. The geometry tests place nodes by hand and compare boxes and
 * points worked out on paper, with y pointing up and positive rotation turning clockwise. The
 * life-cycle tests put nodes on a running scene, because entering it is what starts their
 * callbacks. Nodes come from create functions without an owner, so a test that takes one off the
 * stage and goes on using it has to retain it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/engine/base/EngineTestSupport.h"

namespace easel {
namespace {

using test::tick;

// Prints a box as "x,y widthxheight" for failure messages.
std::string describe(const Rect& r) {
    return std::to_string(r.origin.x) + "," + std::to_string(r.origin.y) + " " +
           std::to_string(r.size.width) + "x" + std::to_string(r.size.height);
}

class NodeTest : public test::EngineTest {};

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleRotationAndPosition) {
    // The anchor is the point of the content placed at the position, and also the pivot for scale
    // and rotation. For the clockwise quarter turn about the corner, (x, y) becomes (y, -x): the
    // far corner (100, 50) goes to (50, -100), so the box starts at (0, -100) and measures 50 x
    // 100.
    struct Case {
        const char* name;
        Vec2 anchor;
        Vec2 position;
        // A negative scale mirrors the content, but the box must still come out with a positive
        // size.
        float scaleX, scaleY;
        float rotation;
        // When set, the position names the lower left corner while the pivot stays at the anchor.
        // In the last row the unscaled box runs from (10, 20) to (110, 70) with its centre at (60,
        // 45); halved about that centre, it starts at (35, 32.5).
        bool ignoreAnchor;
        Rect expected;
    };
    // Content 100 x 50 throughout.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {200, 100}, 1, 1, 0, false, Rect(150, 75, 100, 50)},
        {"corner anchor scaled", {0, 0}, {10, 10}, 2, 2, 0, false, Rect(10, 10, 200, 100)},
        {"top-right anchor", {1, 1}, {0, 0}, 1, 1, 0, false, Rect(-100, -50, 100, 50)},
        {"quarter turn about the centre", {0.5f, 0.5f}, {0, 0}, 1, 1, 90, false, Rect(-25, -50, 50, 100)},
        {"quarter turn clockwise about the corner", {0, 0}, {0, 0}, 1, 1, 90, false, Rect(0, -100, 50, 100)},
        {"mirrored", {0.5f, 0.5f}, {50, 50}, -1, 1, 0, false, Rect(0, 25, 100, 50)},
        {"position is the corner", {0.5f, 0.5f}, {10, 20}, 1, 1, 0, true, Rect(10, 20, 100, 50)},
        {"corner-positioned, scaled about the centre",
         {0.5f, 0.5f},
         {10, 20},
         0.5f,
         0.5f,
         0,
         true,
         Rect(35, 32.5f, 50, 25)},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        const Rect box = node->getBoundingBox();
        EXPECT_TRUE(box.equals(c.expected)) << c.name << ": got " << describe(box);
    }
}

TEST_F(NodeTest, ConvertsBetweenNodeAndWorldThroughNestedTransforms) {
    Node* parent = Node::create();
    parent->setAnchorPoint(Vec2(0, 0));
    parent->setPosition(100, 100);
    parent->setRotation(90);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    parent->addChild(child);

    // The child's anchor sits at (10, 0) in the parent: doubled to (20, 0), turned clockwise to (0, -20).
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2()).equals(Vec2(100, 80)));
    EXPECT_TRUE(child->convertToNodeSpaceAR(Vec2(100, 80)).equals(Vec2()));
    // The plain version measures from the content's lower left corner instead of the anchor, so
    // the middle of the 20 x 10 child reads as (10, 5).
    EXPECT_TRUE(child->convertToNodeSpace(Vec2(100, 80)).equals(Vec2(10, 5)));
    // An uneven point with a negative part, so swapped axes or a lost sign can't cancel out on the
    // way there and back.
    const Vec2 p(3.5f, -7.25f);
    EXPECT_TRUE(child->convertToNodeSpace(child->convertToWorldSpace(p)).equals(p));

    // Cached world transforms must notice an ancestor moving.
    parent->setPosition(0, 0);
    // The conversions above have already used the old transform, so a stale copy would still give
    // (100, 80).
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2()).equals(Vec2(0, -20)));
    parent->setRotation(0);
    // Unturned, the child's centre lies at (20, 0) and its size doubles to 40 x 20, so the box
    // starts at (0, -10).
    EXPECT_TRUE(child->getWorldBoundingBox().equals(Rect(0, -10, 40, 20)))
        << describe(child->getWorldBoundingBox());
}

TEST_F(NodeTest, LayerSquashedFromItsBottomEdgeKeepsTheBottomAtZero) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    EXPECT_TRUE(layer->getBoundingBox().equals(Rect(0, 0, 960, 640)));

    Node* top = Node::create();
    // The middle of the layer's top edge; it should come down to 640 * 0.9 = 576 along with the
    // layer.
    top->setPosition(480, 640);
    layer->addChild(top);

    // The banner fit: anchor (0, 0), vertical scale 0.9.
    layer->setAnchorPoint(Vec2(0, 0));
    layer->setScaleY(0.9f);
    EXPECT_TRUE(layer->getBoundingBox().equals(Rect(0, 0, 960, 576))) << describe(layer->getBoundingBox());
    EXPECT_TRUE(top->convertToWorldSpace(Vec2()).equals(Vec2(480, 576)));

    // With the centre anchor the same scale shrinks about the middle instead.
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The height lost is 640 - 576 = 64, split evenly between top and bottom, so the box starts at
    // 32.
    EXPECT_TRUE(layer->getBoundingBox().equals(Rect(0, 32, 960, 576))) << describe(layer->getBoundingBox());
}

TEST_F(NodeTest, ChildrenDrawByLocalZThenInsertionOrder) {
    Node* parent = Node::create();
    std::vector<Node*> made;
    // The two zeros test the tie: equal z values must keep the order in which the children were
    // added.
    for (int z : {2, 0, 1, 0, -1}) {
        Node* child = Node::create();
        // The name holds the z value at creation and the index in made, so "z0#3" is made[3]. It
        // doesn't follow later changes of z.
        child->setName("z" + std::to_string(z) + "#" + std::to_string(made.size()));
        parent->addChild(child, z);
        made.push_back(child);
    }
    auto names = [](const std::vector<Node*>& nodes) {
        std::string joined;
        // The parent was given no name, so an empty name is printed as "parent".
        for (const Node* n : nodes)
            joined += (n->getName().empty() ? std::string("parent") : n->getName()) + " ";
        return joined;
    };
    EXPECT_EQ(names(parent->getChildren()), "z-1#4 z0#1 z0#3 z1#2 z2#0 ");
    // The parent takes its own place among its children: those with negative z are drawn before
    // it, the others after it.
    EXPECT_EQ(names(collectDrawOrder(parent, true)), "z-1#4 parent z0#1 z0#3 z1#2 z2#0 ");

    made[1]->setLocalZOrder(1);  // re-ordering puts it after the siblings already at that z
    EXPECT_EQ(names(parent->getChildren()), "z-1#4 z0#3 z1#2 z0#1 z2#0 ");

    // A raised panel draws after everything, and its children with it; hidden ones are left out.
    made[3]->setGlobalZOrder(10);
    Node* grandchild = Node::create();
    grandchild->setName("panel-child");
    made[3]->addChild(grandchild);
    // This was the child drawn before the parent, so the expected list now starts with the parent.
    made[4]->setVisible(false);
    EXPECT_EQ(names(collectDrawOrder(parent, false)), "parent z1#2 z0#1 z2#0 z0#3 panel-child ");
}

TEST_F(NodeTest, FindsChildrenByNameAndPath) {
    Node* root = Node::create();
    Node* bg = Node::create();
    Node* btns = Node::create();
    Node* btn = Node::create();
    Node* deepTwin = Node::create();
    root->addChild(bg, 0, std::string("bg"));
    bg->addChild(btns, 0, std::string("btns"));
    btns->addChild(btn, 0, std::string("btn1"));
    // Shares its name with the twin added to the root below, so the search has to choose between a
    // deeper node and a shallower one.
    bg->addChild(deepTwin, 1, std::string("Circle"));
    Node* twin = Node::create();
    root->addChild(twin, 1, std::string("Circle"));

    EXPECT_EQ(root->getChildByName("bg"), bg);
    EXPECT_EQ(root->getChildByName("btns"), nullptr) << "by name means direct children only";
    EXPECT_EQ(root->findChild("bg/btns/btn1"), btn);
    // A path that breaks in the middle gives null, even though a btn1 does exist elsewhere under
    // bg.
    EXPECT_EQ(root->findChild("bg/nope/btn1"), nullptr);
    EXPECT_EQ(root->findChild(""), root);
    EXPECT_EQ(root->findDescendant("btn1"), btn);
    EXPECT_EQ(root->findDescendant("Circle"), deepTwin) << "depth-first: bg's subtree comes before the twin";
}

TEST_F(NodeTest, OpacityAndColourCascadeToChildren) {
    Node* panel = Node::create();
    Node* child = Node::create();
    panel->addChild(child);
    panel->setOpacity(128);
    child->setOpacity(128);
    panel->setColor({255, 0, 128});
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.25, stored as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    // The child's own colour is still white, which leaves the panel's colour unchanged when
    // multiplied.
    EXPECT_EQ(child->getDisplayedColor(), Color3B({255, 0, 128}));

    // Switched off on the parent, not the child. The child falls back to its own values at once,
    // without being set again.
    panel->setCascadeOpacityEnabled(false);
    panel->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
}

// Records its life-cycle calls in a shared journal.
class Recorder : public Node {
  public:
    // The journal is borrowed and must outlive every life-cycle call on the node. It is set before
    // the node can enter a stage, so the overrides below use it without a null check.
    static Recorder* create(std::string name, std::vector<std::string>* journal) {
        Recorder* r = makeAutoreleased<Recorder>();
        r->setName(std::move(name));
        r->journal_ = journal;
        return r;
    }
    // Each override writes its line before calling the base class, which passes the event on to
    // the children. That is why a parent appears in the journal ahead of its children.
    void onEnter() override {
        journal_->push_back("enter " + getName());
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        journal_->push_back("finish " + getName());
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        journal_->push_back("exitStart " + getName());
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        journal_->push_back("exit " + getName());
        Node::onExit();
    }
    void cleanup() override {
        journal_->push_back("cleanup " + getName());
        Node::cleanup();
    }

  private:
    std::vector<std::string>* journal_ = nullptr;
};

TEST_F(NodeTest, AddingToAndRemovingFromTheStageRunsTheLifeCycle) {
    std::vector<std::string> journal;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    Recorder* a = Recorder::create("A", &journal);
    // The subtree is built off the stage, so nothing is journalled until the parent is added to
    // the running scene.
    a->addChild(Recorder::create("B", &journal));
    EXPECT_FALSE(a->isRunning());

    scene->addChild(a);
    EXPECT_TRUE(a->isRunning());
    // Each phase runs through the whole subtree before the next begins, so B has entered before A
    // is told that the transition finished.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "enter B", "finish A", "finish B"}));

    journal.clear();
    a->removeFromParent();
    // Removal works the same way and also goes parent first; cleanup comes last, once both nodes
    // have left the stage.
    EXPECT_EQ(journal, (std::vector<std::string>{"exitStart A", "exitStart B", "exit A", "exit B",
                                                 "cleanup A", "cleanup B"}));
}

TEST_F(NodeTest, RemovedNodeNeverHearsFromItsActionsOrSchedulesAgain) {
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    int calls = 0;
    Node* doomed = Node::create();
    scene->addChild(doomed);
    doomed->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })));
    doomed->schedule([&](float) { ++calls; }, 0.0f, "every frame");
    doomed->scheduleOnce([&](float) { ++calls; }, 0.1f, "once");
    tick(1);
    // Not even the every-frame callback has fired after one tick, so any later count would come
    // from a node already removed.
    ASSERT_EQ(calls, 0);

    doomed->removeFromParent();  // frees it: the scene held the only reference
    // Ten ticks last about a third of a second, well past the 0.1 second delays of the action and
    // the one-shot.
    tick(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(NodeTest, CallbackMayRemoveItsOwnNode) {
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->schedule(
        [&, node](float) {
            ++fired;
            node->removeFromParent();
            node->setPosition(1, 1);  // still alive until the callback returns
        },
        0.0f, "self-removal");
    tick(3);
    // Three frames ran, but the removal inside the first call ended the schedule.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesAndReAddingResumes) {
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    Node* node = Node::create();
    // The node spends several frames without a parent below, and this reference keeps it alive
    // through them.
    node->retain();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(30, 0)));
    tick(4);
    // Passing false keeps the unfinished action, which then waits while the node is off the stage.
    node->removeFromParentAndCleanup(false);
    const float x = node->getPositionX();
    tick(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), x);
    scene->addChild(node);
    tick(1);
    // The move covers 30 units in one second, so one tick of 1/30 second adds 1. A larger step
    // would mean that the five frames off the stage had been caught up.
    EXPECT_NEAR(node->getPositionX(), x + 1.0f, 1e-3f);
    node->release();
}

TEST_F(NodeTest, AddingAChildThatAlreadyHasAParentIsRefused) {
#ifdef NDEBUG
    // This branch is built where assertions are compiled out: the second addChild must log and
    // change nothing, leaving the child with its first parent.
    test::LogCapture log;
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_TRUE(log.contains("already has a parent"));
#else
    GTEST_SKIP() << "asserts in debug builds";
#endif
}

}  // namespace
}  // namespace easel

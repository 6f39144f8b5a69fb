/*
 * Builds live node trees from scene files with SceneReader and checks the nodes, their references
 * to other files and a timeline running on them. The tests write scenes, pictures and particle
 * files through the fixture, then call createNode and look nodes up by name or by slash-separated
 * path. Content that can't be found costs only its own part: the node is still made, stays empty,
 * and the log tells which scene asked for it. Timelines are created separately and act on the node
 * they are run on. The last two tests make sure that references between files come to an end.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/SceneReader.h"
#include "tests/engine/timeline/StageFixture.h"

namespace easel {
namespace {

// Adds nothing to StageFixture; it only gives these tests a suite name of their own. The helpers
// for writing files, the scene and the ticks are inherited.
class SceneReaderTest : public test::StageFixture {};

TEST_F(SceneReaderTest, BuildsEachKindWithItsFields) {
    writeImage("misc/hand.png", 40, 60);
    writeImage("bar.png", 600, 40);
    folder().write("particles/spark.plist", std::string(R"(<plist><dict>
        <key>maxParticles</key><real>10</real><key>particleLifespan</key><real>1</real>
        <key>textureFileName</key><string>spark.png</string></dict></plist>)"));
    writeImage("particles/spark.png", 8, 8);
    // Needed because the sprite asks for "hand.png" while the picture was written to
    // misc/hand.png.
    Files::instance().addSearchPath("misc");
    writeScene("kinds.csb", R"({ root: { name: "root", size: {width: 960, height: 640}, children: [
        { kind: "Sprite", name: "hand", image: "hand.png", position: {x: 100, y: 50}, scale_x: 2, scale_y: 0.5,
          rotation: 30, opacity: 100, color: {r: 1, g: 2, b: 3}, visible: false, tag: 9, z_order: 3 },
        { kind: "ProgressBar", name: "LoadingBar_0", image: "bar.png", percent: 12 },
        { kind: "ProgressBar", name: "full", image: "bar.png" },
        { kind: "Particles", name: "sparkle", plist: "particles/spark.plist", position: {x: 5, y: 6} },
        { name: "Dummy", size: {width: 120, height: 60}, anchor: {x: 0.5, y: 0.5},
          children: [ {name: "inner", z_order: -1}, {name: "outer"} ] }
    ] } })");
    RefPtr<Node> root = SceneReader::createNode("kinds.csb");
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), (Size{960, 640}));
    ASSERT_EQ(root->getChildrenCount(), 5u);

    auto* hand = dynamic_cast<Sprite*>(root->getChildByName("hand"));
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getContentSize(), (Size{40, 60})) << "sprites are sized by their picture";
    EXPECT_EQ(hand->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(hand->getPosition(), (Vec2{100, 50}));
    EXPECT_EQ(hand->getScaleX(), 2.0f);
    EXPECT_EQ(hand->getScaleY(), 0.5f);
    EXPECT_EQ(hand->getRotation(), 30.0f);
    EXPECT_EQ(hand->getOpacity(), 100);
    EXPECT_EQ(hand->getColor(), (Color3B{1, 2, 3}));
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getTag(), 9);
    EXPECT_EQ(hand->getLocalZOrder(), 3);

    auto* bar = dynamic_cast<ProgressBar*>(root->getChildByName("LoadingBar_0"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 12.0f);
    EXPECT_EQ(bar->getContentSize(), (Size{600, 40}));
    EXPECT_EQ(dynamic_cast<ProgressBar*>(root->getChildByName("full"))->getPercent(), 0.0f)
        << "a bar starts empty unless the file says otherwise";

    auto* sparkle = dynamic_cast<ParticleSystem*>(root->getChildByName("sparkle"));
    ASSERT_NE(sparkle, nullptr);
    EXPECT_TRUE(sparkle->isActive());
    // The plist names just "spark.png"; the folder of the plist is put in front of it.
    EXPECT_EQ(sparkle->getTextureName(), "particles/spark.png");
    EXPECT_EQ(sparkle->getPosition(), (Vec2{5, 6}));

    Node* dummy = root->findChild("Dummy");
    ASSERT_NE(dummy, nullptr);
    // The node has no position, so the box starts at minus half its size: -0.5 * 120 = -60 and
    // -0.5 * 60 = -30.
    EXPECT_EQ(dummy->getBoundingBox(), (Rect{-60, -30, 120, 60}));
    ASSERT_EQ(dummy->getChildrenCount(), 2u);
    EXPECT_EQ(dummy->getChildren()[0]->getName(), "inner") << "children draw by z-order";
    // findChild follows a path through several levels, while getChildByName above takes the name
    // of a direct child.
    EXPECT_NE(root->findChild("Dummy/outer"), nullptr);
}

TEST_F(SceneReaderTest, MissingPartsAreLoggedWithTheSceneFileAndStayEmpty) {
    writeScene("holes.csb", R"({ root: { children: [
        { kind: "Sprite", name: "btn1", image: "gone.png", position: {x: 10, y: 10} },
        { kind: "Particles", name: "fx", plist: "particles/gone.plist" },
        { kind: "Reference", name: "Ch1", file: "gone.csb" },
        { kind: "Sprite", name: "blank" }
    ] } })");
    test::LogCapture log;
    RefPtr<Node> root = SceneReader::createNode("holes.csb");
    // The four nodes exist even though three of their files are missing, and "blank" names no
    // picture at all. Code that looks up a child by name still finds it.
    ASSERT_EQ(root->getChildrenCount(), 4u);
    const auto* button = dynamic_cast<Sprite*>(root->getChildByName("btn1"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->hasImage());
    EXPECT_EQ(button->getContentSize(), (Size{0, 0}));
    EXPECT_EQ(button->getPosition(), (Vec2{10, 10}));
    const auto* fx = dynamic_cast<ParticleSystem*>(root->getChildByName("fx"));
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->isActive());
    EXPECT_NE(root->getChildByName("Ch1"), nullptr);
    for (const char* missing : {"gone.png", "particles/gone.plist", "gone.csb"}) {
        // Both names must appear in the same log line. Finding them in separate lines would not
        // show which scene asked for the file.
        bool named = false;
        for (const std::string& line : log.lines())
            named = named ||
                    (line.find(missing) != std::string::npos && line.find("holes.csb") != std::string::npos);
        EXPECT_TRUE(named) << missing;
    }
}

TEST_F(SceneReaderTest, AMissingOrBrokenFileGivesAnEmptyNode) {
    folder().write("broken.csb", std::string("this is not a scene file at all"));
    // Covers a file that isn't there and one that exists but can't be parsed. In both cases
    // callers get a usable node instead of null.
    for (const char* file : {"nothere.csb", "broken.csb"}) {
        test::LogCapture log;
        RefPtr<Node> node = SceneReader::createNode(file);
        ASSERT_NE(node, nullptr) << file;
        EXPECT_EQ(node->getChildrenCount(), 0u);
        EXPECT_TRUE(log.contains(file));
    }
}

TEST_F(SceneReaderTest, AReferenceHoldsTheOtherFileAndRunsItsTimeline) {
    // The root position of (999, 999) is there to be overridden: it would show up in Ch1 if the
    // file's value won over the reference's. The head has no position of its own, only keyframes.
    writeScene("pupil.csb", R"({
      root: { name: "pupil", size: {width: 100, height: 200}, position: {x: 999, y: 999},
              children: [ {name: "body", position: {x: 50, y: 0}, children: [ {name: "head"} ]} ] },
      timeline: { animations: [ {name: "Breathing", start: 0, end: 10} ],
                  tracks: [ { path: "body/head", property: "Position",
                              keyframes: [ {frame: 0, x: 0, y: 100}, {frame: 10, x: 0, y: 120} ] },
                            { path: "", property: "Rotation", keyframes: [ {frame: 0, value: 0}, {frame: 10, value: 10} ] } ] }
    })");
    writeScene("classroom.csb", R"({ root: { name: "room", children: [
        { kind: "Reference", name: "Ch1", file: "pupil.csb", position: {x: 200, y: 100}, scale_x: 0.5 },
        { kind: "Reference", name: "Ch2", file: "pupil.csb", size: {width: 10, height: 10} }
    ] } })");
    RefPtr<Node> room = SceneReader::createNode("classroom.csb");
    scene()->addChild(room.get());
    Node* pupil = room->getChildByName("Ch1");
    ASSERT_NE(pupil, nullptr);
    EXPECT_EQ(pupil->getPosition(), (Vec2{200, 100})) << "the reference's own fields win";
    EXPECT_EQ(pupil->getScaleX(), 0.5f);
    EXPECT_EQ(pupil->getContentSize(), (Size{100, 200})) << "an unsized reference takes the file's size";
    // Ch2 gives a size of its own, so the 100 x 200 from the file is not used for it.
    EXPECT_EQ(room->findChild("Ch2")->getContentSize(), (Size{10, 10}));
    ASSERT_NE(room->findChild("Ch1/body/head"), nullptr);
    EXPECT_EQ(room->findChild("Ch1/body")->getPositionX(), 50.0f);

    RefPtr<Timeline> breathing = SceneReader::createTimeline("pupil.csb");
    // Track paths are resolved from the node the timeline runs on. "body/head" therefore means the
    // head below Ch1, although Ch2 contains the same path.
    pupil->runAction(breathing.get());
    breathing->play("Breathing", false);
    tick(4);  // one tick to start, three to reach frame 6
    // Frame 6 of 10 is 0.6 of the way: 100 + 0.6 * 20 = 112 for the head, and 0.6 * 10 = 6 degrees
    // for the rotation.
    EXPECT_FLOAT_EQ(room->findChild("Ch1/body/head")->getPositionY(), 112.0f);
    EXPECT_FLOAT_EQ(pupil->getRotation(), 6.0f) << "the \"\" track drives the reference node itself";
    // The value is 0 and not the 100 of the first keyframe, because building the tree applies no
    // keyframes; only a running timeline does.
    EXPECT_FLOAT_EQ(room->findChild("Ch2/body/head")->getPositionY(), 0.0f) << "the other pupil is untouched";
    EXPECT_TRUE(breathing->unboundPaths().empty());
}

TEST_F(SceneReaderTest, ReferenceCyclesAreCut) {
    // The two files refer to each other. The extra leaf in b.csb shows that cutting one reference
    // leaves its siblings in place.
    writeScene("a.csb", R"({ root: { children: [ { kind: "Reference", name: "toB", file: "b.csb" } ] } })");
    writeScene("b.csb", R"({ root: { children: [ { kind: "Reference", name: "toA", file: "a.csb" },
                                                 { name: "leaf" } ] } })");
    writeScene("self.csb",
               R"({ root: { children: [ { kind: "Reference", name: "me", file: "self.csb" } ] } })");
    test::LogCapture log;
    RefPtr<Node> a = SceneReader::createNode("a.csb");
    ASSERT_NE(a->findChild("toB/leaf"), nullptr);
    ASSERT_NE(a->findChild("toB/toA"), nullptr);
    // The reference that would close the circle is kept as a node without children, so its path
    // still resolves.
    EXPECT_EQ(a->findChild("toB/toA")->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("a.csb -> b.csb -> a.csb"));

    // The shortest circle is a file that refers to itself, which is cut at the first reference.
    RefPtr<Node> self = SceneReader::createNode("self.csb");
    EXPECT_EQ(self->findChild("me")->getChildrenCount(), 0u);
}

TEST_F(SceneReaderTest, DeepReferenceChainsStopAtTheLimit) {
    // The chain is longer than the limit and no file occurs twice, so cycle detection cannot be
    // what ends it.
    const int files = SceneReader::kMaxReferenceDepth + 4;
    for (int i = 0; i < files; ++i) {
        writeScene("deep" + std::to_string(i) + ".csb",
                   R"({ root: { children: [ { kind: "Reference", name: "next", file: "deep)" +
                       std::to_string(i + 1) + R"(.csb" } ] } })");
    }
    test::LogCapture log;
    RefPtr<Node> top = SceneReader::createNode("deep0.csb");
    int depth = 0;
    // Counts the top node and each "next" below it. Followed to its end, the chain would give
    // kMaxReferenceDepth + 5 nodes, counting the empty one for the last file, which is never
    // written; the bound below is three less.
    for (Node* node = top.get(); node != nullptr; node = node->getChildByName("next")) ++depth;
    EXPECT_LE(depth, SceneReader::kMaxReferenceDepth + 2);
    EXPECT_TRUE(log.contains("is cut"));
}

}  // namespace
}  // namespace easel

/*
 * Runs particle systems as nodes in a real scene, with the director's main loop supplying the time
 * and a temporary folder supplying the files. A system advances only while it is on the stage, and
 * its particles are born at the node's world position and stay there when the node moves. The
 * asset root and the director are shared by the whole process, so the fixture sets them before
 * each test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scene.h"
#include "tests/engine/particles/ParticleTestSupport.h"
#include "tests/support/TempFolder.h"

namespace easel {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    // The effect emits 40 / 2 = 20 particles per second, each living 2 s; the frame counts in the
    // tests are chosen from these numbers. The asset root has to be switched before a test creates
    // a system by its relative path.
    void SetUp() override {
        folder_.write("particles/spark.plist", test::plist({{"maxParticles", "40"},
                                                            {"particleLifespan", "2"},
                                                            {"startParticleSize", "8"},
                                                            {"textureFileName", "spark.png"}}));
        folder_.write("particles/spark.png", std::string("png"));
        oldRoot_ = Files::instance().assetRoot();
        Files::instance().setAssetRoot(folder_.path().string());
        Director::instance().reset();
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_.get());
    }
    void TearDown() override {
        // The fixture gives up its scene before the director is reset, and the old root returns so
        // that later tests do not look in the temporary folder.
        scene_.reset();
        Director::instance().reset();
        Files::instance().setAssetRoot(oldRoot_);
    }
    void tick(int frames) {
        for (int i = 0; i < frames; ++i) Director::instance().mainLoop(1.0f / 30.0f);
    }

    test::TempFolder folder_;
    std::string oldRoot_;
    RefPtr<Scene> scene_;
};

TEST_F(ParticleSystemTest, EmitsAtItsWorldPositionAndLeavesATrailWhenMoved) {
    RefPtr<Node> panel = Node::create();
    panel->setPosition(100, 50);
    scene_->addChild(panel.get());
    RefPtr<ParticleSystem> sparkle = ParticleSystem::create("particles/spark.plist");
    // The property list names only spark.png; the system puts the list's own folder in front of
    // it.
    EXPECT_EQ(sparkle->getTextureName(), "particles/spark.png");
    sparkle->setPosition(10, 20);
    panel->addChild(sparkle.get());
    tick(10);
    ASSERT_GT(sparkle->getParticleCount(), 0);
    // The panel's position adds to the node's: 100 + 10 and 50 + 20. After the move below it is
    // 100 + 300 and 50 + 20.
    for (const Particle& p : sparkle->getParticles())
        EXPECT_TRUE(p.position.equals({110, 70})) << p.position.x;

    const int before = sparkle->getParticleCount();
    sparkle->setPosition(300, 20);
    tick(10);
    int atOld = 0;
    int atNew = 0;
    for (const Particle& p : sparkle->getParticles()) {
        atOld += p.position.equals({110, 70}) ? 1 : 0;
        atNew += p.position.equals({400, 70}) ? 1 : 0;
    }
    // Both runs together last 0.67 s of a 2 s life, so no old particle has died.
    EXPECT_EQ(atOld, before);
    EXPECT_GT(atNew, 0);
}

TEST_F(ParticleSystemTest, StopAndResetAsTheGameUsesThem) {
    RefPtr<ParticleSystem> sparkle = ParticleSystem::create("particles/spark.plist");
    scene_->addChild(sparkle.get());
    sparkle->stop();
    tick(10);
    EXPECT_EQ(sparkle->getParticleCount(), 0) << "stopped before it was shown: nothing appears";
    sparkle->setPosition(480, 320);
    sparkle->reset();
    EXPECT_TRUE(sparkle->isActive());
    tick(10);
    const int count = sparkle->getParticleCount();
    EXPECT_GT(count, 0);
    sparkle->stop();
    tick(10);
    EXPECT_LE(sparkle->getParticleCount(), count);
    EXPECT_GT(sparkle->getParticleCount(), 0) << "the living particles finish their lives";
    // Together with the ten frames before, this is 80 / 30 = 2.67 s since the stop, longer than
    // the life of any particle.
    tick(70);
    EXPECT_EQ(sparkle->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, NothingAdvancesOffStage) {
    RefPtr<ParticleSystem> sparkle = ParticleSystem::create("particles/spark.plist");
    tick(10);
    EXPECT_EQ(sparkle->getParticleCount(), 0);
    scene_->addChild(sparkle.get());
    tick(10);
    EXPECT_GT(sparkle->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, AMissingFileGivesAQuietSystem) {
    test::LogCapture log;
    RefPtr<ParticleSystem> none = ParticleSystem::create("particles/none.plist");
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->isActive());
    scene_->addChild(none.get());
    // Resetting must not start a system that has no configuration to emit from.
    none->reset();
    tick(10);
    EXPECT_EQ(none->getParticleCount(), 0);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("particles/none.plist"), std::string::npos);
}

}  // namespace
}  // namespace easel

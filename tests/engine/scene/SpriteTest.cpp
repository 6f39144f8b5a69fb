#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/base/EngineTestSupport.h"

namespace easel {
namespace {

class SpriteTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.addPng("home.png", 90, 60);
        assets_.addPng("misc/soundOn.png", 64, 64);
        assets_.addPng("misc/wide.png", 200, 30);
        Files::instance().addSearchPath("misc");
    }
    test::AssetFolder assets_;
};

TEST_F(SpriteTest, SizeComesFromTheImageFoundThroughTheSearchPaths) {
    Sprite* root = Sprite::create("home.png");
    Sprite* searched = Sprite::create("soundOn.png");
    EXPECT_EQ(root->getContentSize(), Size(90, 60));
    EXPECT_EQ(searched->getContentSize(), Size(64, 64));
    EXPECT_EQ(searched->imageName(), "soundOn.png");
    EXPECT_EQ(root->getTexture(), TextureCache::instance().addImage("home.png")) << "one texture per file";
}

TEST_F(SpriteTest, MissingImageGivesAnEmptySpriteAndNamesTheFile) {
    test::LogCapture log;
    Sprite* sprite = Sprite::create("nothere.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->hasImage());
    EXPECT_EQ(sprite->getContentSize(), Size());
    EXPECT_TRUE(log.contains("nothere.png"));
    sprite->setPosition(10, 10);
    EXPECT_TRUE(sprite->getBoundingBox().equals(Rect(10, 10, 0, 0)));
}

TEST_F(SpriteTest, ReplacingThePictureKeepsEverythingButTheSize) {
    Node* parent = Node::create();
    Sprite* sprite = Sprite::create("home.png");
    parent->addChild(sprite, 4);
    sprite->setPosition(100, 200);
    sprite->setAnchorPoint(Vec2(0, 1));
    sprite->setScale(1.5f, 0.5f);
    sprite->setRotation(30);
    sprite->setVisible(false);
    sprite->setOpacity(77);

    sprite->setImage("wide.png");
    EXPECT_EQ(sprite->getContentSize(), Size(200, 30));
    EXPECT_EQ(sprite->imageName(), "wide.png");
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 200));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 30);
    EXPECT_EQ(sprite->getLocalZOrder(), 4);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getOpacity(), 77);
    // The box follows the new size at once (the transform cache is refreshed).
    EXPECT_GT(sprite->getBoundingBox().size.width, 250.0f);
}

TEST_F(SpriteTest, ProgressBarClampsItsPercent) {
    ProgressBar* bar = ProgressBar::create("wide.png");
    struct Case {
        float set;
        float expected;
    };
    const Case cases[] = {{0, 0}, {42.5f, 42.5f}, {100, 100}, {101.5f, 100}, {-3, 0}};
    for (const Case& c : cases) {
        bar->setPercent(c.set);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.expected) << c.set;
    }
    // Filling in steps of 1.5 from a value that is not a multiple still ends at exactly 100.
    bar->setPercent(1.0f);
    while (bar->getPercent() < 100.0f) bar->setPercent(bar->getPercent() + 1.5f);
    EXPECT_EQ(bar->getPercent(), 100.0f);
    EXPECT_EQ(bar->getContentSize(), Size(200, 30)) << "the box stays the whole picture";
}

}  // namespace
}  // namespace easel

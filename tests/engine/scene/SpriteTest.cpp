/*
 * Checks how Sprite and ProgressBar take their size and shown part from a picture. The fixture
 * puts PNG files of known size into an asset folder and registers one subfolder as a search path,
 * so a test can name a picture and predict its content size, texture rect and bounding box.
 * Sprites are created by file name and then changed through setImage, setTexture or
 * setTextureRect. Missing files and rects past the edge are observed through a LogCapture, which
 * has to exist before the call whose messages it should hold.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/Files.h"
#include "engine/render/TextureCache.h"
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
        // Lets the tests write "soundOn.png" or "wide.png" without the folder; home.png lies at
        // the top and needs no search path.
        Files::instance().addSearchPath("misc");
    }
    // GoogleTest builds a new fixture object for each test, so a picture one test adds, such as
    // sheet.png, goes into that test's own AssetFolder.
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
    // With a size of zero the anchor has nothing to shift, so the box collapses onto the position.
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

    // The new picture measures 200 x 30, which the scale turns into 300 x 15. Rotated by 30
    // degrees, its box is about 300 * 0.866 + 15 * 0.5 = 267 wide. The old 90 x 60 picture gave
    // only about 132, so a stale box would fail the last check below.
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

TEST_F(SpriteTest, ATextureRectShowsPartOfThePictureAndSizesTheSprite) {
    assets_.addPng("sheet.png", 400, 400);
    Sprite* sprite = Sprite::create("sheet.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 400, 400)) << "the whole picture by default";

    test::LogCapture log;
    // With the centre anchor, a 200 x 200 part at (100, 100) has its corner at 100 - 0.5 * 200 = 0
    // on both axes.
    sprite->setPosition(100, 100);
    sprite->setTextureRect(Rect(200, 0, 200, 200));
    EXPECT_EQ(sprite->getTextureRect(), Rect(200, 0, 200, 200));
    EXPECT_EQ(sprite->getContentSize(), Size(200, 200));
    // The box follows at once, about the centre anchor.
    EXPECT_TRUE(sprite->getBoundingBox().equals(Rect(0, 0, 200, 200)));
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    // A new picture is shown whole, whatever part of the old one was shown.
    sprite->setImage("wide.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 200, 30));
    EXPECT_EQ(sprite->getContentSize(), Size(200, 30));
    // Shows a part first, so that setTexture has a rect to discard, just as setImage had above.
    sprite->setTextureRect(Rect(10, 5, 20, 20));
    sprite->setTexture(TextureCache::instance().addImage("sheet.png"));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 400, 400));
}

TEST_F(SpriteTest, ARectOutsideThePictureIsClippedToItAndLogged) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The expected rects follow from limiting the edges rather than the sizes.
    // "BeforeTheLeftAndTop" runs from -20 to 30 across, so 30 remains of its width of 50. A right
    // edge left of the left one gives width 0, not a negative width. With a NaN x the right edge
    // is NaN too, and the result spans the full 200 although 40 was asked for.
    struct Case {
        const char* name;
        Rect asked;
        Rect shown;
    };
    // wide.png is 200 x 30.
    const Case cases[] = {
        {"PastTheRightAndBottom", Rect(150, 20, 100, 100), Rect(150, 20, 50, 10)},
        {"BeforeTheLeftAndTop", Rect(-20, -10, 50, 20), Rect(0, 0, 30, 10)},
        {"WhollyOutside", Rect(300, 0, 40, 40), Rect(200, 0, 0, 30)},
        {"NegativeSize", Rect(50, 10, -20, -5), Rect(50, 10, 0, 0)},
        {"NotANumber", Rect(nan, 5, 40, nan), Rect(0, 5, 200, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::create("wide.png");
        test::LogCapture log;
        sprite->setTextureRect(c.asked);
        EXPECT_EQ(sprite->getTextureRect(), c.shown);
        EXPECT_EQ(sprite->getContentSize(), c.shown.size);
        EXPECT_TRUE(log.contains("wide.png"));
    }
}

TEST_F(SpriteTest, ARectOnASpriteWithoutPictureIsLoggedAndShowsNothing) {
    test::LogCapture log;
    Sprite* sprite = Sprite::create("nothere.png");
    sprite->setTextureRect(Rect(0, 0, 50, 50));
    EXPECT_EQ(sprite->getTextureRect(), Rect());
    EXPECT_EQ(sprite->getContentSize(), Size());
    EXPECT_EQ(log.countContaining("nothere.png"), 2) << "the missing file, then the rect";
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

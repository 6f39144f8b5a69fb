/*
 * Checks how long textures live in the shared cache and when their files are read. A texture can
 * be held by the cache, by a sprite and, until the frame ends, by the autorelease pool; the tests
 * add and drop these holders and then look at what the cache still finds. Ticks matter here,
 * because they empty the pool. Image sizes serve as fingerprints: a new size under an old name
 * shows that the file was read again. Pixels are a separate step, done through a decoder that
 * tests can install.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/base/EngineTestSupport.h"

namespace easel {
namespace {

class TextureCacheTest : public test::EngineTest {
  protected:
    void TearDown() override {
        // The decoder is static and may hold a lambda that refers to locals of the finished test,
        // so it is cleared before anything else is torn down.
        Texture::setDecoder(nullptr);
        EngineTest::TearDown();
    }
    test::AssetFolder assets_;
};

TEST_F(TextureCacheTest, SharesOneTexturePerFile) {
    assets_.addPng("bg.png", 960, 640);
    Texture* first = TextureCache::instance().addImage("bg.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextureCache::instance().addImage("bg.png"), first);
    EXPECT_EQ(TextureCache::instance().textureForName("bg.png"), first);
    EXPECT_EQ(first->width(), 960);
    EXPECT_EQ(first->height(), 640);
    EXPECT_EQ(first->fullPath(), assets_.file("bg.png"));
}

TEST_F(TextureCacheTest, RemoveAllKeepsSpritesPicturesAndRereadsFromDisk) {
    assets_.addPng("dress.png", 10, 20);
    Sprite* sprite = Sprite::create("dress.png");
    // Keeps the sprite past the tick below, which releases the pool's reference to it.
    RefPtr<Sprite> keep(sprite);
    Texture* before = sprite->getTexture();
    test::tick(1);  // let the pool go: only the cache and the sprite hold the texture

    TextureCache::instance().removeAllTextures();
    EXPECT_EQ(TextureCache::instance().size(), 0u);
    EXPECT_EQ(sprite->getTexture(), before) << "the sprite keeps the picture it holds";
    EXPECT_EQ(before->width(), 10);

    assets_.addPng("dress.png", 30, 40);  // the file changed on disk
    Texture* after = TextureCache::instance().addImage("dress.png");
    ASSERT_NE(after, nullptr);
    // The sprite still holds the old texture, so its address can't have been reused and the
    // comparison is reliable.
    EXPECT_NE(after, before);
    EXPECT_EQ(after->width(), 30);
    // A sprite made by file name goes through the cache and must get the new 30 x 40 picture too.
    EXPECT_EQ(Sprite::create("dress.png")->getContentSize(), Size(30, 40));
}

TEST_F(TextureCacheTest, RemoveUnusedDropsOnlyWhatNothingElseHolds) {
    assets_.addPng("old.png", 4, 4);
    assets_.addPng("shown.png", 8, 8);
    assets_.addPng("fresh.png", 2, 2);
    RefPtr<Sprite> shown(Sprite::create("shown.png"));
    TextureCache::instance().addImage("old.png");
    RefPtr<Sprite> swapped(Sprite::create("old.png"));
    // Leaves old.png with no sprite showing it, while shown.png now has two.
    swapped->setTexture(TextureCache::instance().addImage("shown.png"));
    test::tick(1);
    Texture* fresh = TextureCache::instance().addImage("fresh.png");  // this frame's, still in the pool

    TextureCache::instance().removeUnusedTextures();
    EXPECT_EQ(TextureCache::instance().textureForName("old.png"), nullptr) << "no sprite shows it any more";
    EXPECT_EQ(TextureCache::instance().textureForName("shown.png"), shown->getTexture());
    EXPECT_EQ(TextureCache::instance().textureForName("fresh.png"), fresh)
        << "a picture asked for this frame must survive until a sprite can take it";
    EXPECT_EQ(fresh->width(), 2);
    // Empties the pool, so fresh.png is held by the cache alone and the next sweep drops it. That
    // leaves shown.png as the one entry.
    test::tick(1);
    TextureCache::instance().removeUnusedTextures();
    EXPECT_EQ(TextureCache::instance().size(), 1u);
    Texture* again = TextureCache::instance().addImage("old.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width(), 4) << "read again from disk";
}

TEST_F(TextureCacheTest, MissingOrBrokenImagesAreLoggedByName) {
    test::LogCapture log;
    // The file exists but holds plain text, so this failure comes from reading the image and not
    // from finding it.
    test::writeBytes(assets_.file("broken.png"), {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    EXPECT_EQ(TextureCache::instance().addImage("absent.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().addImage("broken.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().addImage(""), nullptr);
    EXPECT_TRUE(log.contains("absent.png"));
    EXPECT_TRUE(log.contains("broken.png"));
}

TEST_F(TextureCacheTest, PixelsAreDecodedOnceThroughTheInstalledDecoder) {
    assets_.addPng("a.png", 2, 1);
    Texture* texture = TextureCache::instance().addImage("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixels(), nullptr) << "no decoder: sizes only";

    int decodes = 0;
    Texture::setDecoder([&](const std::string& path) -> std::optional<ImagePixels> {
        ++decodes;
        EXPECT_EQ(path, assets_.file("a.png"));
        // Two pixels by one at four bytes each make the 8 bytes checked below.
        return ImagePixels{2, 1, std::vector<std::uint8_t>(8, 255), false, std::nullopt};
    });
    texture->discardPixels();
    ASSERT_NE(texture->pixels(), nullptr);
    EXPECT_EQ(texture->pixels()->rgba.size(), 8u);
    // pixels() was called twice since the decoder was installed, so the second call must have
    // reused the first result.
    EXPECT_EQ(decodes, 1);
}

}  // namespace
}  // namespace easel

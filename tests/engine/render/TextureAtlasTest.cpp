// Small pictures share atlas pages: drawn from a page they must look as drawn from a texture of their
// own (the ring of copied edge texels stands in for clamping), and the pages are shared, reused and
// given back as pictures come and go.

#include <functional>

#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace easel::test {
namespace {

struct LookCase {
    const char* name;
    std::function<void(Sprite*)> place;
};

const LookCase kLooks[] = {
    {"OneToOne", [](Sprite* s) { s->setPosition(101, 83); }},
    {"ScaledUpSoItsEdgesAreFiltered", [](Sprite* s) { s->setScale(3.7f); }},
    {"ScaledDown", [](Sprite* s) { s->setScale(0.45f); }},
    {"Turned", [](Sprite* s) {
         s->setScale(2.2f);
         s->setRotation(33);
     }},
    {"PartOfThePicture", [](Sprite* s) {
         s->setTextureRect(Rect(10, 4, 30, 20));
         s->setScale(4);
     }},
    {"Flipped", [](Sprite* s) {
         s->setScale(2.5f);
         s->setFlippedX(true);
         s->setFlippedY(true);
     }},
};

class AtlasLook : public RenderTest, public ::testing::WithParamInterface<LookCase> {
  protected:
    ImagePixels draw(bool atlas) {
        Graphics::instance().shutdown();  // pictures go up again, onto a page or not
        Renderer* renderer = Graphics::instance().renderer();
        renderer->setUsingAtlas(atlas);
        RefPtr<Scene> scene = Scene::create();
        Sprite* backdrop = Sprite::create("white.png");
        backdrop->setPosition(480, 320);
        backdrop->setScale(24);
        backdrop->setColor({40, 90, 60});
        scene->addChild(backdrop);
        // The arrow's edge texels are coloured up to the border: a wrong neighbour would show.
        Sprite* arrow = Sprite::create("arrow.png");
        arrow->setPosition(480, 320);
        GetParam().place(arrow);
        scene->addChild(arrow);
        Sprite* panel = Sprite::create("panel.png");
        panel->setPosition(300, 420);
        panel->setScale(1.3f);
        scene->addChild(panel);
        FrameInfo frame;
        frame.scene = scene.get();
        ImagePixels pixels = Graphics::instance().renderOffscreen(frame).value_or(ImagePixels{});
        pages_ = renderer->atlasPages();
        return pixels;
    }
    int pages_ = 0;
};

TEST_P(AtlasLook, AsFromATextureOfItsOwn) {
    const ImagePixels own = draw(false);
    EXPECT_EQ(pages_, 0);
    const ImagePixels shared = draw(true);
    EXPECT_EQ(pages_, 1);
    ASSERT_FALSE(own.rgba.empty());
    ASSERT_EQ(own.rgba.size(), shared.rgba.size());
    int worst = 0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < own.rgba.size(); ++i) {
        const int difference = std::abs(int(own.rgba[i]) - int(shared.rgba[i]));
        worst = std::max(worst, difference);
        differing += difference > 0;
    }
    // Coordinates on a page are rounded once more: a filtered texel may land one step apart.
    EXPECT_LE(worst, 1) << differing << " channels differ";
}

INSTANTIATE_TEST_SUITE_P(Sprites, AtlasLook, ::testing::ValuesIn(kLooks),
                         [](const ::testing::TestParamInfo<LookCase>& info) {
                             return std::string(info.param.name);
                         });

ImagePixels picture(int width, int height) {
    ImagePixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.assign(static_cast<std::size_t>(width) * height * 4, 200);
    return pixels;
}

class AtlasPages : public RenderTest {
  protected:
    void TearDown() override {
        atlas_.release();
        RenderTest::TearDown();
    }
    TextureAtlas atlas_;
};

TEST_F(AtlasPages, SmallPicturesShareAPageAndBigOnesKeepTheirOwn) {
    const std::optional<AtlasPlace> a = atlas_.place(picture(40, 40));
    const std::optional<AtlasPlace> b = atlas_.place(picture(120, 80));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->texture, b->texture);
    EXPECT_EQ(atlas_.pages(), 1);
    // Apart, with room for the ring between them, across or down the page.
    const float across = std::abs(a->uOrigin - b->uOrigin) * TextureAtlas::kPageSide;
    const float down = std::abs(a->vOrigin - b->vOrigin) * TextureAtlas::kPageSide;
    EXPECT_GE(std::max(across, down), 40 + 2 * TextureAtlas::kGutter - 0.01f);
    EXPECT_FALSE(atlas_.place(picture(TextureAtlas::kMaxPictureSide + 1, 10)).has_value());
    EXPECT_FALSE(atlas_.place(picture(0, 10)).has_value());
}

TEST_F(AtlasPages, AFullPageOpensAnotherAndEmptyPagesGoBack) {
    std::vector<std::uint32_t> ids;
    // The largest pictures, with their ring: so many to a shelf, as many shelves to a page.
    constexpr int kSide = TextureAtlas::kMaxPictureSide;
    constexpr int kAcross = TextureAtlas::kPageSide / (kSide + 2 * TextureAtlas::kGutter);
    for (int i = 0; i < kAcross * kAcross + 1; ++i) {
        const std::optional<AtlasPlace> place = atlas_.place(picture(kSide, kSide));
        ASSERT_TRUE(place.has_value()) << i;
        ids.push_back(place->id);
    }
    EXPECT_EQ(atlas_.pages(), 2);
    atlas_.free(ids.back());
    EXPECT_EQ(atlas_.pages(), 1) << "the second page held one picture";
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) atlas_.free(ids[i]);
    EXPECT_EQ(atlas_.pages(), 0);
    atlas_.free(ids.front());  // twice: nothing happens
    EXPECT_TRUE(atlas_.place(picture(20, 20)).has_value());
}

TEST_F(AtlasPages, AFreedPlaceIsTakenAgainByAPictureThatFits) {
    const std::optional<AtlasPlace> keep = atlas_.place(picture(64, 64));
    const std::optional<AtlasPlace> first = atlas_.place(picture(64, 64));
    ASSERT_TRUE(keep && first);
    atlas_.free(first->id);
    const std::optional<AtlasPlace> second = atlas_.place(picture(60, 62));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->uOrigin, first->uOrigin);
    EXPECT_EQ(second->vOrigin, first->vOrigin);
    EXPECT_EQ(atlas_.pages(), 1);
}

}  // namespace
}  // namespace easel::test

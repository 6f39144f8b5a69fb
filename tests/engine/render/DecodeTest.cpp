// Pixels are decoded in the background from the moment a texture is made, and the renderer waits for
// them before the texture's first draw.

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/render/AsyncDecoder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace easel::test {
namespace {

class DecodeTest : public RenderTest {
  protected:
    // A frame of just that node, 96 x 64 pixels for a 960 x 640 design.
    ImagePixels draw(Node* scene) {
        FrameInfo frame;
        frame.scene = scene;
        frame.widthPixels = 96;
        frame.heightPixels = 64;
        std::optional<ImagePixels> image = Graphics::instance().renderOffscreen(frame);
        EXPECT_TRUE(image.has_value());
        return image.value_or(ImagePixels{});
    }

    static Scene* sceneWith(Sprite* sprite) {
        Scene* scene = Scene::create();
        sprite->setPosition(480, 320);
        sprite->setScale(4.0f);
        scene->addChild(sprite);
        return scene;
    }
};

TEST_F(DecodeTest, MakingATextureStartsItsDecodeAndTheFirstDrawUsesIt) {
    AsyncDecoder& decoder = Graphics::instance().decoder();
    RefPtr<Sprite> sprite = Sprite::create("white.png");
    ASSERT_TRUE(sprite->hasImage());
    EXPECT_TRUE(decoder.isPending(*sprite->getTexture())) << "building a scene should start the decode";

    // Once the worker is done the main thread needs the file no more: remove it and draw.
    decoder.waitIdle();
    std::filesystem::remove(assets_.file("white.png"));
    sprite->setColor({10, 220, 30});
    RefPtr<Scene> scene = sceneWith(sprite.get());
    const ImagePixels frame = draw(scene.get());
    const Color4B centre = pixelAt(frame, 48, 32);
    EXPECT_EQ(centre.r, 10);
    EXPECT_EQ(centre.g, 220);
    EXPECT_EQ(centre.b, 30);
    EXPECT_FALSE(decoder.isPending(*sprite->getTexture()));
    EXPECT_EQ(Graphics::instance().renderer()->textureBytes(), std::size_t{40 * 40 * 4});
}

TEST_F(DecodeTest, TheFirstDrawWaitsForADecodeStillRunning) {
    // Many textures queued at once: the last one is most likely still waiting in the worker's queue
    // when it is drawn, and its pixels must be complete all the same.
    std::vector<RefPtr<Texture>> queue;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "queued" + std::to_string(i) + ".png";
        writeImage(assets_.file(name), 256, 256, [i](int, int) {
            return Color4B{static_cast<std::uint8_t>(i * 6), 0, 0, 255};
        });
        queue.emplace_back(TextureCache::instance().addImage(name));
    }
    RefPtr<Sprite> last = Sprite::createWithTexture(queue.back().get());
    RefPtr<Scene> scene = sceneWith(last.get());
    const Color4B centre = pixelAt(draw(scene.get()), 48, 32);
    EXPECT_EQ(centre.r, 39 * 6);
}

// A big screen's pictures are not all held in memory at once while they wait for their upload: decoding
// ahead stops at its limit and goes on as pictures are taken; textures dropped meanwhile, even in the
// middle of their decode, leave nothing counted against the rest.
TEST_F(DecodeTest, DecodingAheadStopsAtItsLimitAndGoesOnAsPicturesAreTaken) {
    AsyncDecoder& decoder = Graphics::instance().decoder();
    constexpr int kSide = 512;
    constexpr std::size_t kPictureBytes = std::size_t{kSide} * kSide * 4;
    constexpr std::size_t kWorkersAtMost = 4;  // each may finish the picture it had started
    const int count = static_cast<int>(2 * AsyncDecoder::kAheadBytes / kPictureBytes);
    auto write = [this](const std::string& name, int shade) {
        writeImage(assets_.file(name), kSide, kSide, [shade](int, int) {
            return Color4B{static_cast<std::uint8_t>(shade), 40, 0, 255};
        });
    };
    std::vector<RefPtr<Texture>> dropped;
    for (int i = 0; i < 4; ++i) {
        write("dropped" + std::to_string(i) + ".png", 250);
        dropped.emplace_back(TextureCache::instance().addImage("dropped" + std::to_string(i) + ".png"));
    }
    std::vector<RefPtr<Texture>> kept;
    for (int i = 0; i < count; ++i) {
        write("kept" + std::to_string(i) + ".png", i * 7);
        kept.emplace_back(TextureCache::instance().addImage("kept" + std::to_string(i) + ".png"));
    }
    TextureCache::instance().removeAllTextures();
    dropped.clear();
    AutoreleasePool::instance().drain();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (decoder.aheadBytes() < AsyncDecoder::kAheadBytes && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    for (int look = 0; look < 100; ++look) {
        ASSERT_LE(decoder.aheadBytes(), AsyncDecoder::kAheadBytes + kWorkersAtMost * kPictureBytes);
        std::this_thread::yield();
    }
    ASSERT_LT(decoder.finished().size(), kept.size()) << "every picture was decoded ahead";

    for (int i = 0; i < count; ++i) {
        const std::optional<ImagePixels> pixels = decoder.take(*kept[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(pixels.has_value()) << i;
        ASSERT_EQ(pixels->rgba.size(), kPictureBytes);
        EXPECT_EQ(pixels->rgba[0], i * 7) << i;
    }
    EXPECT_EQ(decoder.aheadBytes(), 0u);
}

// A picture just written (the photo) is offered with its pixels, so showing it needs no decode; the
// offer only holds while the file is what was written.
TEST_F(DecodeTest, OfferedPixelsAreTakenUntilTheFileChanges) {
    AsyncDecoder& decoder = Graphics::instance().decoder();
    const auto solid = [](std::uint8_t red) {
        ImagePixels pixels;
        pixels.width = 40;
        pixels.height = 40;
        for (int i = 0; i < 40 * 40; ++i) pixels.rgba.insert(pixels.rgba.end(), {red, 50, 50, 255});
        describePixels(pixels);
        return pixels;
    };
    const std::string path = assets_.file("photo.png");
    writeImage(path, 40, 40, [](int, int) { return Color4B{200, 50, 50, 255}; });
    // Different pixels from the file's, so the frame tells which were drawn.
    decoder.offer(path, solid(90));
    RefPtr<Sprite> offered = Sprite::create("photo.png");
    RefPtr<Scene> first = sceneWith(offered.get());
    EXPECT_EQ(pixelAt(draw(first.get()), 48, 32).r, 90) << "the offer should be taken";

    decoder.offer(path, solid(90));
    writeImage(path, 40, 40, [](int, int) { return Color4B{120, 50, 50, 255}; });
    TextureCache::instance().removeAllTextures();
    RefPtr<Sprite> rewritten = Sprite::create("photo.png");
    RefPtr<Scene> second = sceneWith(rewritten.get());
    EXPECT_EQ(pixelAt(draw(second.get()), 48, 32).r, 120) << "a file written since must be decoded";
}

TEST_F(DecodeTest, BadPicturesAreLoggedAndDrawnAsNothing) {
    // A good header keeps the sprite's size; the broken body only shows when decoding.
    std::vector<unsigned char> broken = pngHeader(32, 32);
    broken.resize(broken.size() + 64, 0x5a);
    writeBytes(assets_.file("broken.png"), broken);
    LogCapture logs;
    RefPtr<Sprite> sprite = Sprite::create("broken.png");
    ASSERT_TRUE(sprite->hasImage());
    RefPtr<Scene> scene = sceneWith(sprite.get());
    const ImagePixels frame = draw(scene.get());
    EXPECT_EQ(pixelAt(frame, 48, 32), (Color4B{0, 0, 0, 255}));
    EXPECT_TRUE(logs.contains("broken.png")) << "the failure should name the file";
    // Drawn again: no second attempt, no second line.
    const std::size_t lines = logs.lines().size();
    draw(scene.get());
    EXPECT_EQ(logs.lines().size(), lines);
}

TEST_F(DecodeTest, TexturesGoingAwayFreeTheirGpuCopyAndPendingDecode) {
    Renderer* renderer = Graphics::instance().renderer();
    const std::size_t before = renderer->textureBytes();
    {
        RefPtr<Sprite> sprite = Sprite::create("panel.png");
        RefPtr<Scene> scene = sceneWith(sprite.get());
        draw(scene.get());
        EXPECT_EQ(renderer->textureBytes(), before + 120 * 80 * 4);
        TextureCache::instance().removeAllTextures();
    }
    AutoreleasePool::instance().drain();
    EXPECT_EQ(renderer->textureBytes(), before);

    // Dropped before it was ever drawn: the queued decode is forgotten.
    Texture* unused = TextureCache::instance().addImage("bar.png");
    ASSERT_NE(unused, nullptr);
    EXPECT_EQ(Graphics::instance().decoder().pendingCount(), 1u);
    TextureCache::instance().removeAllTextures();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Graphics::instance().decoder().pendingCount(), 0u);
}

TEST_F(DecodeTest, BatchesBreakOnlyOnTextureOrBlendChanges) {
    const struct {
        const char* name;
        std::vector<const char*> files;
        int drawCalls;
    } cases[] = {
        {"one texture", {"white.png", "white.png", "white.png", "white.png"}, 1},
        {"alternating", {"white.png", "panel.png", "white.png", "panel.png"}, 4},
        {"grouped", {"white.png", "white.png", "panel.png", "panel.png"}, 2},
    };
    // Whole frames: the cases follow one another into the kept buffer with as many nodes each.
    Graphics::instance().renderer()->setRedrawingChangesOnly(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Scene> scene = Scene::create();
        for (const char* file : c.files) scene->addChild(Sprite::create(file));
        draw(scene.get());
        EXPECT_EQ(Graphics::instance().renderer()->lastFrameStats().drawCalls, c.drawCalls);
        EXPECT_EQ(Graphics::instance().renderer()->lastFrameStats().nodesDrawn,
                  static_cast<int>(c.files.size()));
    }
    Graphics::instance().renderer()->setRedrawingChangesOnly(true);
}

TEST_F(DecodeTest, OpaquePicturesAtFullOpacityReplaceAndEverythingElseBlends) {
    // Over black: a replacing draw shows the picture's colour whatever the vertex alpha says, so a
    // translucent sprite of an opaque picture drawn that way would come out at full strength.
    const struct {
        const char* name;
        const char* file;
        std::uint8_t opacity;
        std::uint8_t red;  // expected at the sprite's centre, give or take 2
    } cases[] = {
        {"opaque picture, full opacity", "white.png", 255, 255},
        {"opaque picture, half opacity", "white.png", 128, 128},
        {"translucent picture, full opacity", "panel.png", 255, 90 * 160 / 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::create(c.file);
        sprite->setOpacity(c.opacity);
        RefPtr<Scene> scene = sceneWith(sprite);
        const ImagePixels image = draw(scene.get());
        ASSERT_EQ(image.width, 96);
        const Color4B centre = pixelAt(image, 48, 32);
        EXPECT_NEAR(centre.r, c.red, 2);
        EXPECT_EQ(centre.a, 255) << "the screen stays opaque";
    }
}

TEST(ImageOpacityTest, TheDecoderSaysWhetherEveryPixelIsOpaque) {
    const struct {
        const char* name;
        std::uint8_t lastAlpha;
        bool opaque;
    } cases[] = {
        {"every alpha 255", 255, true}, {"one pixel at 254", 254, false}, {"one clear pixel", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePixels image;
        image.width = 3;
        image.height = 2;
        image.rgba.assign(3 * 2 * 4, 255);
        image.rgba.back() = c.lastAlpha;
        const std::vector<std::uint8_t> png = encodePng(image);
        const std::optional<ImagePixels> decoded = decodeImage(png.data(), png.size());
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->opaque, c.opaque);
    }
}

TEST_F(DecodeTest, MoreQuadsThanOneUploadHoldsAreAllDrawnWhereTheyBelong) {
    // A frame's vertices go up in one buffer of kMaxQuads quads; the one past it starts the next.
    RefPtr<Scene> scene = Scene::create();
    for (std::size_t i = 0; i < QuadBatch::kMaxQuads; ++i) {
        Sprite* sprite = Sprite::create("white.png");
        sprite->setPosition(100, 320);
        scene->addChild(sprite);
    }
    Sprite* last = Sprite::create("white.png");
    last->setPosition(720, 320);
    last->setScale(4.0f);
    last->setColor(Color3B{230, 20, 20});
    scene->addChild(last);

    const ImagePixels image = draw(scene.get());
    const FrameStats& stats = Graphics::instance().renderer()->lastFrameStats();
    EXPECT_EQ(stats.nodesDrawn, static_cast<int>(QuadBatch::kMaxQuads) + 1);
    EXPECT_EQ(stats.drawCalls, 2);
    ASSERT_EQ(image.width, 96);
    const Color4B early = pixelAt(image, 10, 32);
    const Color4B late = pixelAt(image, 72, 32);
    EXPECT_EQ(early.r, 255);
    EXPECT_EQ(early.g, 255);
    EXPECT_EQ(late.r, 230);
    EXPECT_EQ(late.g, 20);
}

}  // namespace
}  // namespace easel::test

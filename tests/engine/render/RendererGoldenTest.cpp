// Small scenes rendered off screen and compared with committed pictures. The frame is 480 x 400
// pixels, so the 960 x 640 design area is squeezed unevenly (x by 1/2, y by 5/8): the stretch shows.

#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace easel::test {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 400;

Sprite* addSprite(Node* parent, const char* file, Vec2 position, float scale = 1.0f) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(position);
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

Scene* spritesScene() {
    Scene* scene = Scene::create();
    // Added first but raised by global z: drawn over the tinted square that comes later.
    Sprite* raised = addSprite(scene, "white.png", Vec2(230, 470), 1.5f);
    raised->setColor({200, 40, 200});
    raised->setGlobalZOrder(5.0f);
    addSprite(scene, "white.png", Vec2(200, 450), 2.5f)->setColor({255, 80, 80});

    // Local z beats insertion: green (z 1, added first) covers blue (z 0).
    addSprite(scene, "white.png", Vec2(420, 150), 2.0f)->setColor({60, 200, 80});
    scene->getChildren().back()->setLocalZOrder(1);
    addSprite(scene, "white.png", Vec2(460, 120), 2.0f)->setColor({60, 90, 230});

    // A half-faded panel takes its child with it; the child's own tint applies on top.
    Sprite* panel = addSprite(scene, "panel.png", Vec2(480, 400), 1.5f);
    panel->setOpacity(128);
    Sprite* inPanel = addSprite(panel, "arrow.png", Vec2(60, 40));
    inPanel->setColor({120, 255, 255});

    addSprite(scene, "arrow.png", Vec2(760, 460), 2.0f)->setRotation(30.0f);
    Sprite* flipped = addSprite(scene, "arrow.png", Vec2(760, 200), 2.0f);
    flipped->setFlippedX(true);

    // Nothing of a hidden subtree is drawn, however visible its children are.
    Node* hidden = Node::create();
    hidden->setVisible(false);
    scene->addChild(hidden);
    addSprite(hidden, "white.png", Vec2(100, 100), 3.0f);
    return scene;
}

Scene* progressScene() {
    Scene* scene = Scene::create();
    ProgressBar* bar = ProgressBar::create("bar.png");
    bar->setPosition(480, 320);
    bar->setScale(3.0f, 4.0f);
    bar->setPercent(37.0f);
    scene->addChild(bar);
    // The whole picture for comparison, below.
    addSprite(scene, "bar.png", Vec2(480, 180), 3.0f);
    return scene;
}

// A 64 x 64 sheet of four 32 x 32 frames (red, green / blue, yellow from the top), each with a white
// mark in its own top-left corner, so a wrong cell, a cell upside down or a flip all show.
void writeSheet(const AssetFolder& assets) {
    writeImage(assets.file("sheet.png"), 64, 64, [](int x, int y) {
        if (x % 32 < 8 && y % 32 < 8) return Color4B{255, 255, 255, 255};
        const Color4B cells[2][2] = {{{220, 40, 40, 255}, {40, 200, 60, 255}},
                                     {{50, 80, 230, 255}, {240, 210, 40, 255}}};
        return cells[y / 32][x / 32];
    });
}

Sprite* addCell(Node* parent, float left, float top, Vec2 position) {
    Sprite* cell = addSprite(parent, "sheet.png", position, 3.0f);
    cell->setTextureRect(Rect(left, top, 32, 32));
    return cell;
}

Scene* sheetScene() {
    Scene* scene = Scene::create();
    // The whole sheet for comparison, left; its four cells apart, in their places, middle.
    addSprite(scene, "sheet.png", Vec2(160, 320), 3.0f);
    addCell(scene, 0, 0, Vec2(400, 440));
    addCell(scene, 32, 0, Vec2(540, 440));
    addCell(scene, 0, 32, Vec2(400, 200));
    addCell(scene, 32, 32, Vec2(540, 200));
    // A flip turns within the cell; a bar shows the left half of its cell only.
    addCell(scene, 32, 0, Vec2(780, 440))->setFlippedX(true);
    ProgressBar* bar = ProgressBar::create("sheet.png");
    bar->setTextureRect(Rect(32, 32, 32, 32));
    bar->setPercent(50.0f);
    bar->setPosition(780, 200);
    bar->setScale(3.0f);
    scene->addChild(bar);
    return scene;
}

Scene* particleScene() {
    Scene* scene = Scene::create();
    ParticleConfig config;
    config.maxParticles = 60;
    config.lifespan = 1.0f;
    config.angle = 90.0f;
    config.angleVariance = 40.0f;
    config.speed = 260.0f;
    config.speedVariance = 60.0f;
    config.gravity = Vec2(0.0f, -300.0f);
    config.startColor = {1.0f, 0.6f, 0.2f, 1.0f};
    config.finishColor = {1.0f, 0.2f, 0.6f, 0.0f};
    config.startSize = 48.0f;
    config.startSizeVariance = 12.0f;
    config.finishSize = 12.0f;
    config.blendSource = ParticleConfig::kGlSrcAlpha;
    config.blendDestination = ParticleConfig::kGlOne;
    ParticleSystem* system = ParticleSystem::createWithConfig(config, "dot.png");
    system->setPosition(480, 160);
    scene->addChild(system);
    return scene;
}

class RendererGoldenTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        writeSheet(assets_);
    }
    ImagePixels renderDirector() {
        std::optional<ImagePixels> frame = Graphics::instance().renderOffscreen(kWidth, kHeight);
        EXPECT_TRUE(frame.has_value());
        return frame.value_or(ImagePixels{});
    }
};

TEST_F(RendererGoldenTest, StillScenesMatchTheirPictures) {
    const struct {
        const char* golden;
        Scene* (*build)();
    } cases[] = {
        {"sprites", spritesScene},
        {"progress_bar_37", progressScene},
        {"sheet_cells", sheetScene},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        Director::instance().runWithScene(c.build());
        tick();
        expectMatchesGolden(c.golden, renderDirector());
        Director::instance().reset();
    }
}

TEST_F(RendererGoldenTest, TextureRectOriginIsTheTopLeftOfTheImage) {
    const struct {
        Rect cell;
        Color4B colour;
    } cases[] = {
        {Rect(0, 0, 32, 32), {220, 40, 40, 255}},
        {Rect(32, 0, 32, 32), {40, 200, 60, 255}},
        {Rect(0, 32, 32, 32), {50, 80, 230, 255}},
        {Rect(32, 32, 32, 32), {240, 210, 40, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.origin.x << ", " << c.cell.origin.y);
        Scene* scene = Scene::create();
        // 320 x 320 design units about the centre: frame pixels 160-320 across, 100-300 down.
        addCell(scene, c.cell.origin.x, c.cell.origin.y, Vec2(480, 320))->setScale(10.0f);
        Director::instance().runWithScene(scene);
        tick();
        const ImagePixels frame = renderDirector();
        ASSERT_EQ(frame.width, kWidth);
        const Color4B middle = pixelAt(frame, 260, 220);
        EXPECT_NEAR(middle.r, c.colour.r, 3);
        EXPECT_NEAR(middle.g, c.colour.g, 3);
        EXPECT_NEAR(middle.b, c.colour.b, 3);
        // The cell's white mark sits at its top-left corner on the screen too.
        const Color4B mark = pixelAt(frame, 175, 115);
        EXPECT_GE(std::min({mark.r, mark.g, mark.b}), 250);
        Director::instance().reset();
    }
}

TEST_F(RendererGoldenTest, ParticlesAtAFixedTimeWithASeededGenerator) {
    std::srand(7);
    Director::instance().runWithScene(particleScene());
    tick(20);
    // Random spread: allow more of the soft edges to move by a level or two.
    expectMatchesGolden("particles", renderDirector(), GoldenTolerance{12, 0.01});
}

TEST_F(RendererGoldenTest, FadeDarkensTheOldSceneThenShowsTheNewOne) {
    Director& director = Director::instance();
    director.runWithScene(spritesScene());
    tick();
    director.replaceSceneWithFade(progressScene(), 0.5f);
    int frames = 0;
    while (director.getFadeOverlayOpacity() < 120 && frames++ < 30) tick();
    ASSERT_LT(frames, 30) << "the fade never darkened";
    expectMatchesGolden("fade_quarter", renderDirector());

    // Around the middle the overlay is nearly opaque: at most a glimmer of either scene.
    while (director.getTransition() != nullptr && director.getTransition()->getProgress() < 0.5f) tick();
    ASSERT_NE(director.getTransition(), nullptr);
    const ImagePixels middle = renderDirector();
    int brightest = 0;
    for (std::size_t i = 0; i < middle.rgba.size(); i += 4)
        brightest =
            std::max({brightest, int(middle.rgba[i]), int(middle.rgba[i + 1]), int(middle.rgba[i + 2])});
    EXPECT_LE(brightest, 40);
    EXPECT_EQ(director.getDrawnScene(), director.getTransition()->getInScene());
}

TEST_F(RendererGoldenTest, HostOverlayQuadsCoverTheSceneInOrder) {
    Director::instance().runWithScene(spritesScene());
    tick();
    FrameInfo frame = Graphics::directorFrame(kWidth, kHeight);
    // A strip across the top 50 pixels with a band drawn over it: the second quad must win.
    const float height = 50.0f * frame.designSize.height / static_cast<float>(kHeight);
    const float top = frame.designSize.height;
    const float width = frame.designSize.width;
    frame.overlay = {
        {Rect(0.0f, top - height, width, height), {0x2b, 0x30, 0x3b, 255}},
        {Rect(width * 0.3f, top - height * 0.7f, width * 0.4f, height * 0.4f), {0xf4, 0xc4, 0x30, 255}}};
    const std::optional<ImagePixels> image = Graphics::instance().renderOffscreen(frame);
    ASSERT_TRUE(image.has_value());
    expectMatchesGolden("overlay", *image);
}

}  // namespace
}  // namespace easel::test

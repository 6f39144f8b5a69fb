// A frame drawn into the kept off-screen buffer redraws only what changed since the frame before. Step
// by step a scene changes as screens do; after each step the kept buffer must hold exactly the pixels
// of the same frame drawn whole, and the small changes must have taken the short way.

#include <functional>

#include "engine/render/RenderTarget.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace easel::test {
namespace {

struct Stage {
    Scene* scene = nullptr;
    Sprite* backdrop = nullptr;
    Sprite* arrow = nullptr;
    Sprite* panel = nullptr;
    Sprite* square = nullptr;
};

struct Step {
    const char* what;
    std::function<void(Stage&, FrameInfo&)> change;
    bool shortWay;  // redrawn in part (or not at all), not whole
};

const Step kSteps[] = {
    {"nothing changes", [](Stage&, FrameInfo&) {}, true},
    {"the arrow moves", [](Stage& s, FrameInfo&) { s.arrow->setPosition(250, 210); }, true},
    {"the arrow turns", [](Stage& s, FrameInfo&) { s.arrow->setRotation(35); }, true},
    {"the panel fades a little", [](Stage& s, FrameInfo&) { s.panel->setOpacity(150); }, true},
    {"the square is tinted", [](Stage& s, FrameInfo&) { s.square->setColor({200, 60, 60}); }, true},
    {"the square shows another picture",
     [](Stage& s, FrameInfo&) { s.square->setTexture(TextureCache::instance().addImage("bar.png")); }, true},
    {"the arrow slides half off the screen", [](Stage& s, FrameInfo&) { s.arrow->setPosition(-10, 400); },
     true},
    {"the arrow and the panel swap places in the draw order",
     [](Stage& s, FrameInfo&) {
         s.arrow->setPosition(610, 300);
         s.arrow->setLocalZOrder(5);
     },
     true},
    {"the panel hides", [](Stage& s, FrameInfo&) { s.panel->setVisible(false); }, false},
    {"the panel shows again", [](Stage& s, FrameInfo&) { s.panel->setVisible(true); }, false},
    {"a fade begins", [](Stage&, FrameInfo& f) { f.fadeOpacity = 120; }, false},
    {"the fade goes on while the square moves",
     [](Stage& s, FrameInfo&) { s.square->setPosition(700, 150); }, true},
    {"the fade ends", [](Stage&, FrameInfo& f) { f.fadeOpacity = 0; }, false},
    {"a strip is laid over the top",
     [](Stage&, FrameInfo& f) { f.overlay.push_back({Rect(0, 560, 960, 80), Color4B{30, 30, 30, 255}}); },
     false},
    {"the square moves half under the strip", [](Stage& s, FrameInfo&) { s.square->setPosition(700, 560); },
     true},
    {"the backdrop darkens: most of the frame", [](Stage& s, FrameInfo&) { s.backdrop->setColor({90, 90, 90}); },
     false},
};

class ChangedOnlyRedraw : public RenderTest {
  protected:
    ImagePixels whole(const FrameInfo& frame) {
        // Into a buffer of its own, not kept: the kept buffer's memory of its last frame stays as it is.
        wholeTarget_.bind(frame.widthPixels, frame.heightPixels);
        Graphics::instance().renderer()->drawFrame(frame);
        ImagePixels pixels;
        wholeTarget_.read(pixels);
        RenderTarget::unbind();
        return pixels;
    }
    void TearDown() override {
        wholeTarget_.release();
        RenderTest::TearDown();
    }
    RenderTarget wholeTarget_;
};

TEST_F(ChangedOnlyRedraw, EveryStepLeavesTheKeptBufferAsAWholeFrameWouldBe) {
    RefPtr<Scene> scene = Scene::create();
    Stage stage;
    stage.scene = scene.get();
    auto add = [&](const char* file, float x, float y, float scale) {
        Sprite* sprite = Sprite::create(file);
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        scene->addChild(sprite);
        return sprite;
    };
    stage.backdrop = add("white.png", 480, 320, 24);
    stage.backdrop->setColor({120, 180, 220});
    stage.panel = add("panel.png", 600, 300, 1.5f);
    stage.arrow = add("arrow.png", 200, 200, 2);
    stage.square = add("white.png", 700, 450, 1.5f);

    FrameInfo frame;
    frame.scene = scene.get();
    // Half the design size: a pixel is two design units, so damage is found in pixels, not units.
    frame.widthPixels = 480;
    frame.heightPixels = 320;
    Renderer* renderer = Graphics::instance().renderer();
    ASSERT_TRUE(Graphics::instance().renderOffscreen(frame).has_value());  // the first: whole

    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.what);
        step.change(stage, frame);
        const ImagePixels kept = Graphics::instance().renderOffscreen(frame).value_or(ImagePixels{});
        const FrameStats stats = renderer->lastFrameStats();
        const bool tookShortWay = stats.redrawnRects > 0 || stats.quads == 0;
        EXPECT_EQ(tookShortWay, step.shortWay) << stats.redrawnRects << " rectangles, " << stats.quads << " quads";
        const ImagePixels expected = whole(frame);
        ASSERT_EQ(kept.rgba.size(), expected.rgba.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < kept.rgba.size(); ++i) differing += kept.rgba[i] != expected.rgba[i];
        EXPECT_EQ(differing, 0u) << "the kept buffer differs from the whole frame";
    }
}

TEST_F(ChangedOnlyRedraw, SwitchedOffEveryFrameIsDrawnWhole) {
    RefPtr<Scene> scene = Scene::create();
    Sprite* sprite = Sprite::create("white.png");
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    FrameInfo frame;
    frame.scene = scene.get();
    Renderer* renderer = Graphics::instance().renderer();
    renderer->setRedrawingChangesOnly(false);
    Graphics::instance().renderOffscreen(frame);
    Graphics::instance().renderOffscreen(frame);
    EXPECT_EQ(renderer->lastFrameStats().redrawnRects, 0);
    EXPECT_EQ(renderer->lastFrameStats().quads, 1);
    renderer->setRedrawingChangesOnly(true);
    Graphics::instance().renderOffscreen(frame);
    Graphics::instance().renderOffscreen(frame);
    EXPECT_EQ(renderer->lastFrameStats().quads, 0) << "an unchanged frame draws nothing";
}

}  // namespace
}  // namespace easel::test

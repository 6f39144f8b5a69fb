// Nodes the frame would paint over are left out: wholly under an opaque, unrotated picture at full
// opacity drawn later, under the host's opaque rectangles or a fade at full black, or wholly off the
// screen. Leaving them out must not change a single pixel, and nothing that shows is left out.

#include <functional>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace easel::test {
namespace {

// white.png is 40 x 40 and opaque; panel.png is 120 x 80 and translucent inside its border.
Sprite* addSprite(Scene* scene, const char* file, float x, float y, float scaleX, float scaleY) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(x, y);
    sprite->setScaleX(scaleX);
    sprite->setScaleY(scaleY);
    scene->addChild(sprite);
    return sprite;
}

struct HideCase {
    const char* name;
    std::function<void(Scene*, FrameInfo&)> build;
    int hidden;
};

const HideCase kCases[] = {
    {"APanelUnderAnOpaqueCover",
     [](Scene* scene, FrameInfo&) {
         addSprite(scene, "panel.png", 300, 300, 1, 1);
         addSprite(scene, "white.png", 300, 300, 4, 3)->setColor({200, 40, 40});
     },
     1},
    {"AFullScreenBackdropUnderAnother",
     [](Scene* scene, FrameInfo&) {
         addSprite(scene, "white.png", 480, 320, 24, 16)->setColor({10, 200, 10});
         addSprite(scene, "white.png", 480, 320, 24, 16)->setColor({10, 10, 200});
         addSprite(scene, "panel.png", 480, 320, 1, 1);
     },
     1},
    {"EdgesInsideTheCoverByLessThanTheMargin",
     [](Scene* scene, FrameInfo&) {
         // The panel's right edge a twentieth of a pixel inside the cover's: too close to trust.
         addSprite(scene, "panel.png", 399.9f, 300, 1, 1);
         addSprite(scene, "white.png", 380, 300, 2.5f, 3);
     },
     0},
    {"ATranslucentCoverHidesNothing",
     [](Scene* scene, FrameInfo&) {
         addSprite(scene, "panel.png", 300, 300, 1, 1);
         addSprite(scene, "white.png", 300, 300, 4, 3)->setOpacity(200);
     },
     0},
    {"ARotatedCoverHidesNothing",
     [](Scene* scene, FrameInfo&) {
         addSprite(scene, "panel.png", 300, 300, 1, 1);
         addSprite(scene, "white.png", 300, 300, 8, 8)->setRotation(30);
     },
     0},
    {"APanelHalfOutOfTheCoverStays",
     [](Scene* scene, FrameInfo&) {
         addSprite(scene, "panel.png", 380, 300, 1, 1);
         addSprite(scene, "white.png", 300, 300, 4, 3);
     },
     0},
    {"ACoverDrawnFirstHidesNothing",
     [](Scene* scene, FrameInfo&) {
         addSprite(scene, "white.png", 300, 300, 4, 3);
         addSprite(scene, "panel.png", 300, 300, 1, 1);
     },
     0},
    {"APanelWaitingOffTheScreen",
     [](Scene* scene, FrameInfo&) {
         addSprite(scene, "white.png", 480, 320, 10, 10);
         addSprite(scene, "panel.png", -200, 300, 1, 1);
         addSprite(scene, "panel.png", 480, 900, 1, 1);
     },
     2},
    {"UnderTheHostsOpaqueStrip",
     [](Scene* scene, FrameInfo& frame) {
         addSprite(scene, "panel.png", 480, 600, 1, 0.5f);
         addSprite(scene, "panel.png", 480, 300, 1, 1);
         frame.overlay.push_back({Rect(0, 540, 960, 100), Color4B{30, 30, 30, 255}});
     },
     1},
    {"AFadeAtFullBlackHidesTheScene",
     [](Scene* scene, FrameInfo& frame) {
         addSprite(scene, "white.png", 480, 320, 24, 16);
         addSprite(scene, "panel.png", 300, 300, 1, 1);
         frame.fadeOpacity = 255;
     },
     2},
    {"AFadeOnTheWayHidesNothing",
     [](Scene* scene, FrameInfo& frame) {
         addSprite(scene, "panel.png", 300, 300, 1, 1);
         frame.fadeOpacity = 254;
     },
     0},
};

class HiddenNodesTest : public RenderTest, public ::testing::WithParamInterface<HideCase> {
  protected:
    ImagePixels draw(const FrameInfo& frame, bool hide) {
        Renderer* renderer = Graphics::instance().renderer();
        renderer->setHidingCovered(hide);
        ImagePixels pixels = Graphics::instance().renderOffscreen(frame).value_or(ImagePixels{});
        hidden_ = renderer->lastFrameStats().nodesHidden;
        renderer->setHidingCovered(true);
        return pixels;
    }
    int hidden_ = 0;
};

TEST_P(HiddenNodesTest, LeavesOutOnlyWhatCannotShow) {
    RefPtr<Scene> scene = Scene::create();
    FrameInfo frame;
    frame.scene = scene.get();
    // Half the design size: a pixel is two design units, so the margin is checked in pixels.
    frame.widthPixels = 480;
    frame.heightPixels = 320;
    GetParam().build(scene.get(), frame);

    const ImagePixels everything = draw(frame, false);
    EXPECT_EQ(hidden_, 0);
    const ImagePixels shown = draw(frame, true);
    EXPECT_EQ(hidden_, GetParam().hidden);
    ASSERT_FALSE(shown.rgba.empty());
    ASSERT_EQ(shown.rgba.size(), everything.rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shown.rgba.size(); ++i) differing += shown.rgba[i] != everything.rgba[i];
    EXPECT_EQ(differing, 0u) << "leaving nodes out changed the picture";
}

INSTANTIATE_TEST_SUITE_P(Scenes, HiddenNodesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HideCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace easel::test

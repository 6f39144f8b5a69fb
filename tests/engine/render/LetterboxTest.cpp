// A letterboxed view: the design area keeps its shape inside a frame of another shape, centred, and
// the bars around it take the view's colour; without a letterbox the same frame is stretched full.

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace easel::test {
namespace {

constexpr Color3B kBars{255, 233, 199};

// The whole design area in one colour, so every drawn pixel of it is known.
Scene* filledScene() {
    Scene* scene = Scene::create();
    Sprite* fill = Sprite::create("white.png");  // 40 x 40
    fill->setPosition(480, 320);
    fill->setScale(24.0f, 16.0f);
    fill->setColor({40, 120, 200});
    scene->addChild(fill);
    return scene;
}

bool isBar(const Color4B& c) { return c.r == kBars.r && c.g == kBars.g && c.b == kBars.b; }
bool isScene(const Color4B& c) {
    return std::abs(c.r - 40) < 3 && std::abs(c.g - 120) < 3 && std::abs(c.b - 200) < 3;
}

struct FrameCase {
    const char* name;
    int width;
    int height;
    // The design area's pixels in the frame (x right, y down), for the letterboxed view.
    int left;
    int top;
    int right;
    int bottom;
};

class LetterboxTest : public RenderTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(LetterboxTest, TheDesignAreaKeepsItsShapeBetweenBarsOfTheViewsColour) {
    const FrameCase& c = GetParam();
    Director& director = Director::instance();
    director.setView(
        std::make_unique<View>("test", Size(static_cast<float>(c.width), static_cast<float>(c.height))));
    director.setDesignResolutionSize(960, 640, ResolutionPolicy::Stretch);
    director.runWithScene(filledScene());
    director.mainLoop(kFrame);

    director.getView()->setLetterbox(true, kBars);
    std::optional<ImagePixels> boxed = Graphics::instance().renderScreen(c.width, c.height);
    ASSERT_TRUE(boxed.has_value());
    for (int y = 0; y < c.height; y += 7) {
        for (int x = 0; x < c.width; x += 7) {
            const bool inside = x >= c.left + 1 && x < c.right - 1 && y >= c.top + 1 && y < c.bottom - 1;
            const bool outside = x < c.left - 1 || x >= c.right + 1 || y < c.top - 1 || y >= c.bottom + 1;
            const Color4B pixel = pixelAt(*boxed, x, y);
            if (inside) {
                ASSERT_TRUE(isScene(pixel)) << x << "," << y;
            }
            if (outside) {
                ASSERT_TRUE(isBar(pixel)) << x << "," << y;
            }
        }
    }

    director.getView()->setLetterbox(false);
    std::optional<ImagePixels> stretched = Graphics::instance().renderScreen(c.width, c.height);
    ASSERT_TRUE(stretched.has_value());
    for (int y = 0; y < c.height; y += 7)
        for (int x = 0; x < c.width; x += 7) ASSERT_TRUE(isScene(pixelAt(*stretched, x, y))) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Frames, LetterboxTest,
                         ::testing::Values(FrameCase{"Wide", 1280, 640, 160, 0, 1120, 640},
                                           FrameCase{"Tall", 480, 640, 0, 160, 480, 480},
                                           FrameCase{"SameShape", 480, 320, 0, 0, 480, 320}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace easel::test

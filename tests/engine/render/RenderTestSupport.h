#pragma once
// Shared by the render tests: a fixture with an off-screen GL context (skipped with the reason when EGL
// cannot start), an asset folder of small generated pictures with the shipped shaders on the search
// path, and golden-image comparison with a tolerance (UPDATE_GOLDEN=1 rewrites the golden files).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "tests/engine/base/EngineTestSupport.h"

namespace easel::test {

// A picture made from a function of the pixel (x right, y down), written as a real PNG.
inline void writeImage(const std::string& path, int width, int height,
                       const std::function<Color4B(int x, int y)>& pixel) {
    ImagePixels image;
    image.width = width;
    image.height = height;
    image.rgba.reserve(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B c = pixel(x, y);
            image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(writePngAtomically(path, image)) << path;
}

inline Color4B pixelAt(const ImagePixels& image, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) *
        4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// The fixture's pictures: an arrow (shows rotation and flips), a white square (shows tints), a
// half-transparent panel, a gradient bar and a soft dot for particles.
inline void writeFixtureImages(const AssetFolder& assets) {
    writeImage(assets.file("arrow.png"), 64, 32, [](int x, int y) {
        const bool head = x >= 40 && std::abs(y - 16) <= (63 - x) * 16 / 24;
        const bool shaft = x < 40 && y >= 12 && y < 20;
        return (head || shaft) ? Color4B{250, 200, 40, 255} : Color4B{0, 0, 0, 0};
    });
    writeImage(assets.file("white.png"), 40, 40, [](int, int) { return Color4B{255, 255, 255, 255}; });
    writeImage(assets.file("panel.png"), 120, 80, [](int x, int y) {
        const bool border = x < 4 || y < 4 || x >= 116 || y >= 76;
        return border ? Color4B{20, 60, 160, 255} : Color4B{90, 150, 240, 160};
    });
    writeImage(assets.file("bar.png"), 200, 24, [](int x, int) {
        return Color4B{static_cast<std::uint8_t>(40 + x), 200, static_cast<std::uint8_t>(240 - x), 255};
    });
    writeImage(assets.file("dot.png"), 16, 16, [](int x, int y) {
        const float d = std::hypot(x - 7.5f, y - 7.5f) / 8.0f;
        return Color4B{255, 255, 255,
                       static_cast<std::uint8_t>(std::lround(std::clamp(1.0f - d, 0.0f, 1.0f) * 255))};
    });
}

class RenderTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Files::instance().addSearchPath(CHALKWICK_ASSET_ROOT);  // shaders/
        writeFixtureImages(assets_);
        if (Graphics::instance().renderer() == nullptr)
            GTEST_SKIP() << "no GL: EGL surfaceless context could not start";
    }
    void TearDown() override {
        EngineTest::TearDown();
        Graphics::instance().shutdown();
    }

    AssetFolder assets_;
};

// After the last test the driver is ended while the program still runs: its threads are joined here,
// not left alive into exit, where LeakSanitizer stops every thread to scan it.
class GraphicsEnvironment : public ::testing::Environment {
  public:
    void TearDown() override { Graphics::instance().releaseAll(); }
};
inline ::testing::Environment* const kGraphicsEnvironment =
    ::testing::AddGlobalTestEnvironment(new GraphicsEnvironment);

struct GoldenTolerance {
    int channel = 10;            // largest difference in one channel that still counts as equal
    double pixelBudget = 0.005;  // share of pixels allowed to differ by more
};

inline bool updatingGolden() {
    const char* value = std::getenv("UPDATE_GOLDEN");
    return value != nullptr && std::string(value) == "1";
}

// Compares with golden/<name>.png; on a mismatch the frame is kept beside the test binary as
// golden-actual/<name>.png for a look.
inline void expectMatchesGolden(const std::string& name, const ImagePixels& actual,
                                GoldenTolerance tolerance = {}) {
    const std::string golden = std::string(RENDER_GOLDEN_DIR) + "/" + name + ".png";
    if (updatingGolden()) {
        ASSERT_TRUE(writePngAtomically(golden, actual));
        return;
    }
    const std::optional<ImagePixels> expected = decodeImageFile(golden);
    auto keepActual = [&] {
        std::filesystem::create_directories("golden-actual");
        writePngAtomically("golden-actual/" + name + ".png", actual);
    };
    if (!expected) {
        keepActual();
        FAIL() << "no golden image " << golden << " (run with UPDATE_GOLDEN=1 to make it)";
    }
    ASSERT_EQ(expected->width, actual.width) << name;
    ASSERT_EQ(expected->height, actual.height) << name;
    std::size_t differing = 0;
    int worst = 0;
    for (std::size_t i = 0; i < actual.rgba.size(); i += 4) {
        int pixelWorst = 0;
        for (std::size_t c = 0; c < 4; ++c)
            pixelWorst = std::max(pixelWorst, std::abs(int(actual.rgba[i + c]) - int(expected->rgba[i + c])));
        worst = std::max(worst, pixelWorst);
        if (pixelWorst > tolerance.channel) ++differing;
    }
    const double share = static_cast<double>(differing) / static_cast<double>(actual.rgba.size() / 4);
    if (share > tolerance.pixelBudget) keepActual();
    EXPECT_LE(share, tolerance.pixelBudget)
        << name << ": " << differing << " pixels differ (worst channel difference " << worst << ")";
}

}  // namespace easel::test

// The PNG encoder: every picture comes back from a decoder exactly, at every compression level.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/render/ImageCodec.h"
#include "tests/support/TempFolder.h"

namespace easel {
namespace {

ImagePixels picture(int width, int height, bool flat) {
    ImagePixels image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Gradients and wrapping differences exercise the filter's byte arithmetic.
            const int seed = flat ? 7 : x * 37 + y * 101;
            image.rgba.push_back(static_cast<std::uint8_t>(seed));
            image.rgba.push_back(static_cast<std::uint8_t>(255 - seed * 3));
            image.rgba.push_back(static_cast<std::uint8_t>(seed * seed));
            image.rgba.push_back(static_cast<std::uint8_t>(flat ? 255 : (x + y) * 29));
        }
    return image;
}

struct PngCase {
    const char* name;
    int width;
    int height;
    bool flat;
};

class PngEncodeTest : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngEncodeTest, DecodesToTheSamePixelsAtEveryLevel) {
    const ImagePixels image = picture(GetParam().width, GetParam().height, GetParam().flat);
    for (int level : {0, 1, 6, 9}) {
        const std::vector<std::uint8_t> png = encodePng(image, level);
        ASSERT_FALSE(png.empty()) << "level " << level;
        const std::optional<ImagePixels> back = decodeImage(png.data(), png.size());
        ASSERT_TRUE(back) << "level " << level;
        EXPECT_EQ(back->width, image.width);
        EXPECT_EQ(back->height, image.height);
        EXPECT_EQ(back->rgba, image.rgba) << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngEncodeTest,
                         ::testing::Values(PngCase{"OnePixel", 1, 1, false}, PngCase{"OddSize", 3, 2, false},
                                           PngCase{"Gradient", 17, 5, false}, PngCase{"Flat", 64, 64, true},
                                           PngCase{"FrameSized", 960, 640, false}),
                         [](const ::testing::TestParamInfo<PngCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PngEncodeTest, InconsistentPixelsGiveNothing) {
    ImagePixels wrongSize = picture(4, 4, true);
    wrongSize.rgba.pop_back();
    ImagePixels noSize;
    for (const ImagePixels& image : {wrongSize, noSize}) EXPECT_TRUE(encodePng(image).empty());
}

TEST(PngEncodeTest, FastFramesAreWrittenWholeAndSmallStillDecodes) {
    test::TempFolder folder;
    const ImagePixels image = picture(960, 640, false);
    const std::string path = folder.file("frame.png");
    ASSERT_TRUE(writePngAtomically(path, image, PngOptions{1, false}));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const std::optional<ImagePixels> back = decodeImage(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, image.rgba);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
        << "no temporary left";
}

}  // namespace
}  // namespace easel

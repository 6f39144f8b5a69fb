// The PNG encoder: every picture comes back from a decoder exactly, at every compression level.

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

#include "engine/render/ImageCodec.h"
#include "tests/support/TempFolder.h"

namespace easel {
namespace {

// The gradient's pixel (0, 0) is {0, 255, 0, 0}: fully transparent but green, so a codec that
// drops or premultiplies the colour of clear pixels fails the comparison. A flat picture repeats
// {7, 234, 49, 255}.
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

// Only the TEST_P below takes parameters. The plain TEST cases further down share the suite name
// but not this class, and run once each.
class PngEncodeTest : public ::testing::TestWithParam<PngCase> {};

// Each thread keeps its deflate stream from picture to picture: a level used again, after another
// and on another share of the rows, must start from a clean stream each time.
TEST_P(PngEncodeTest, DecodesToTheSamePixelsAtEveryLevelAndThreadCount) {
    const ImagePixels image = picture(GetParam().width, GetParam().height, GetParam().flat);
    for (unsigned threads : {0u, 1u, 3u})
        for (int level : {0, 1, 6, 9, 1}) {
            const std::vector<std::uint8_t> png = encodePng(image, level, threads);
            ASSERT_FALSE(png.empty()) << "level " << level << ", threads " << threads;
            const std::optional<ImagePixels> back = decodeImage(png.data(), png.size());
            ASSERT_TRUE(back) << "level " << level << ", threads " << threads;
            EXPECT_EQ(back->width, image.width);
            EXPECT_EQ(back->height, image.height);
            EXPECT_EQ(back->rgba, image.rgba) << "level " << level << ", threads " << threads;
        }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngEncodeTest,
                         ::testing::Values(PngCase{"OnePixel", 1, 1, false}, PngCase{"OddSize", 3, 2, false},
                                           PngCase{"Gradient", 17, 5, false}, PngCase{"Flat", 64, 64, true},
                                           PngCase{"FrameSized", 960, 640, false},
                                           PngCase{"UnevenBands", 1001, 523, false}),
                         [](const ::testing::TestParamInfo<PngCase>& info) {
                             // GoogleTest appends this to the test's name, so each case name must
                             // be unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// Big pictures are deflated in bands on several threads: what a strict reader gets must still be one
// zlib stream whose checksum holds (the image decoder does not check it).
TEST(PngEncodeTest, BandsMakeOneZlibStreamWithItsChecksum) {
    const ImagePixels image = picture(1001, 523, false);
    for (int level : {1, 6, 1}) {
        const std::vector<std::uint8_t> png = encodePng(image, level);
        std::vector<std::uint8_t> idat;
        for (std::size_t at = 8; at + 12 <= png.size();) {
            const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                       (std::size_t{png[at + 2]} << 8) | png[at + 3];
            if (std::equal(png.begin() + at + 4, png.begin() + at + 8, "IDAT"))
                idat.insert(idat.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
            at += 12 + length;
        }
        ASSERT_GE(idat.size(), 2u);
        EXPECT_EQ((idat[0] * 256 + idat[1]) % 31, 0) << "header check bits, level " << level;
        const std::size_t filtered = (std::size_t{1001} * 4 + 1) * 523;
        std::vector<std::uint8_t> raw(filtered + 1);
        uLongf rawSize = raw.size();
        EXPECT_EQ(uncompress(raw.data(), &rawSize, idat.data(), idat.size()), Z_OK) << "level " << level;
        EXPECT_EQ(rawSize, filtered) << "level " << level;
    }
}

// The decoder tells the renderer which pixels can show at all, so clear margins are not drawn.
TEST(PngEncodeTest, DecodingFindsTheVisiblePixels) {
    struct VisibleCase {
        const char* name;
        int alphaInside;   // alpha of the pixels in x 3..6, y 1..4 of a 10 x 8 picture
        int alphaOutside;  // alpha of the rest
        PixelBox expected;
    };
    // The box's right and bottom are exclusive: columns 3 to 6 give left 3 and right 7. Alpha 1
    // already counts as visible, and a clear hole in the middle does not shrink the box. A fully
    // clear picture still reports a box, an empty one.
    for (const VisibleCase& c :
         {VisibleCase{"margins", 200, 0, {3, 1, 7, 5}}, VisibleCase{"opaque", 255, 255, {0, 0, 10, 8}},
          VisibleCase{"faint everywhere", 0, 1, {0, 0, 10, 8}}, VisibleCase{"nothing", 0, 0, {0, 0, 0, 0}}}) {
        ImagePixels image = picture(10, 8, true);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                image.rgba[static_cast<std::size_t>(y * 10 + x) * 4 + 3] = static_cast<std::uint8_t>(
                    x >= 3 && x <= 6 && y >= 1 && y <= 4 ? c.alphaInside : c.alphaOutside);
        const std::vector<std::uint8_t> png = encodePng(image);
        const std::optional<ImagePixels> back = decodeImage(png.data(), png.size());
        ASSERT_TRUE(back && back->visible) << c.name;
        EXPECT_EQ(back->visible->left, c.expected.left) << c.name;
        EXPECT_EQ(back->visible->top, c.expected.top) << c.name;
        EXPECT_EQ(back->visible->right, c.expected.right) << c.name;
        EXPECT_EQ(back->visible->bottom, c.expected.bottom) << c.name;
    }
}

// One picture has 63 bytes where 4 x 4 pixels need 64, the other is left as constructed; both must
// give an empty vector.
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
    // The folder was empty before the write, so a temporary left beside the frame would make this
    // 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
        << "no temporary left";
}

}  // namespace
}  // namespace easel

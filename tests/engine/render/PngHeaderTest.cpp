/*
 * Checks that a PNG's size can be read from its header alone, from bytes in memory and from a
 * file, and that unusable input gives an empty optional.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/PngHeader.h"
#include "tests/engine/base/EngineTestSupport.h"

namespace easel {
namespace {

TEST(PngHeaderTest, ReadsTheSizeFromIhdrAndRefusesAnythingElse) {
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool valid;
        int width, height;
    };
    // The broken headers each change one thing in a good one. Bytes 0 to 7 are the signature, 12
    // to 15 the first chunk's type, 16 to 19 the width and 20 to 23 the height, so cutting at 20
    // keeps the width but loses the height.
    std::vector<unsigned char> badSignature = test::pngHeader(10, 10);
    badSignature[1] = 'X';
    std::vector<unsigned char> wrongChunk = test::pngHeader(10, 10);
    wrongChunk[12] = 'I';
    wrongChunk[13] = 'D';
    wrongChunk[14] = 'A';
    wrongChunk[15] = 'T';
    std::vector<unsigned char> truncated = test::pngHeader(10, 10);
    truncated.resize(20);
    // 70000 does not fit in two bytes, so the upper width bytes must be read too; 0x80000000 is
    // one past the largest size PNG allows, 2^31 - 1.
    const Case cases[] = {
        {"ordinary", test::pngHeader(960, 640), true, 960, 640},
        {"large", test::pngHeader(70000, 3), true, 70000, 3},
        {"zero width", test::pngHeader(0, 5), false, 0, 0},
        {"beyond the PNG limit", test::pngHeader(0x80000000u, 5), false, 0, 0},
        {"bad signature", badSignature, false, 0, 0},
        {"first chunk not IHDR", wrongChunk, false, 0, 0},
        {"truncated", truncated, false, 0, 0},
        {"empty", {}, false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto size = readPngSize(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(size.has_value(), c.valid) << c.name;
        if (size) {
            EXPECT_EQ(size->width, c.width) << c.name;
            EXPECT_EQ(size->height, c.height) << c.name;
        }
    }
}

TEST(PngHeaderTest, ReadsFilesAndSurvivesMissingOnes) {
    test::TempFolder folder;
    test::writeBytes(folder.file("a.png"), test::pngHeader(12, 34));
    // Two bytes, too few even for the signature; missing.png is never created.
    test::writeBytes(folder.file("short.png"), {0x89, 'P'});
    const auto size = readPngSizeFromFile(folder.file("a.png"));
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 12);
    EXPECT_EQ(size->height, 34);
    EXPECT_FALSE(readPngSizeFromFile(folder.file("short.png")).has_value());
    EXPECT_FALSE(readPngSizeFromFile(folder.file("missing.png")).has_value());
}

}  // namespace
}  // namespace easel

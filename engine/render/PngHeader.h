#pragma once
// Image sizes without decoding: the width and height stored in a PNG's IHDR chunk.

#include <cstddef>
#include <optional>
#include <string>

namespace easel {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// nullopt unless the bytes start with the PNG signature and a well-formed IHDR with a non-zero size.
std::optional<ImageSize> readPngSize(const unsigned char* bytes, std::size_t length);
// Reads only the first bytes of the file at that full path.
std::optional<ImageSize> readPngSizeFromFile(const std::string& fullPath);

}  // namespace easel

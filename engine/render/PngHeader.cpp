#include "engine/render/PngHeader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace easel {
namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 4 + 4;  // signature, chunk length, "IHDR", width, height
constexpr std::uint32_t kMaxDimension = 0x7fffffffu;

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

std::optional<ImageSize> readPngSize(const unsigned char* bytes, std::size_t length) {
    if (bytes == nullptr || length < kHeaderBytes) return std::nullopt;
    if (std::memcmp(bytes, kSignature.data(), kSignature.size()) != 0) return std::nullopt;
    if (bigEndian(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t width = bigEndian(bytes + 16);
    const std::uint32_t height = bigEndian(bytes + 20);
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) return std::nullopt;
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<ImageSize> readPngSizeFromFile(const std::string& fullPath) {
    std::ifstream file(fullPath, std::ios::binary);
    if (!file) return std::nullopt;
    std::array<unsigned char, kHeaderBytes> header{};
    file.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    return readPngSize(header.data(), static_cast<std::size_t>(file.gcount()));
}

}  // namespace easel

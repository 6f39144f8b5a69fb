/*
 * Reads a PNG's width and height from its first 24 bytes, without decoding pixels; the file
 * version gathers those bytes and leaves all checking to the memory version.
 */
#include "engine/render/PngHeader.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace easel {
namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 4 + 4;  // signature, chunk length, "IHDR", width, height
// The largest value a 32-bit int holds, so the casts to int in readPngSize() cannot turn negative.
constexpr std::uint32_t kMaxDimension = 0x7fffffffu;

std::uint32_t bigEndian(const unsigned char* p) {
    // Widened before shifting, as a byte of 0x80 or more shifted by 24 would overflow int. The
    // bytes 00 00 03 C0 give 3 * 256 + 192 = 960.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

std::optional<ImageSize> readPngSize(const unsigned char* bytes, std::size_t length) {
    if (bytes == nullptr || length < kHeaderBytes) return std::nullopt;
    if (std::memcmp(bytes, kSignature.data(), kSignature.size()) != 0) return std::nullopt;
    // IHDR must come first in a PNG and always holds 13 bytes of data, starting with width and
    // height.
    if (bigEndian(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t width = bigEndian(bytes + 16);
    const std::uint32_t height = bigEndian(bytes + 20);
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) return std::nullopt;
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<ImageSize> readPngSizeFromFile(const std::string& fullPath) {
    // The 24 bytes alone: a screen reads the header of every picture it shows while it is built, and a
    // buffered stream would read kilobytes of each.
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::array<unsigned char, kHeaderBytes> header{};
    std::size_t got = 0;
    while (got < header.size()) {
        const ssize_t read = ::pread(fd, header.data() + got, header.size() - got, static_cast<off_t>(got));
        if (read < 0 && errno == EINTR) continue;
        // End of file or a real error stops the loop; got then stays below 24 and readPngSize()
        // refuses the header.
        if (read <= 0) break;
        got += static_cast<std::size_t>(read);
    }
    ::close(fd);
    return readPngSize(header.data(), got);
}

}  // namespace easel

#pragma once
// PNG pixels in and out: decoding for textures (safe on any thread) and encoding for frames and screen
// captures. Pixels are RGBA, 8 bits a channel, top row first.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace easel {

// Any image stb_image reads, converted to RGBA; nullopt (no log line: callers name the file) when the
// bytes are not an image.
std::optional<ImagePixels> decodeImage(const std::uint8_t* bytes, std::size_t length);
// Reads the file itself (not through Files), so it may run off the main thread.
std::optional<ImagePixels> decodeImageFile(const std::string& fullPath);

struct PngOptions {
    // zlib's level: 1 is several times faster than the default 6 and, on the game's flat pictures,
    // only a little larger; frame sequences use it.
    int compression = 6;
    // Flushed to the disk before it takes the name, so a crash keeps the old file or the new one
    // whole (photos, captures); frame sequences that are made again at will skip it.
    bool durable = true;
    // Threads that share one picture's rows (0: as many as the picture and the cores allow). Frame
    // sequences already write several pictures side by side and take 1: a thread started per picture
    // only costs them.
    unsigned threads = 0;
};

// Sets what the decoder tells of pixels it made (opaque, visible), for pixels that come from elsewhere.
void describePixels(ImagePixels& image);

// Empty when the pixels are inconsistent (size mismatch, zero size).
std::vector<std::uint8_t> encodePng(const ImagePixels& image, int compression = PngOptions{}.compression,
                                    unsigned threads = 0);
// Writes a temporary file beside `fullPath`, then renames it over, so a reader never sees half a PNG.
// False (logged with the path) when any step fails; the temporary file is removed.
bool writePngAtomically(const std::string& fullPath, const ImagePixels& image,
                        const PngOptions& options = {});

// Turns rows read from GL (bottom row first) into top row first, in place.
void flipRows(ImagePixels& image);

}  // namespace easel

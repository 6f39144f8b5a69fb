#pragma once
// One image known to the engine: its name as asked for, its full path and its size in pixels. Pixels
// are decoded lazily through a decoder the renderer installs, so game logic runs with no decoder and
// no GPU at all. Refcounted: the cache holds one reference, each sprite showing it another.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace easel {

// A rectangle of image pixels, y down; right and bottom are one past the last column and row.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool isEmpty() const { return right <= left || bottom <= top; }
};

struct ImagePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
    bool opaque = false;             // every alpha is 255 (the decoder says): drawn without blending
    // The pixels with any alpha (the decoder says); unset: take the whole picture as seen.
    std::optional<PixelBox> visible;
};

class Texture : public Ref {
  public:
    // Decodes the file at a full path; nullopt on failure.
    using Decoder = std::function<std::optional<ImagePixels>(const std::string& fullPath)>;
    // Runs in the destructor so the renderer can free what it made for this texture.
    using ReleaseHook = std::function<void(Texture&)>;
    // Runs when a texture has been made (size known, pixels not read), so a renderer can start decoding
    // in the background long before the first draw.
    using CreateHook = std::function<void(Texture&)>;

    static Texture* create(std::string name, std::string fullPath, int width, int height);
    bool init(std::string name, std::string fullPath, int width, int height);
    ~Texture() override;

    const std::string& name() const { return name_; }
    const std::string& fullPath() const { return fullPath_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Decoded once on first use; nullptr when no decoder is installed or decoding failed (logged).
    const ImagePixels* pixels();
    // Drops decoded pixels (the GPU copy is the renderer's business).
    void discardPixels() {
        pixels_.reset();
        decodeTried_ = false;
    }

    // An opaque slot for the renderer (a GL texture name).
    std::uintptr_t gpuHandle() const { return gpuHandle_; }
    void setGpuHandle(std::uintptr_t handle) { gpuHandle_ = handle; }

    static void setDecoder(Decoder decoder);
    static void setReleaseHook(ReleaseHook hook);
    static void setCreateHook(CreateHook hook);

    Texture() = default;

  private:
    std::string name_;
    std::string fullPath_;
    int width_ = 0;
    int height_ = 0;
    std::optional<ImagePixels> pixels_;
    bool decodeTried_ = false;
    std::uintptr_t gpuHandle_ = 0;
};

}  // namespace easel

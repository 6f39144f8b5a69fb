#pragma once
// Small pictures share a few big textures. A software rasteriser pays dearly for every switch from one
// texture to another within a frame (a screen of fifty small pictures spent more time switching than
// drawing), and pictures that share a texture are drawn by one call.
//
// A page is a square texture cut into shelves (rows of one height); a picture takes the first place
// along a shelf tall enough, or a new shelf, or a new page. Each picture is surrounded by a copy of its
// own edge texels, so filtering at its border reads what clamping to the edge of a texture of its own
// would. A freed place is taken again by a picture that fits it; a page left empty is deleted.
//
// Main thread only, with the context current; release() before the context goes.

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace easel {

struct ImagePixels;

// A new texture for pictures, bound: linear filtering, clamped at its edges (GLES2 allows pictures of
// any size only so, and without mipmaps).
GLuint makePictureTexture();

// Where a picture went: the page's texture and the picture's texture coordinates on it (u and v of the
// picture's own 0..1 become origin + value * scale).
struct AtlasPlace {
    GLuint texture = 0;
    float uOrigin = 0.0f, vOrigin = 0.0f;
    float uScale = 1.0f, vScale = 1.0f;
    std::uint32_t id = 0;  // for free()
};

class TextureAtlas {
  public:
    // A page's memory is the driver's as soon as it exists, and a page stays while any picture on it
    // does: small pages waste little when screens come and go.
    static constexpr int kPageSide = 512;
    // Larger pictures (backdrops, panels) keep a texture of their own.
    static constexpr int kMaxPictureSide = 160;
    static constexpr int kGutter = 1;

    TextureAtlas() = default;
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    static bool fits(int width, int height) {
        return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
    }
    // Uploads the picture onto a page; nullopt when it does not fit() or the driver refused a page.
    std::optional<AtlasPlace> place(const ImagePixels& pixels);
    void free(std::uint32_t id);
    // Deletes every page.
    void release();
    int pages() const;

  private:
    struct Slot {
        int x = 0, width = 0;  // along the shelf, gutter included
        bool used = false;
    };
    struct Shelf {
        int y = 0, height = 0;  // gutter included
        std::vector<Slot> slots;
        int end = 0;  // first free column after the last slot
    };
    struct Page {
        GLuint texture = 0;
        std::vector<Shelf> shelves;
        int top = 0;  // first free row after the last shelf
        int used = 0;
    };
    struct Where {
        std::size_t page = 0, shelf = 0, slot = 0;
    };

    std::optional<Where> find(int width, int height);
    bool newPage();
    void upload(const Page& page, int x, int y, const ImagePixels& pixels);

    std::vector<Page> pages_;
    // id - 1 indexes this: where each placed picture is, and whether it still is.
    std::vector<std::optional<Where>> places_;
    std::vector<std::uint32_t> freeIds_;
    std::vector<std::uint8_t> padded_;  // reused upload buffer
};

}  // namespace easel

/*
 * Packs small pictures into shared GL textures and gives each one an id and its texture
 * coordinates. place() pads the size by the gutter, asks find() for a slot, calls newPage() and
 * searches again if there is none, then uploads and records the slot under an id that free() later
 * undoes. Bookkeeping is by index: places_ holds page, shelf and slot numbers, so entries still
 * referred to must never shift within their vectors. A Page whose texture is 0 is a vacant entry,
 * kept so that later pages keep their index.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Texture.h"

namespace easel {

// Vacant entries stay in pages_, so its size would count too many.
int TextureAtlas::pages() const {
    return static_cast<int>(std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture != 0; }));
}

// Takes sizes with the gutter included. It may append a slot or a shelf, but leaves the slot
// unused; the caller must mark it used, or the next search can hand out the same one.
std::optional<TextureAtlas::Where> TextureAtlas::find(int width, int height) {
    // First a shelf up to twice as tall as the picture (a taller one would waste most of its row), then
    // a new shelf, then any shelf tall enough: all before a new page, whose memory counts at once.
    const auto alongShelf = [&](std::size_t p, std::size_t s) -> std::optional<Where> {
        Shelf& shelf = pages_[p].shelves[s];
        // A reused slot keeps its full width even for a narrower picture, so the columns after it
        // stay valid.
        for (std::size_t i = 0; i < shelf.slots.size(); ++i)
            if (!shelf.slots[i].used && shelf.slots[i].width >= width) return Where{p, s, i};
        if (shelf.end + width > kPageSide) return std::nullopt;
        shelf.slots.push_back(Slot{shelf.end, width, false});
        shelf.end += width;
        return Where{p, s, shelf.slots.size() - 1};
    };
    // For a padded height of 22, pass 0 accepts shelves 22 to 44 high, pass 1 opens a shelf of
    // exactly 22 where a page has the rows, and pass 2 accepts any shelf of 22 or more.
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            Page& page = pages_[p];
            if (page.texture == 0) continue;
            if (pass == 1) {
                if (page.top + height > kPageSide) continue;
                page.shelves.push_back(Shelf{page.top, height, {Slot{0, width, false}}, width});
                page.top += height;
                return Where{p, page.shelves.size() - 1, 0};
            }
            for (std::size_t s = 0; s < page.shelves.size(); ++s) {
                const int shelfHeight = page.shelves[s].height;
                if (shelfHeight < height || (pass == 0 && shelfHeight > 2 * height)) continue;
                if (const std::optional<Where> where = alongShelf(p, s)) return where;
            }
        }
    }
    return std::nullopt;
}

GLuint makePictureTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

bool TextureAtlas::newPage() {
    GLuint texture = makePictureTexture();
    // Errors left by earlier GL calls are drained first, so the check after glTexImage2D reports
    // only this allocation.
    while (glGetError() != GL_NO_ERROR) {
    }
    // No pixels: the driver keeps only what pictures are written into.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSide, kPageSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        return false;
    }
    Page page;
    page.texture = texture;
    // Filling a vacant entry keeps the vector from growing each time a page is deleted and another
    // made.
    for (Page& gone : pages_)
        if (gone.texture == 0) {
            gone = std::move(page);
            return true;
        }
    pages_.push_back(std::move(page));
    return true;
}

void TextureAtlas::upload(const Page& page, int x, int y, const ImagePixels& pixels) {
    // The picture with a ring of its own edge texels around it.
    const int width = pixels.width + 2 * kGutter;
    const int height = pixels.height + 2 * kGutter;
    padded_.resize(static_cast<std::size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row) {
        // Clamping repeats the first and last rows into the gutter: with a 10-row picture and a
        // gutter of 1, padded rows 0 and 1 both read row 0, and rows 10 and 11 both read row 9.
        const int from = std::clamp(row - kGutter, 0, pixels.height - 1);
        const std::uint8_t* source = pixels.rgba.data() + static_cast<std::size_t>(from) * pixels.width * 4;
        std::uint8_t* target = padded_.data() + static_cast<std::size_t>(row) * width * 4;
        for (int g = 0; g < kGutter; ++g) {
            std::memcpy(target + g * 4, source, 4);
            std::memcpy(target + (width - 1 - g) * 4, source + (pixels.width - 1) * 4, 4);
        }
        std::memcpy(target + kGutter * 4, source, static_cast<std::size_t>(pixels.width) * 4);
    }
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, padded_.data());
}

std::optional<AtlasPlace> TextureAtlas::place(const ImagePixels& pixels) {
    // The byte count is checked because upload() copies whole rows by width and height and would
    // read past a shorter buffer.
    if (!fits(pixels.width, pixels.height) ||
        pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4)
        return std::nullopt;
    const int width = pixels.width + 2 * kGutter;
    const int height = pixels.height + 2 * kGutter;
    std::optional<Where> where = find(width, height);
    if (!where) {
        // One retry is enough: a padded picture is at most 162 on a side, so an empty page of 512
        // has room for it.
        if (!newPage()) return std::nullopt;
        where = find(width, height);
        if (!where) return std::nullopt;
    }
    // These references are taken only after the last find() and newPage(), since both can grow the
    // vectors and move their elements.
    Page& page = pages_[where->page];
    Shelf& shelf = page.shelves[where->shelf];
    Slot& slot = shelf.slots[where->slot];
    slot.used = true;
    ++page.used;
    upload(page, slot.x, shelf.y, pixels);

    std::uint32_t id = 0;
    // Ids start at 1, leaving 0 to mean no place. Freed ids are handed out again, so a holder must
    // forget its id once it has freed it.
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
        places_[id - 1] = *where;
    } else {
        places_.push_back(*where);
        id = static_cast<std::uint32_t>(places_.size());
    }
    constexpr float kSide = static_cast<float>(kPageSide);
    AtlasPlace place;
    place.texture = page.texture;
    // The origin skips the gutter: a 30-pixel-wide picture in the slot at x = 0 gets uOrigin 1/512
    // and uScale 30/512.
    place.uOrigin = static_cast<float>(slot.x + kGutter) / kSide;
    place.vOrigin = static_cast<float>(shelf.y + kGutter) / kSide;
    place.uScale = static_cast<float>(pixels.width) / kSide;
    place.vScale = static_cast<float>(pixels.height) / kSide;
    place.id = id;
    return place;
}

void TextureAtlas::free(std::uint32_t id) {
    // Zero, an id out of range and an id already freed are all ignored, so page.used is not
    // lowered twice for one picture.
    if (id == 0 || id > places_.size() || !places_[id - 1]) return;
    const Where where = *places_[id - 1];
    places_[id - 1].reset();
    freeIds_.push_back(id);
    Page& page = pages_[where.page];
    Shelf& shelf = page.shelves[where.shelf];
    shelf.slots[where.slot].used = false;
    // A shelf left empty takes pictures of any width again; empty shelves at the bottom of the page
    // give their rows back for shelves of any height.
    if (std::none_of(shelf.slots.begin(), shelf.slots.end(), [](const Slot& slot) { return slot.used; })) {
        shelf.slots.clear();
        shelf.end = 0;
        // Only trailing shelves are removed, as erasing one in the middle would shift the indices
        // held in places_. With shelves at y 0, 22 and 54, emptying the one at 22 leaves it in
        // place; when the one at 54 empties too, both go and top returns to 22.
        while (!page.shelves.empty() && page.shelves.back().slots.empty()) {
            page.top = page.shelves.back().y;
            page.shelves.pop_back();
        }
    }
    if (--page.used > 0) return;
    // Nothing left on it: its memory goes back, and its place in pages_ is taken by the next page.
    glDeleteTextures(1, &page.texture);
    page = Page{};
}

// Every id and AtlasPlace handed out before this is void, and numbering starts again at 1.
void TextureAtlas::release() {
    for (Page& page : pages_)
        if (page.texture != 0) glDeleteTextures(1, &page.texture);
    pages_.clear();
    places_.clear();
    freeIds_.clear();
    padded_.clear();
    padded_.shrink_to_fit();
}

}  // namespace easel

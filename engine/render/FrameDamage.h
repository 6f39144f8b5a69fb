#pragma once
// Which parts of a frame changed since the frame drawn last into the same framebuffer. The renderer
// gives it one mark per node it draws (its picture, blend, corners and tint, and the pixels it can
// touch); a mark that differs from the one at the same place in the last frame's list damages both
// its old and its new pixels. A software rasteriser pays for every pixel of every frame, and on most
// screens only a few pictures move: redrawing the damaged rectangles, each cleared first, gives the
// same pixels as drawing the whole frame.
//
// The whole frame is redrawn when the framebuffer's content is unknown (another target, a new one, or
// none named), when anything that shapes every pixel changed (the frame's size, fade, overlay, scene),
// when the list grew or shrank, or when the damage covers most of the frame anyway.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/QuadBatch.h"

namespace easel {

// Pixels [left, right) x [bottom, top), from the frame's bottom-left corner, as glScissor takes them.
struct PixelRect {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool isEmpty() const { return left >= right || bottom >= top; }
    long long area() const { return isEmpty() ? 0 : static_cast<long long>(right - left) * (top - bottom); }
    bool meets(const PixelRect& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    PixelRect unite(const PixelRect& other) const;
    bool operator==(const PixelRect& other) const = default;
};

struct DrawMark {
    std::uint64_t picture = 0;  // which pixels the quad samples (an upload's serial); 0 for none
    BlendMode blend;
    QuadVertex corners[4];
    PixelRect pixels;            // every pixel the node can touch
    bool changesEveryFrame = false;  // particles: compared by nothing, always redrawn
};

class FrameDamage {
  public:
    // Rectangles redrawn at most: more are merged, the pair that grows least first. Each costs the
    // pictures under it a texture switch more, which a software rasteriser pays more for than pixels.
    static constexpr std::size_t kMaxRects = 2;
    // Damage over this share of the frame redraws the whole of it.
    static constexpr double kWholeShare = 0.6;

    // `surface` names the bound framebuffer's content: 0 when it is not kept between frames (a
    // window's back buffer); `sameSettings` false when anything that shapes every pixel changed.
    void begin(std::uint64_t surface, bool sameSettings, int widthPixels, int heightPixels);
    void add(const DrawMark& mark);
    // After the last mark. True: draw the whole frame. False: redraw rects() only (none: nothing
    // changed, the framebuffer already holds this frame).
    bool finish();
    const std::vector<PixelRect>& rects() const { return rects_; }
    // The framebuffer no longer holds the last frame (it was drawn over, or drawing failed).
    void forget() { surface_ = 0; }

  private:
    void damage(const PixelRect& rect);
    void merge();

    std::uint64_t surface_ = 0;  // what the last frame was drawn into
    bool whole_ = true;
    int width_ = 0;
    int height_ = 0;
    std::size_t next_ = 0;  // index into last_ of the mark the next add compares with
    std::vector<DrawMark> last_;
    std::vector<DrawMark> current_;
    std::vector<PixelRect> rects_;
};

}  // namespace easel

/*
 * Compares this frame's marks with the previous frame's, position by position, and collects the
 * rectangles to redraw. Calls must run begin(), add() for each mark in drawing order, then
 * finish(), which makes this list the next frame's baseline. Once whole_ turns true it stays so
 * until the next begin(), while rects_ is kept clipped to the frame and free of overlaps.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace easel {
namespace {

bool sameDrawing(const DrawMark& a, const DrawMark& b) {
    return !a.changesEveryFrame && !b.changesEveryFrame && a.picture == b.picture && a.blend == b.blend &&
           a.pixels == b.pixels && std::equal(std::begin(a.corners), std::end(a.corners), std::begin(b.corners));
}

}  // namespace

PixelRect PixelRect::unite(const PixelRect& other) const {
    // Uniting with a default rectangle's zeros would otherwise stretch the result to the origin.
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
            std::max(top, other.top)};
}

void FrameDamage::begin(std::uint64_t surface, bool sameSettings, int widthPixels, int heightPixels) {
    // Zero needs its own test, since surface_ is also 0 at the start and after forget().
    whole_ = surface == 0 || surface != surface_ || !sameSettings || widthPixels != width_ ||
             heightPixels != height_;
    surface_ = surface;
    width_ = widthPixels;
    height_ = heightPixels;
    next_ = 0;
    current_.clear();
    rects_.clear();
}

void FrameDamage::add(const DrawMark& mark) {
    // Recorded even when the whole frame is redrawn, because the next frame compares against this
    // list.
    current_.push_back(mark);
    if (whole_) return;
    if (next_ >= last_.size()) {
        whole_ = true;  // the list grew: what moved where is not worth working out
        return;
    }
    const DrawMark& before = last_[next_++];
    if (sameDrawing(before, mark)) return;
    damage(before.pixels);
    damage(mark.pixels);
}

bool FrameDamage::finish() {
    if (!whole_ && next_ != last_.size()) whole_ = true;  // the list shrank
    last_.swap(current_);
    if (whole_) {
        rects_.clear();
        return true;
    }
    merge();
    // With no overlaps, no pixel counts twice; at 960 x 640 the limit is 368640 pixels.
    long long damaged = 0;
    for (const PixelRect& rect : rects_) damaged += rect.area();
    if (static_cast<double>(damaged) > kWholeShare * static_cast<double>(width_) * height_) {
        rects_.clear();
        whole_ = true;
    }
    return whole_;
}

void FrameDamage::damage(const PixelRect& rect) {
    const PixelRect inside{std::max(rect.left, 0), std::max(rect.bottom, 0), std::min(rect.right, width_),
                           std::min(rect.top, height_)};
    if (inside.isEmpty()) return;
    // Overlapping damage is one rectangle: drawing the same pixels twice would only cost.
    PixelRect grown = inside;
    // The grown rectangle may now meet one already passed over, so each merge restarts the scan.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            if (!it->meets(grown)) continue;
            grown = grown.unite(*it);
            rects_.erase(it);
            merged = true;
            break;
        }
    }
    rects_.push_back(grown);
}

void FrameDamage::merge() {
    while (rects_.size() > kMaxRects) {
        std::size_t bestA = 0;
        std::size_t bestB = 1;
        long long bestGrowth = std::numeric_limits<long long>::max();
        for (std::size_t a = 0; a < rects_.size(); ++a)
            for (std::size_t b = a + 1; b < rects_.size(); ++b) {
                // For 10 x 10 squares in one row at left 0, 20 and 100, the first two grow by 100,
                // the other pairs by 900 and 700.
                const long long growth =
                    rects_[a].unite(rects_[b]).area() - rects_[a].area() - rects_[b].area();
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        const PixelRect united = rects_[bestA].unite(rects_[bestB]);
        // bestB is the larger index, so erasing it first keeps bestA valid.
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestA));
        // The union may now meet another: damage() folds those in.
        damage(united);
    }
}

}  // namespace easel

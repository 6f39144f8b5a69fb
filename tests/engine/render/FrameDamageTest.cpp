// What a frame redraws: the pixels of marks that changed since the last frame into the same buffer,
// or the whole frame when the buffer, the frame's look or the list itself changed.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/FrameDamage.h"

namespace easel {
namespace {

// Drives FrameDamage through successive frames and checks two results: whether the frame must be
// drawn whole and, if not, which rectangles to redraw. Frames are compared with the one before, so
// a test carries one FrameDamage through all its draws, and the first draw only sets the state
// that later ones are judged against. Rectangles are checked by the pixels they cover and by count
// or total area, never by exact shape, which leaves merging free to change.
constexpr int kWidth = 960;
constexpr int kHeight = 640;

DrawMark mark(std::uint64_t picture, PixelRect pixels) {
    DrawMark m;
    m.picture = picture;
    m.pixels = pixels;
    const float left = static_cast<float>(pixels.left);
    const float bottom = static_cast<float>(pixels.bottom);
    const float right = static_cast<float>(pixels.right);
    const float top = static_cast<float>(pixels.top);
    // Corners go bottom-left, bottom-right, top-left, top-right. The last number runs from 1 at
    // the bottom to 0 at the top, against the direction of y.
    m.corners[0] = {left, bottom, 0, 1};
    m.corners[1] = {right, bottom, 1, 1};
    m.corners[2] = {left, top, 0, 0};
    m.corners[3] = {right, top, 1, 0};
    return m;
}

// A backdrop and three pictures, as the frame before drew them.
std::vector<DrawMark> screen() {
    return {mark(1, {0, 0, kWidth, kHeight}), mark(2, {10, 10, 60, 60}), mark(3, {400, 300, 450, 350}),
            mark(4, {800, 500, 900, 600})};
}

struct Frame {
    // Not zero, since zero means a buffer whose content is not kept.
    std::uint64_t surface = 7;
    bool sameSettings = true;
    std::vector<DrawMark> marks = screen();
};

// True means the whole frame is redrawn; the tests read rects() only after false.
bool draw(FrameDamage& damage, const Frame& frame) {
    damage.begin(frame.surface, frame.sameSettings, kWidth, kHeight);
    for (const DrawMark& m : frame.marks) damage.add(m);
    return damage.finish();
}

// Rectangles are half-open, so {10, 10, 60, 60} is 50 x 50 pixels. Several rectangles may share
// the area between them, as each pixel needs just one that holds it.
bool covers(const std::vector<PixelRect>& rects, const PixelRect& area) {
    for (int y = area.bottom; y < area.top; ++y)
        for (int x = area.left; x < area.right; ++x) {
            bool inside = false;
            for (const PixelRect& r : rects) inside = inside || (x >= r.left && x < r.right && y >= r.bottom && y < r.top);
            if (!inside) return false;
        }
    return true;
}

struct DamageCase {
    // Also the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::function<void(Frame&)> change;
    bool whole;
    std::vector<PixelRect> mustCover;  // when not whole
};

// Each change is made to a fresh default frame. The last case damages 900 x 600 = 540000 of the
// frame's 614400 pixels, about 88%.
const DamageCase kCases[] = {
    {"NothingChangedRedrawsNothing", [](Frame&) {}, false, {}},
    {"AMovedPictureDamagesWhereItWasAndWhereItIs",
     [](Frame& f) { f.marks[2] = mark(3, {420, 310, 470, 360}); }, false,
     {{400, 300, 450, 350}, {420, 310, 470, 360}}},
    {"ATintOnlyChangesItsOwnPixels", [](Frame& f) { f.marks[1].corners[0].r = 10; }, false, {{10, 10, 60, 60}}},
    {"AnotherPictureInTheSamePlace", [](Frame& f) { f.marks[3].picture = 9; }, false, {{800, 500, 900, 600}}},
    {"ABlendChange", [](Frame& f) { f.marks[1].blend = BlendMode::replace(); }, false, {{10, 10, 60, 60}}},
    {"APictureMoreIsAWholeFrame", [](Frame& f) { f.marks.push_back(mark(5, {0, 0, 5, 5})); }, true, {}},
    {"APictureLessIsAWholeFrame", [](Frame& f) { f.marks.pop_back(); }, true, {}},
    {"AnotherBufferIsAWholeFrame", [](Frame& f) { f.surface = 8; }, true, {}},
    {"ABufferNotKeptIsAWholeFrame", [](Frame& f) { f.surface = 0; }, true, {}},
    {"AnotherLookIsAWholeFrame", [](Frame& f) { f.sameSettings = false; }, true, {}},
    {"DamageOverMostOfTheFrameIsAWholeFrame",
     [](Frame& f) { f.marks[2] = mark(3, {0, 0, 900, 600}); }, true, {}},
};

class FrameDamageCases : public ::testing::TestWithParam<DamageCase> {};

TEST_P(FrameDamageCases, RedrawsWhatChanged) {
    const DamageCase& c = GetParam();
    FrameDamage damage;
    EXPECT_TRUE(draw(damage, Frame{})) << "the first frame into a buffer is drawn whole";
    Frame next;
    c.change(next);
    const bool whole = draw(damage, next);
    EXPECT_EQ(whole, c.whole);
    if (whole) return;
    EXPECT_LE(damage.rects().size(), FrameDamage::kMaxRects);
    for (const PixelRect& area : c.mustCover) {
        EXPECT_TRUE(covers(damage.rects(), area));
    }
    // An empty list here demands no damage at all, which the coverage loop alone would not notice.
    if (c.mustCover.empty()) {
        EXPECT_TRUE(damage.rects().empty());
    }
    // Pictures that did not change are not redrawn for their own sake.
    long long damaged = 0;
    for (const PixelRect& r : damage.rects()) damaged += r.area();
    long long needed = 0;
    for (const PixelRect& area : c.mustCover) needed += area.area();
    // Overlaps count twice on both sides. For the moved picture the limit is 2500 + 2500 = 5000,
    // so one rectangle around both places, 70 x 60 = 4200, still passes.
    EXPECT_LE(damaged, needed);
}

INSTANTIATE_TEST_SUITE_P(Changes, FrameDamageCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FrameDamage, ManyScatteredChangesMergeIntoFewRectanglesThatCoverThemAll) {
    Frame before;
    // Twelve 20 x 20 marks in three rows, the last ending at x = 790, so all lie inside the frame.
    for (int i = 0; i < 12; ++i) before.marks.push_back(mark(10 + i, {i * 70, (i % 3) * 150, i * 70 + 20, (i % 3) * 150 + 20}));
    FrameDamage damage;
    draw(damage, before);
    Frame after = before;
    // Starts at 4 to leave the marks of screen() unchanged; only the picture differs, so old and
    // new places are the same.
    for (std::size_t i = 4; i < after.marks.size(); ++i) after.marks[i].picture += 100;
    ASSERT_FALSE(draw(damage, after));
    EXPECT_LE(damage.rects().size(), FrameDamage::kMaxRects);
    for (std::size_t i = 4; i < after.marks.size(); ++i) {
        EXPECT_TRUE(covers(damage.rects(), after.marks[i].pixels));
    }
}

TEST(FrameDamage, ParticlesAreRedrawnEveryFrameEvenWhenAlike) {
    Frame frame;
    DrawMark sparks = mark(0, {100, 100, 140, 140});
    // The same frame is drawn twice below, so this flag is the only cause of damage.
    sparks.changesEveryFrame = true;
    frame.marks.push_back(sparks);
    FrameDamage damage;
    draw(damage, frame);
    ASSERT_FALSE(draw(damage, frame));
    EXPECT_TRUE(covers(damage.rects(), sparks.pixels));
}

TEST(FrameDamage, DamageOffTheFrameIsDropped) {
    Frame before;
    before.marks.push_back(mark(5, {-200, 100, -100, 200}));
    FrameDamage damage;
    draw(damage, before);
    Frame after = before;
    // Both the old and the new place end left of x = 0, so neither leaves a pixel to redraw.
    after.marks.back() = mark(5, {-300, 100, -150, 200});
    EXPECT_FALSE(draw(damage, after));
    EXPECT_TRUE(damage.rects().empty());
}

TEST(FrameDamage, ABufferDrawnOverIsDrawnWholeNextTime) {
    FrameDamage damage;
    draw(damage, Frame{});
    // Drops what is known of the buffer; the whole draw that follows records it again, so the one
    // after finds nothing changed.
    damage.forget();
    EXPECT_TRUE(draw(damage, Frame{}));
    EXPECT_FALSE(draw(damage, Frame{}));
}

}  // namespace
}  // namespace easel

// Putting an item on: for every category, both copies' pictures, the sounds in order, the reaction and
// the single "Breathing" after it; and what a missing picture, a banner and the lock windows do.

#include <optional>

#include "activities/dressup/DressUpTables.h"
#include "engine/timeline/Timeline.h"
#include "tests/game/dressup/DressUpFixture.h"

namespace dressup_test {
namespace {

// Taps wardrobe thumbnails and follows the item from the tap, through its flight, to the landing,
// where both copies of the pupil change clothes. A table with one row per category feeds the
// parameterised test, and the tests after it drive special cases by hand. They share a fixed
// order: choose a pupil, open a category, turn to the page, tap, then advance the driver's clock
// past the flight. Results are read back as picture names, the log of played sounds and the name
// of the current animation.
struct PutOnCase {
    int category;
    int item;
    // Empty for the categories whose item is one picture, such as 3 and 7.
    std::vector<std::pair<dressup::Part, std::string>> extras;  // part, file in the item's folder
    const char* praise;
    const char* reaction;  // nullptr: none
    // Seconds from the landing to "Breathing". Rows without a reaction hold 0.0, which is not read
    // because the test returns first.
    double delay;
};

std::string folder(int c) { return "dressUp/item_" + std::to_string(c) + "/"; }

// File names are compared as exact strings, so "Shose-(2).png" in category 6 and "shose-(2).png"
// in category 2 are different names. The row for category 4, item 0 expects the left sleeve to
// show "dressUp/item_4/0/1-(5).png".
const PutOnCase kCases[] = {
    {0,
     5,
     {{dressup::kLeftSleeve, "shirt-(1).png"},
      {dressup::kRightSleeve, "shirt-(1).png"},
      {dressup::kLeftLeg, "pent-(1).png"},
      {dressup::kRightLeg, "pent-(2).png"}},
     "sounds/amazing.mp3",
     "MainAni",
     4.0},
    {1, 1, {{dressup::kBagExtra, "bag-(2).png"}}, "sounds/nice.mp3", "MainAni1", 3.33},
    {2, 2, {{dressup::kRightShoe, "shose-(2).png"}}, "sounds/weldone.mp3", "MainAni", 4.0},
    {3, 4, {}, "sounds/verygood.mp3", "MainAni", 4.0},
    {4,
     0,
     {{dressup::kLeftSleeve, "1-(5).png"},
      {dressup::kRightSleeve, "1-(6).png"},
      {dressup::kLeftLeg, "1-(2).png"},
      {dressup::kRightLeg, "1-(3).png"},
      {dressup::kSkirt, "1-(1).png"}},
     "sounds/verygood.mp3",
     "MainAni0",
     4.0},
    {5, 3, {{dressup::kBagExtra, "bag-(2).png"}}, "sounds/verygood.mp3", "MainAni0", 4.0},
    {6, 4, {{dressup::kRightShoe, "Shose-(2).png"}}, "sounds/verygood.mp3", "MainAni1", 3.33},
    {7, 5, {}, "sounds/verygood.mp3", "MainAni2", 3.33},
    {8,
     1,
     {{dressup::kLeftSleeve, "Untitled-2_0001_Layer-316.png"},
      {dressup::kRightSleeve, "Untitled-2_0002_Layer-256.png"},
      {dressup::kLeftLeg, "Untitled-2_0003_Layer-359.png"},
      {dressup::kRightLeg, "Untitled-2_0004_Layer-358.png"}},
     "sounds/verygood.mp3",
     "MainAni",
     4.67},
    {9, 2, {{dressup::kBagExtra, "Untitled-2_0001_Layer-343.png"}}, "sounds/verygood.mp3", nullptr, 0.0},
    {10, 3, {{dressup::kRightShoe, "shose-(2).png"}}, "sounds/verygood.mp3", "MainAni", 4.67},
    {11, 0, {}, "sounds/verygood.mp3", nullptr, 0.0},
    {12,
     4,
     {{dressup::kLeftSleeve, "1-(2).png"},
      {dressup::kRightSleeve, "1-(3).png"},
      {dressup::kLeftLeg, "pent-(1).png"},
      {dressup::kRightLeg, "pent-(2).png"}},
     "sounds/verygood.mp3",
     "MainAni1",
     4.67},
    {13, 5, {{dressup::kBagExtra, "Untitled-2_0001_Layer-344.png"}}, "sounds/verygood.mp3", "MainAni0", 3.33},
    {14, 1, {{dressup::kRightShoe, "shose-(2).png"}}, "sounds/verygood.mp3", "MainAni1", 4.67},
    {15, 2, {}, "sounds/verygood.mp3", nullptr, 0.0},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PutOnCase; without it a failure would print the row as raw bytes.
void PrintTo(const PutOnCase& row, std::ostream* out) { *out << "category " << row.category; }

// The fixture already is a testing::Test, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PutOnEveryCategory : public DressUpFixture, public ::testing::WithParamInterface<PutOnCase> {};

TEST_P(PutOnEveryCategory, BothCopiesChangeThePraisePlaysAndThePupilReactsThenBreathesOnce) {
    const PutOnCase& row = GetParam();
    const int pupil = dressup::pupilOf(row.category);
    // The cast holds only while the main parts in Part are numbered in the same order as the
    // kinds.
    const auto kind = static_cast<dressup::Part>(dressup::kindOf(row.category));
    const std::string n = std::to_string(row.item);
    // Glasses lie directly in the category folder, other items have a folder of their own: item 4
    // of category 3 is "dressUp/item_3/4.png", item 5 of category 0 is "dressUp/item_0/5/0.png".
    const std::string main = dressup::isGlasses(row.category) ? folder(row.category) + n + ".png"
                                                              : folder(row.category) + n + "/0.png";

    chooseAndWait(pupil);
    openCategory(row.category);
    turnTo(row.item / kSlotCount);
    // Taken after the menu taps, so that their sounds stay out of the three counted below.
    const std::size_t before = driver_.sounds().size();
    tapThumbnail(row.category, row.item);
    EXPECT_EQ(scene_->getPickedItemFile(), main);
    ASSERT_NE(scene_->getFlyingCopy(), nullptr);
    EXPECT_EQ(scene_->getFlyingCopy()->imageName(), main);
    EXPECT_FALSE(node("grid")->isVisible());
    driver_.advance(kFlight + kSlack);

    EXPECT_EQ(part(kKid, pupil, kind), main);
    EXPECT_EQ(part(kDressing, pupil, kind), main);
    EXPECT_TRUE(scene_->getPart(kKid, pupil, kind)->isVisible());
    for (const auto& [which, file] : row.extras) {
        EXPECT_EQ(part(kKid, pupil, which), folder(row.category) + n + "/" + file) << which;
        EXPECT_EQ(part(kDressing, pupil, which), folder(row.category) + n + "/" + file) << which;
    }
    const std::vector<std::string> played = effectsSince(before);
    ASSERT_EQ(played.size(), 3u);
    // rfind from position 0 is a starts-with test: the folder of the first sound is fixed here,
    // its file name is left open.
    EXPECT_EQ(played[0].rfind("sounds/dressup/", 0), 0u) << played[0];
    EXPECT_EQ(played[1], "applyItem.mp3");
    EXPECT_EQ(played[2], row.praise);
    EXPECT_EQ(scene_->getFlyingCopy(), nullptr);

    easel::Timeline* dressing = scene_->getDressingTimeline(pupil);
    if (row.reaction == nullptr) {
        EXPECT_EQ(dressing->getCurrentAnimationName(), "Breathing");
        EXPECT_TRUE(dressing->isPlaying());
        return;
    }
    EXPECT_EQ(dressing->getCurrentAnimationName(), row.reaction);
    // The clock stands about kSlack after the landing, so this stops about kSlack before the
    // breathing is due, and the next advance ends about two kSlack after it. Together they pin the
    // change to the row's delay from both sides.
    driver_.advance(row.delay - 2 * kSlack);
    EXPECT_EQ(dressing->getCurrentAnimationName(), row.reaction);
    driver_.advance(3 * kSlack);
    EXPECT_EQ(dressing->getCurrentAnimationName(), "Breathing");
    // Once, not looped: it stops at its last frame.
    driver_.advance(2.5);
    EXPECT_FALSE(dressing->isPlaying());
}

// Test names must be unique, so a second row for the same category would need another suffix.
INSTANTIATE_TEST_SUITE_P(DressUp, PutOnEveryCategory, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "Category" + std::to_string(info.param.category); });

using PutOn = DressUpFixture;

TEST_F(PutOn, ANewItemOfTheSameKindReplacesTheOldAndOtherPupilsKeepTheirClothes) {
    chooseAndWait(0);
    putOn(0, 1);
    chooseAndWait(1);
    putOn(4, 2);
    // The same pupil and kind again, so item 3 must replace both the main picture and the extras
    // of item 2.
    putOn(4, 3);
    EXPECT_EQ(part(kKid, 1, dressup::kDress), "dressUp/item_4/3/0.png");
    EXPECT_EQ(part(kDressing, 1, dressup::kSkirt), "dressUp/item_4/3/1-(1).png");
    EXPECT_EQ(part(kKid, 0, dressup::kDress), "dressUp/item_0/1/0.png");
    EXPECT_EQ(part(kDressing, 0, dressup::kLeftLeg), "dressUp/item_0/1/pent-(1).png");
}

// A second item lands while the first pick's reaction still runs: its reaction plays to its end, the
// first pick's "Breathing" no longer cuts it short, and the breathing that follows starts from the rest
// pose instead of keeping a waving arm raised.
TEST_F(PutOn, ANewReactionCancelsTheBreathingOfTheOneBeforeAndBreathingStartsAtRest) {
    chooseAndWait(0);
    easel::Timeline* dressing = scene_->getDressingTimeline(0);
    const easel::Node* arm = node("dressChar1/MainBone/BodyBone/RightArmBone1");
    // Read before a reaction has moved the arm; the breathing is compared with this angle at the
    // end.
    const float rest = arm->getRotation();
    // Also true before a pick, so it can stand for the landing only once a tap has created the
    // flying copy.
    const auto landed = [&] { return scene_->getFlyingCopy() == nullptr; };
    openCategory(1);  // "MainAni1", "Breathing" due 3.33 s after the landing
    tapThumbnail(1, 0);
    const std::optional<double> first = driver_.advanceUntil(landed, 1.0);
    ASSERT_TRUE(first.has_value());
    // Touches stay locked for a while after a landing; without this wait the second pick would be
    // refused.
    driver_.advance(kUnlock + kSlack);
    openCategory(0);  // "MainAni" waves the right arm high, "Breathing" 4 s after its landing
    tapThumbnail(0, 0);
    const std::optional<double> second = driver_.advanceUntil(landed, 1.0);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(dressing->getCurrentAnimationName(), "MainAni");

    // The first pick's breathing was due here, mid-wave.
    driver_.advance(*first + 3.33 + kSlack - driver_.time());
    EXPECT_EQ(dressing->getCurrentAnimationName(), "MainAni") << "cut short by the first pick's breathing";
    driver_.advance(*second + 4.0 - kSlack - driver_.time());
    EXPECT_EQ(dressing->getCurrentAnimationName(), "MainAni");
    driver_.advance(2 * kSlack);
    EXPECT_EQ(dressing->getCurrentAnimationName(), "Breathing");
    // Once, not looped, and the arm hangs at rest all through it.
    while (dressing->isPlaying()) {
        // Ends the loop with a failure if the breathing were looped and isPlaying never turned
        // false.
        ASSERT_LT(driver_.time(), *second + 8.0);
        EXPECT_NEAR(arm->getRotation(), rest, 0.5f) << "at " << driver_.time() - *second;
        driver_.step();
    }
}

TEST_F(PutOn, AGridLeftOpenFromAnotherPupilDressesThatPupil) {
    chooseAndWait(0);
    openCategory(1);
    chooseAndWait(2);
    EXPECT_TRUE(node("grid")->isVisible());
    EXPECT_EQ(scene_->getCurrentCategory(), 1);
    tapThumbnail(1, 0);
    driver_.advance(kFlight + kSlack);
    // The open category decides who is dressed, not the pupil chosen last: pupil 0 gets the bag
    // although its dressing copy is hidden.
    EXPECT_EQ(part(kKid, 0, dressup::kBag), "dressUp/item_1/0/0.png");
    EXPECT_EQ(part(kDressing, 0, dressup::kBagExtra), "dressUp/item_1/0/bag-(2).png");
    EXPECT_FALSE(node("dressChar1")->isVisible());
}

TEST_F(PutOn, AMissingPictureKeepsTheClothesIsLoggedAndUnlocks) {
    chooseAndWait(0);
    const std::string dress = part(kKid, 0, dressup::kDress);
    const std::string sleeve = part(kDressing, 0, dressup::kLeftSleeve);
    easel::Sprite* thumbnail = scene_->getThumbnail(0, 0, 0);
    // Called directly with a path to a missing picture, while the thumbnail and the target part
    // are real ones.
    scene_->updateTexture(0, "dressUp/item_0/9/0.png", thumbnail, scene_->getPart(kKid, 0, dressup::kDress),
                          9);
    // The lock is set at the pick, before the missing picture matters, so the failing path has to
    // release it as well.
    EXPECT_FALSE(touchesWork());
    driver_.advance(kFlight + kSlack);
    EXPECT_EQ(part(kKid, 0, dressup::kDress), dress);
    EXPECT_EQ(part(kDressing, 0, dressup::kDress), dress);
    EXPECT_EQ(part(kDressing, 0, dressup::kLeftSleeve), sleeve);
    EXPECT_EQ(effects("sounds/amazing.mp3"), 0);
    EXPECT_TRUE(driver_.logged("item picture dressUp/item_0/9/0.png is missing"));
    driver_.advance(kUnlock + kSlack);
    EXPECT_TRUE(touchesWork());
}

// Under a banner the layer is squashed: the item must still land on its part, not beside it.
class PutOnUnderABanner : public DressUpFixture {
  protected:
    PutOnUnderABanner() : DressUpFixture(bannerOptions()) {}
    // Static because it runs as an argument to the base constructor, before the fixture exists.
    static game_test::DriverOptions bannerOptions() {
        easel::Settings::instance();
        return dressUpOptions({1280.0f, 720.0f});
    }
    // The settings are stored before the scene starts, so that it is laid out with the banner.
    void SetUp() override {
        easel::Settings& settings = easel::Settings::instance();
        settings.setBoolForKey("scaleY", true);
        settings.setBoolForKey("bannerAllowed", true);
        settings.setIntegerForKey("adData", 100);
        startDressUp();
    }
};

TEST_F(PutOnUnderABanner, TheFlightEndsOnTheTargetPart) {
    // Without a real squash the comparison below would prove nothing about the banner.
    ASSERT_LT(scene_->getScaleY(), 1.0f);
    chooseAndWait(0);
    openCategory(3);
    tapThumbnail(3, 0);
    // One frame before the landing, because the flying copy is gone afterwards; the tolerance of 4
    // covers the distance still to fly.
    driver_.advance(kFlight - kFrame);
    ASSERT_NE(scene_->getFlyingCopy(), nullptr);
    const easel::Vec2 flying = centre(scene_->getFlyingCopy());
    easel::Sprite* target = scene_->getPart(kKid, 0, dressup::kGlasses);
    // A position is relative to the parent, so the parent converts it, which brings in the
    // squashed scale.
    const easel::Vec2 aim = target->getParent()->convertToWorldSpace(target->getPosition());
    EXPECT_NEAR(flying.x, aim.x, 4.0f);
    EXPECT_NEAR(flying.y, aim.y, 4.0f);
}

}  // namespace
}  // namespace dressup_test

// The last three stages: items onto their outlines, new pictures for the furniture, bags onto their hooks.

#include <cstdlib>

#include "tests/game/cleaning/CleaningFixture.h"

namespace cleaning_test {
namespace {

// Plays the tidying, decorating and bag stages by touch and checks pictures, visibility, sounds
// and the current animation after each move. Each stage has a fixture whose SetUp plays all
// earlier stages in order, so a test begins when its own stage takes touches. Most steps between
// stages are delayed, so the tests advance the clock by the stage's delays plus a little slack
// before they look. Counts of stars and sounds are taken as differences where earlier stages have
// already added to them.
constexpr const char* kClick = "sounds/selection.mp3";
constexpr const char* kStar = "sounds/star-particles-2.mp3";

// Categories and choices count from 0 but folders and files from 1: c = 0, g = 2 gives
// Appleditem1/Small/3.png.
std::string smallPicture(int c, int g) {
    return "DressUpOfClassRoom/Appleditem" + std::to_string(c + 1) + "/Small/" + std::to_string(g + 1) +
           ".png";
}
std::string largePicture(int c, int g) {
    return "DressUpOfClassRoom/Appleditem" + std::to_string(c + 1) + "/" + std::to_string(g + 1) + ".png";
}

// The furniture each category button repaints.
const std::vector<std::vector<std::string>> kFurniture = {
    {"Dressupitem0"},
    {"table2", "Dressupitem1"},
    {"chair1", "chair2", "chair3", "chair4"},
};

class RoomStages : public CleaningFixture {
  protected:
    // Adds up the three sounds so a test can count choices without depending on which of them
    // played.
    int decorationSounds() const {
        return effects("sounds/cleaning/0.mp3") + effects("sounds/cleaning/1.mp3") +
               effects("sounds/cleaning/2.mp3");
    }
    // Keeps the order of kFurniture, one entry per piece, so two snapshots can be compared as
    // whole vectors.
    std::vector<std::string> furnitureImages() {
        std::vector<std::string> images;
        for (const auto& group : kFurniture)
            for (const std::string& name : group) images.push_back(image("cleaningRoot/" + name));
        return images;
    }
};

// ---- tidying up -----------------------------------------------------------------------------------

class TidyStage : public RoomStages {
  protected:
    void SetUp() override {
        RoomStages::SetUp();
        playUpToTidying();
    }
};

// A toy carried across the room passes in front of everything it crosses, the flower pot among the
// other toys too, and takes its place among them again when it goes home.
TEST_F(TidyStage, AHeldItemIsDrawnAboveTheOtherItemsUntilItGoesHome) {
    // Read before the touch, because picking the item up raises it.
    const int restZ = node(item(0))->getLocalZOrder();
    host().touchDown(centre(item(0)));
    host().touchMove(centre(item(9)));
    for (int k = 1; k < GamePlaySceneCleaning::kItemCount; ++k)
        EXPECT_GT(node(item(0))->getLocalZOrder(), node(item(k))->getLocalZOrder()) << "item" << k;
    lift();
    EXPECT_EQ(node(item(0))->getLocalZOrder(), restZ);
}

TEST_F(TidyStage, ItemIsPlacedTheMomentItMeetsItsOutline) {
    host().touchDown(centre(item(3)));
    EXPECT_TRUE(node(outline(3))->isVisible());
    // The finger stays down through the checks below, so it is the move that places the item and
    // not the release.
    host().touchMove(centre(outline(3)));

    EXPECT_FALSE(node(item(3))->isVisible());
    EXPECT_EQ(opacity(item(3)), 0);
    EXPECT_FALSE(node(outline(3))->isVisible());
    EXPECT_TRUE(node("cleaningRoot/applyitem3")->isVisible());
    EXPECT_EQ(effects("sounds/item-on-place.mp3"), 1);
    // The late release must neither send the placed item home nor hide its picture.
    lift();
    EXPECT_TRUE(node("cleaningRoot/applyitem3")->isVisible());
}

TEST_F(TidyStage, ItemReleasedElsewhereGoesBackHidesItsOutlineAndWobblesAgainASecondLater) {
    const easel::Vec2 home = node(item(5))->getPosition();
    host().touchDown(centre(item(5)));
    // Another item's outline does not take it.
    host().touchMove(centre(outline(6)));
    host().touchUp(centre(outline(6)));

    EXPECT_TRUE(node(item(5))->getPosition().equals(home));
    EXPECT_FALSE(node(outline(5))->isVisible());
    // Item 5 was over outline 6, so a match made by position alone would have shown this picture.
    EXPECT_FALSE(node("cleaningRoot/applyitem6")->isVisible());
    EXPECT_EQ(scene_->getRootTimeline()->getCurrentAnimationName(), "");
    driver_.advance(1.0 + kSlack);
    EXPECT_EQ(scene_->getRootTimeline()->getCurrentAnimationName(), "itemAni");
}

// With item 8 placed at 0 s and item 9 at 0.5 s, item 8's check at 1 s finds the set complete and
// plays the star. Item 9's check at 1.5 s only restarts the wobble. The buttons come at 2 s and
// begin their idle at 3 s, counted from the first check and not put off by the second.
TEST_F(TidyStage, TwoItemsPlacedWithinASecondRunTwoChecksAndDecoratingStartsOnce) {
    for (int j = 0; j < 8; ++j) placeItem(j);
    // Lets the checks of the first eight items run out, so only the last two can act in the part
    // being timed.
    driver_.advance(1.0 + kSlack);
    const int starsBefore = effects(kStar);

    placeItem(8);
    driver_.advance(0.5);
    placeItem(9);
    driver_.advance(0.5 + kSlack);
    EXPECT_EQ(effects(kStar), starsBefore + 1);
    driver_.advance(0.5);
    EXPECT_EQ(scene_->getRootTimeline()->getCurrentAnimationName(), "itemAni");
    EXPECT_EQ(effects(kStar), starsBefore + 1);
    driver_.advance(0.5);
    EXPECT_EQ(scene_->getDecorationTimeline()->getCurrentAnimationName(), "ButtonComing");
    driver_.advance(1.0);
    EXPECT_EQ(scene_->getDecorationTimeline()->getCurrentAnimationName(), "ButtonAni");
}

// ---- decorating -----------------------------------------------------------------------------------

class DecoratingStage : public RoomStages {
  protected:
    void SetUp() override {
        RoomStages::SetUp();
        playUpToDecorating();
        // Taken before any choice is made, as the reference for tests that expect no repainting.
        original_ = furnitureImages();
    }
    std::vector<std::string> original_;
};

TEST_F(DecoratingStage, CategoryFillsTheGridAndAChoiceRepaintsEveryPieceOfThatCategory) {
    for (int c = 0; c < GamePlaySceneCleaning::kCategoryCount; ++c) {
        SCOPED_TRACE(c);
        host().tap(centre(category(c)));
        EXPECT_TRUE(node("DressUpBg/btngrid")->isVisible());
        for (int g = 0; g < GamePlaySceneCleaning::kChoiceCount; ++g)
            EXPECT_EQ(image(choice(g)), smallPicture(c, g));

        // Gives choices 2, 3 and 4 for categories 0, 1 and 2, so a picture taken from the wrong
        // category or left from the last round does not match. Category 1, for example, must show
        // Appleditem2/4.png on both its pieces.
        const int g = c + 2;
        const int soundsBefore = decorationSounds();
        host().tap(centre(choice(g)));
        EXPECT_EQ(decorationSounds(), soundsBefore + 1);
        for (const std::string& name : kFurniture[c])
            EXPECT_EQ(image("cleaningRoot/" + name), largePicture(c, g));
    }
    // Switching categories kept what was chosen in each.
    EXPECT_EQ(image("cleaningRoot/Dressupitem0"), largePicture(0, 2));
    EXPECT_EQ(image("cleaningRoot/table2"), largePicture(1, 3));
}

// A picture that is missing or of another size would leave a hole or a misfit in the classroom.
TEST_F(DecoratingStage, EveryPictureOfEveryCategoryExistsAndFitsWhatItReplaces) {
    auto size = [this](const std::string& path) { return node(path)->getContentSize(); };
    const easel::Size cell = size(choice(0));
    for (int c = 0; c < GamePlaySceneCleaning::kCategoryCount; ++c) {
        // The first piece stands for its group; the test above checks that a choice gives all
        // pieces of a category the same picture.
        const std::string piece = "cleaningRoot/" + kFurniture[c][0];
        // Measured before this category is repainted, so each new picture is compared with the
        // original and not with the one chosen before it.
        const easel::Size furniture = size(piece);
        host().tap(centre(category(c)));
        for (int g = 0; g < GamePlaySceneCleaning::kChoiceCount; ++g) {
            SCOPED_TRACE(smallPicture(c, g));
            EXPECT_EQ(size(choice(g)), cell);
            host().tap(centre(choice(g)));
            // Proves the tap took effect; a choice that changed nothing would keep the old size
            // and pass the next check.
            EXPECT_EQ(image(piece), largePicture(c, g));
            EXPECT_EQ(size(piece), furniture);
        }
    }
    for (const easel::AudioCallRecord& call : driver_.sounds()) EXPECT_FALSE(call.missing) << call.file;
}

TEST_F(DecoratingStage, GridChoiceDoesNothingWhileTheGridIsHidden) {
    auto tapEveryChoice = [this] {
        for (int g = 0; g < GamePlaySceneCleaning::kChoiceCount; ++g) host().tap(centre(choice(g)));
    };
    ASSERT_FALSE(node("DressUpBg/btngrid")->isVisible());
    tapEveryChoice();
    EXPECT_EQ(furnitureImages(), original_);
    EXPECT_EQ(decorationSounds(), 0);

    // Second case: the grid has been opened and filled, then hidden by Done. Its choices must be
    // as dead as before the first opening.
    host().tap(centre(category(2)));
    host().tap(centre("DressUpBg/DoneButton"));
    EXPECT_FALSE(node("DressUpBg/btngrid")->isVisible());
    tapEveryChoice();
    EXPECT_EQ(furnitureImages(), original_);
    EXPECT_EQ(decorationSounds(), 0);
}

TEST_F(DecoratingStage, DoneBeforeAnyCategoryStartsTheBagsWithTheFurnitureUnchanged) {
    const int starsBefore = effects(kStar);
    host().tap(centre("DressUpBg/DoneButton"));
    EXPECT_EQ(scene_->getDecorationTimeline()->getCurrentAnimationName(), "RemoveButton");
    // Done and the categories are spent.
    host().tap(centre("DressUpBg/DoneButton"));
    host().tap(centre(category(0)));
    EXPECT_FALSE(node("DressUpBg/btngrid")->isVisible());

    // Follows the three parts of kDoneToBags: the star after 2 s, the character 1 s later and the
    // bags 2 s after that, 5 s in all.
    driver_.advance(2.0 + kSlack);
    EXPECT_EQ(effects(kStar), starsBefore + 1);
    driver_.advance(1.0);
    EXPECT_EQ(scene_->getRootTimeline()->getCurrentAnimationName(), "CharcterCome");
    driver_.advance(2.0);
    EXPECT_EQ(scene_->getRootTimeline()->getCurrentAnimationName(), "BagAni");
    EXPECT_EQ(furnitureImages(), original_);

    host().touchDown(centre(bag(0)));
    EXPECT_TRUE(node(bagPlace(0))->isVisible());
    EXPECT_EQ(scene_->getRootTimeline()->getCurrentFrame(), 270);
}

// ---- bags and the end -------------------------------------------------------------------------------

class BagStage : public RoomStages {
  protected:
    // Goes from decorating to the bags without choosing a category, so the furniture keeps its
    // first pictures here.
    void SetUp() override {
        RoomStages::SetUp();
        playUpToDecorating();
        pressDone();
    }
};

TEST_F(BagStage, BagReleasedShortReturnsToItsFixedHome) {
    // Written out instead of read from the nodes, so the test fails if a bag settles anywhere
    // else, whatever its position when it was picked up.
    const easel::Vec2 homes[] = {{280.9f, 93.23f}, {556.01f, 97.79f}};
    for (int k = 0; k < GamePlaySceneCleaning::kBagCount; ++k) {
        SCOPED_TRACE(k);
        host().touchDown(centre(bag(k)));
        host().touchMove(easel::Vec2(480.0f, 400.0f));
        host().touchUp(easel::Vec2(480.0f, 400.0f));
        EXPECT_TRUE(node(bag(k))->getPosition().equals(homes[k]));
        EXPECT_FALSE(node(bagPlace(k))->isVisible());
        // Waits for the idle animation to resume, which also gives the second bag the same
        // starting state as the first.
        driver_.advance(1.0 + kSlack);
        EXPECT_EQ(scene_->getRootTimeline()->getCurrentAnimationName(), "BagAni");
    }
}

TEST_F(BagStage, BothBagsHungEndTheActivityWithTheHomeButtonPulsing) {
    hangBag(0);
    EXPECT_FALSE(node(bag(0))->isVisible());
    // Hanging keeps the place on show, whereas a bag released short hides it again.
    EXPECT_TRUE(node(bagPlace(0))->isVisible());
    EXPECT_EQ(opacity(bagPlace(0)), 255);
    hangBag(1);
    EXPECT_EQ(effects("sounds/bags-placed.mp3"), 2);
    const int starsBefore = effects(kStar);

    easel::Node* home = scene_->getHomeButton();
    driver_.advance(1.0 + kSlack);
    EXPECT_EQ(effects(kStar), starsBefore + 1);
    // The pulse must wait for the second half of kBagsToPulse: the star comes after 1 s, the pulse
    // 1 s later.
    EXPECT_EQ(home->getNumberOfRunningActions(), 0u);
    driver_.advance(1.0);
    EXPECT_EQ(home->getNumberOfRunningActions(), 1u);
    float largest = 0.0f;
    for (int frame = 0; frame < 36; ++frame) {  // one 1.2 s cycle
        // The scale rises and falls within a cycle, so it is sampled on each frame and the peak
        // kept; one reading could fall near the resting size.
        driver_.step();
        largest = std::max(largest, home->getScale());
    }
    EXPECT_GT(largest, 1.05f);
}

}  // namespace
}  // namespace cleaning_test

// The last three stages, in the classroom itself: ten items onto their outlines, new pictures for the
// furniture, two bags onto their hooks, and the end.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "activities/cleaning/CleaningAssets.h"
#include "activities/cleaning/GamePlaySceneCleaning.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"

using namespace cleaning;

namespace {

using Cleaning = GamePlaySceneCleaning;

// A carried toy is drawn in front of the room: above the other toys (the flower pot among them) and the
// outlines, below the panels and the hint hand.
constexpr int kHeldItemZOrder = 7;

// Root timeline frames that show the held thing at rest.
constexpr int kItemHeldFrame = 30;
constexpr int kBagHeldFrame = 270;
// Whatever the scene file says, a bag let go short of its hook goes back here.
const easel::Vec2 kBagHome[Cleaning::kBagCount] = {{280.9f, 93.23f}, {556.01f, 97.79f}};

// The furniture each category repaints, all with the same picture.
constexpr const char* kFurniture[Cleaning::kCategoryCount][Cleaning::kMaxFurniturePerCategory] = {
    {"Dressupitem0"},
    {"table2", "Dressupitem1"},
    {"chair1", "chair2", "chair3", "chair4"},
};
constexpr int kDecorationSounds = 3;

constexpr float kButtonsIdleDelay = 1.0f;
constexpr float kDoneCelebrationDelay = 2.0f;
constexpr float kPupilsComeDelay = 1.0f;
constexpr float kBagsReadyDelay = 2.0f;
constexpr float kHomePulseDelay = 1.0f;
constexpr std::uint8_t kPlacedBagOpacity = 255;

constexpr const char* kItemPlacedSound = "sounds/item-on-place.mp3";
constexpr const char* kBagPlacedSound = "sounds/bags-placed.mp3";

// Both indices are 0-based while folders and files count from 1: category 1, choice 2 gives
// "DressUpOfClassRoom/Appleditem2/Small/3.png".
std::string choicePicture(int category, int choice) {
    return "DressUpOfClassRoom/Appleditem" + std::to_string(category + 1) + "/Small/" +
           std::to_string(choice + 1) + ".png";
}

// Numbered like choicePicture() but without the "Small" folder, so the picture in the grid and the
// one put on the furniture belong together only while both functions count the same way.
std::string furniturePicture(int category, int choice) {
    return "DressUpOfClassRoom/Appleditem" + std::to_string(category + 1) + "/" + std::to_string(choice + 1) +
           ".png";
}

}  // namespace

// Needs root_, so setUpActivity() calls it after the classroom is loaded. All three stages are
// prepared here but none is started: scrubCheck() arms the items, tidyCheck() opens the decoration
// panel and decorationDone() arms the bags.
void GamePlaySceneCleaning::loadRoomStages() {
    for (int j = 0; j < kItemCount; ++j) {
        const std::string n = std::to_string(j);
        items_.add(need(root_, "item" + n, kRootFile), need(root_, "shadow" + n, kRootFile));
        placedItems_[j] = need(root_, "applyitem" + n, kRootFile);
    }
    for (int k = 0; k < kBagCount; ++k) {
        // Bag nodes count from 1 in the scene file, unlike the items, which count from 0: "bag1"
        // and "BagApply1" belong to index 0 and go with kBagHome[0].
        const std::string n = std::to_string(k + 1);
        bags_.add(need(root_, "bag" + n, kRootFile), need(root_, "BagApply" + n, kRootFile), kBagHome[k]);
    }
    setItemRules();
    setBagRules();

    decorationPanel_ = need(root_, "DressUpBg", kRootFile);
    decorationTimeline_ = runTimeline(decorationPanel_, kDecorationFile);
    easel::Node* grid = need(decorationPanel_, "btngrid", kRootFile);
    std::vector<easel::Node*> categoryButtons;
    for (int c = 0; c < kCategoryCount; ++c) {
        // Rows of kFurniture with fewer than four names are filled up with nullptr. Those slots
        // are not looked up and stay nullptr in furniture_, which decorate() relies on to skip
        // them.
        for (int f = 0; f < kMaxFurniturePerCategory; ++f)
            if (const char* name = kFurniture[c][f]) furniture_[c][f] = needSprite(root_, name, kRootFile);
        categoryButtons.push_back(need(decorationPanel_, "btn" + std::to_string(c), kRootFile));
    }
    std::vector<easel::Sprite*> choices;
    for (int g = 0; g < kChoiceCount; ++g)
        choices.push_back(needSprite(grid, "item" + std::to_string(g), kRootFile));
    decorations_.setNodes(std::move(categoryButtons), grid, std::move(choices),
                          need(decorationPanel_, "DoneButton", kRootFile));
    setDecorationRules();
}

// ---- tidying up ------------------------------------------------------------------------------------

void GamePlaySceneCleaning::setItemRules() {
    items_.setRules({
        .picked =
            [this](int j) {
                playEffect(kClickSound, false);
                kit::holdFrame(*rootTimeline_, kItemHeldFrame);
                items_[j].target->setVisible(true);
                // Read before the next line overwrites it. One field serves all ten items because
                // it is set again at each pick and used when that item is let go.
                itemRestZOrder_ = items_[j].node->getLocalZOrder();
                items_[j].node->setLocalZOrder(kHeldItemZOrder);
            },
        .arrived = nullptr,
        .landed =
            [this](int j) {
                // The dragged node is not moved onto its outline. It vanishes together with the
                // outline, and the separate "applyitem" node already standing in the room appears
                // instead.
                items_[j].node->setVisible(false);
                items_[j].node->setOpacity(0);
                items_[j].target->setVisible(false);
                placedItems_[j]->setVisible(true);
                playEffect(kItemPlacedSound, false);
                runSteps({{kCheckDelay, [this] { tidyCheck(); }}});
            },
        .returned =
            [this](int j) {
                items_[j].node->setLocalZOrder(itemRestZOrder_);
                items_[j].target->setVisible(false);
                // Goes through the group rather than playing "itemAni" directly, because by the
                // time the second has passed the child may be holding another item, which the
                // animation would move.
                runSteps({{kCheckDelay, [this] { items_.resumeIdle(); }}});
            },
        .idle = [this] { rootTimeline_->play("itemAni", true); },
    });
}

void GamePlaySceneCleaning::tidyCheck() {
    // Each drop schedules its own check, so two quick drops can leave two checks pending after the
    // last item has landed. tidyOver_ lets just one of them pass; otherwise the party and the
    // opening of the panel would run twice.
    if (!items_.endsStage(tidyOver_)) return;
    celebrate();
    // Each delay counts from the step before: the buttons come in after 1 second and the panel
    // opens after 2, once they have had time to arrive.
    runSteps({
        {kCheckDelay, [this] { decorationTimeline_->play("ButtonComing", false); }},
        {kButtonsIdleDelay,
         [this] {
             decorationTimeline_->play("ButtonAni", true);
             decorations_.open();
         }},
    });
}

// ---- decorating -----------------------------------------------------------------------------------

void GamePlaySceneCleaning::setDecorationRules() {
    decorations_.setRules({
        .choicePicture = choicePicture,
        .chosen = [this](int category, int choice) { decorate(category, choice); },
        .done = [this] { decorationDone(); },
        .clickOnChoice = false,
    });
}

// Every piece of the category takes the chosen picture, with one of the decorating sounds.
void GamePlaySceneCleaning::decorate(int category, int choice) {
    // Category 1 repaints "table2" and "Dressupitem1" with one picture and skips its two empty
    // slots.
    for (easel::Sprite* piece : furniture_[category])
        if (piece != nullptr) piece->setImage(furniturePicture(category, choice));
    // The remainder is 0, 1 or 2, so the files are numbered from 0 here, unlike the pictures.
    // Raising kDecorationSounds needs a matching file for each new number.
    playEffect("sounds/cleaning/" + std::to_string(std::rand() % kDecorationSounds) + ".mp3", false);
}

void GamePlaySceneCleaning::decorationDone() {
    decorationTimeline_->play("RemoveButton", false);
    // The delays add up: the celebration comes at 2 seconds, the pupils at 3 and the bags at 5.
    // The bags are armed last, so that they are not offered while "CharcterCome" is still playing
    // on the same root timeline that "BagAni" then takes over.
    runSteps({
        {kDoneCelebrationDelay, [this] { celebrate(); }},
        {kPupilsComeDelay, [this] { rootTimeline_->play("CharcterCome", false); }},
        {kBagsReadyDelay,
         [this] {
             rootTimeline_->play("BagAni", true);
             bags_.armAll();
         }},
    });
}

// ---- bags ------------------------------------------------------------------------------------------

void GamePlaySceneCleaning::setBagRules() {
    bags_.setRules({
        .picked =
            [this](int k) {
                kit::holdFrame(*rootTimeline_, kBagHeldFrame);
                // The ghost on the hook shows where the bag belongs, and is visible only while the
                // bag is held or after it has landed.
                bags_[k].target->setVisible(true);
            },
        .arrived = nullptr,
        .landed =
            [this](int k) {
                // Only the carried bag is hidden. Its target stays visible from the pick, so
                // raising the opacity is enough to show the bag hanging there; hiding the target,
                // as the items do, would make the bag disappear.
                bags_[k].node->setVisible(false);
                // The ghost of the place becomes the bag itself.
                bags_[k].target->setOpacity(kPlacedBagOpacity);
                playEffect(kBagPlacedSound, false);
                runSteps({{kCheckDelay, [this] { bagCheck(); }}});
            },
        .returned =
            [this](int k) {
                bags_[k].target->setVisible(false);
                runSteps({{kCheckDelay, [this] { bags_.resumeIdle(); }}});
            },
        .idle = [this] { rootTimeline_->play("BagAni", true); },
    });
}

void GamePlaySceneCleaning::bagCheck() {
    // Same guard as in tidyCheck(): with one bag still to place nothing ends, and bagsOver_ keeps
    // a second pending check from celebrating again.
    if (!bags_.endsStage(bagsOver_)) return;
    celebrate();
    // The end: no popup, the home button calls the child back to the hub.
    runSteps({{kHomePulseDelay, [this] { callHome(); }}});
}

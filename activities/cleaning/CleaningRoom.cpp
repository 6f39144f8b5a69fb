// Stages 3 to 5 in the classroom itself: ten items onto their outlines, new pictures for the furniture,
// two bags onto their hooks, and the end.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activities/cleaning/CleaningAssets.h"
#include "activities/cleaning/GamePlaySceneCleaning.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"

using namespace cleaning;

namespace {

using Cleaning = GamePlaySceneCleaning;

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
constexpr float kPulseTime = 0.3f;
constexpr float kPulseUp = 1.1f;
constexpr float kPulseDown = 1.0f;
constexpr std::uint8_t kPlacedBagOpacity = 255;

constexpr const char* kItemPlacedSound = "sounds/item-on-place.mp3";
constexpr const char* kBagPlacedSound = "sounds/bags-placed.mp3";

std::string choicePicture(int category, int choice) {
    return "DressUpOfClassRoom/Appleditem" + std::to_string(category + 1) + "/Small/" +
           std::to_string(choice + 1) + ".png";
}

std::string furniturePicture(int category, int choice) {
    return "DressUpOfClassRoom/Appleditem" + std::to_string(category + 1) + "/" + std::to_string(choice + 1) +
           ".png";
}

bool any(const auto& flags) {
    return std::any_of(flags.begin(), flags.end(), [](bool flag) { return flag; });
}
bool all(const auto& flags) {
    return std::all_of(flags.begin(), flags.end(), [](bool flag) { return flag; });
}

}  // namespace

void GamePlaySceneCleaning::loadRoomStages() {
    for (int j = 0; j < kItemCount; ++j) {
        items_[j] = need(root_, "item" + std::to_string(j), kRootFile);
        outlines_[j] = need(root_, "shadow" + std::to_string(j), kRootFile);
        placedItems_[j] = need(root_, "applyitem" + std::to_string(j), kRootFile);
        itemHome_[j] = items_[j]->getPosition();
    }

    decorationPanel_ = need(root_, "DressUpBg", kRootFile);
    decorationTimeline_ = runTimeline(decorationPanel_, kDecorationFile);
    grid_ = need(decorationPanel_, "btngrid", kRootFile);
    for (int c = 0; c < kCategoryCount; ++c) {
        for (int f = 0; f < kMaxFurniturePerCategory; ++f)
            if (const char* name = kFurniture[c][f]) furniture_[c][f] = needSprite(root_, name, kRootFile);
        categoryButtons_[c] = need(decorationPanel_, "btn" + std::to_string(c), kRootFile);
    }
    for (int g = 0; g < kChoiceCount; ++g)
        choices_[g] = needSprite(grid_, "item" + std::to_string(g), kRootFile);
    doneButton_ = need(decorationPanel_, "DoneButton", kRootFile);
}

// ---- stage 3: tidying up -------------------------------------------------------------------------

bool GamePlaySceneCleaning::pickItem(const easel::Vec2& point) {
    for (int j = 0; j < kItemCount; ++j) {
        if (!itemEnabled_[j] || !hits(items_[j], point)) continue;
        playEffect(kClickSound, false);
        rootTimeline_->stop();
        rootTimeline_->gotoFrameAndPause(kItemHeldFrame);
        selectedItem_ = j;
        outlines_[j]->setVisible(true);
        itemDragging_[j] = true;
        return true;
    }
    return false;
}

void GamePlaySceneCleaning::moveItem(const easel::Vec2& point) {
    const int j = selectedItem_;
    if (!itemDragging_[j]) return;
    moveTo(items_[j], point);
    if (!overlaps(items_[j], outlines_[j])) return;
    itemEnabled_[j] = false;
    itemDragging_[j] = false;
    items_[j]->setVisible(false);
    items_[j]->setOpacity(0);
    outlines_[j]->setVisible(false);
    placedItems_[j]->setVisible(true);
    itemPlaced_[j] = true;
    playEffect(kItemPlacedSound, false);
    runSteps({{kCheckDelay, [this] { tidyCheck(); }}});
}

void GamePlaySceneCleaning::releaseItem() {
    const int j = selectedItem_;
    if (!itemDragging_[j]) return;
    itemDragging_[j] = false;
    outlines_[j]->setVisible(false);
    items_[j]->setPosition(itemHome_[j]);
    runSteps({{kCheckDelay, [this] { resumeItemIdle(); }}});
}

void GamePlaySceneCleaning::tidyCheck() {
    if (!all(itemPlaced_)) {
        resumeItemIdle();
        return;
    }
    itemPlaced_[0] = false;
    celebrate();
    runSteps({
        {kCheckDelay, [this] { decorationTimeline_->play("ButtonComing", false); }},
        {kButtonsIdleDelay,
         [this] {
             decorationTimeline_->play("ButtonAni", true);
             categoryEnabled_.fill(true);
             doneEnabled_ = true;
         }},
    });
}

void GamePlaySceneCleaning::resumeItemIdle() {
    if (any(itemDragging_)) return;
    rootTimeline_->play("itemAni", true);
}

// ---- stage 4: decorating ---------------------------------------------------------------------------

void GamePlaySceneCleaning::pressDone(const easel::Vec2& point) {
    if (!doneEnabled_ || !hits(doneButton_, point)) return;
    playEffect(kClickSound, false);
    grid_->setVisible(false);
    choiceEnabled_.fill(false);
    categoryEnabled_.fill(false);
    decorationTimeline_->play("RemoveButton", false);
    runSteps({
        {kDoneCelebrationDelay, [this] { celebrate(); }},
        {kPupilsComeDelay, [this] { rootTimeline_->play("CharcterCome", false); }},
        {kBagsReadyDelay,
         [this] {
             rootTimeline_->play("BagAni", true);
             bagEnabled_.fill(true);
         }},
    });
    doneEnabled_ = false;
}

void GamePlaySceneCleaning::pressCategory(const easel::Vec2& point) {
    for (int c = 0; c < kCategoryCount; ++c) {
        if (!categoryEnabled_[c] || !hits(categoryButtons_[c], point)) continue;
        playEffect(kClickSound, false);
        for (int g = 0; g < kChoiceCount; ++g) {
            choices_[g]->setImage(choicePicture(c, g));
            choiceEnabled_[g] = true;
        }
        grid_->setVisible(true);
        chosenCategory_ = c;
    }
}

void GamePlaySceneCleaning::tapGridChoice(const easel::Vec2& point) {
    if (!grid_->isVisible()) return;
    for (int g = 0; g < kChoiceCount; ++g) {
        if (!choiceEnabled_[g] || !hits(choices_[g], point)) continue;
        for (easel::Sprite* piece : furniture_[chosenCategory_])
            if (piece != nullptr) piece->setImage(furniturePicture(chosenCategory_, g));
        playEffect("sounds/cleaning/" + std::to_string(std::rand() % kDecorationSounds) + ".mp3", false);
    }
}

// ---- stage 5: bags ---------------------------------------------------------------------------------

bool GamePlaySceneCleaning::pickBag(const easel::Vec2& point) {
    for (int k = 0; k < kBagCount; ++k) {
        if (!bagEnabled_[k] || !hits(bags_[k], point)) continue;
        rootTimeline_->stop();
        rootTimeline_->gotoFrameAndPause(kBagHeldFrame);
        bagPlaces_[k]->setVisible(true);
        selectedBag_ = k;
        bagDragging_[k] = true;
        return true;
    }
    return false;
}

void GamePlaySceneCleaning::moveBag(const easel::Vec2& point) {
    const int k = selectedBag_;
    if (!bagDragging_[k]) return;
    moveTo(bags_[k], point);
    if (!overlaps(bags_[k], bagPlaces_[k])) return;
    bagEnabled_[k] = false;
    bagDragging_[k] = false;
    bags_[k]->setVisible(false);
    // The ghost of the place becomes the bag itself.
    bagPlaces_[k]->setOpacity(kPlacedBagOpacity);
    bagPlaced_[k] = true;
    playEffect(kBagPlacedSound, false);
    runSteps({{kCheckDelay, [this] { bagCheck(); }}});
}

void GamePlaySceneCleaning::releaseBag() {
    const int k = selectedBag_;
    if (!bagDragging_[k]) return;
    bagDragging_[k] = false;
    bagPlaces_[k]->setVisible(false);
    bags_[k]->setPosition(kBagHome[k]);
    runSteps({{kCheckDelay, [this] { resumeBagIdle(); }}});
}

void GamePlaySceneCleaning::bagCheck() {
    if (!all(bagPlaced_)) {
        resumeBagIdle();
        return;
    }
    bagPlaced_[0] = false;
    celebrate();
    // The end: no popup, the home button calls the child back to the hub.
    runSteps({{kHomePulseDelay, [this] { scaleUpDown(getHomeButton(), kPulseTime, kPulseUp, kPulseDown); }}});
}

void GamePlaySceneCleaning::resumeBagIdle() {
    if (any(bagDragging_)) return;
    rootTimeline_->play("BagAni", true);
}

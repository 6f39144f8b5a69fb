// Picking an item from the grid, its flight to the pupil and putting it on both copies.

#include <cstdlib>

#include "activities/dressup/GamePlaySceneDressUp.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Files.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"
#include "services/Steps.h"

using namespace dressup;

namespace {

// Carries a tapped thumbnail's item to the pupil's clothes. pickItem turns the tap into an item
// number and a target part on the kid copy, updateTexture flies a temporary sprite there, and
// putOn, called when the flight ends, dresses both copies and starts the praise and the reaction.
// Category, item and picture path travel as arguments, so the landing does not depend on what the
// grid shows by then. Touches are off from take-off until shortly after landing, which keeps
// flying_ to one item at a time. The two constants are the first index of parts_.
constexpr int kKidCopy = 0;
constexpr int kDressingCopy = 1;

}  // namespace

void GamePlaySceneDressUp::pickItem(const easel::Vec2& point) {
    // The grid is hidden after each pick and while a photo is taken; its thumbnails must not
    // answer then.
    if (!grid_->isVisible()) return;
    for (int page = 0; page < kPageCount; ++page) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            easel::Sprite* thumbnail = thumbnails_[currentCategory_][page][slot];
            if (!thumbnail->isVisible() || !hits(thumbnail, point)) continue;
            // Items are numbered on through the pages: page 1, slot 2 is 3 * 1 + 2 = item 5, the
            // last one.
            const int item = kSlotCount * page + slot;
            playEffect("sounds/dressup/" + std::to_string(std::rand() % kPickSoundCount) + ".mp3", false);
            pickedItemFile_ = mainPicture(currentCategory_, item);
            // The target is the main part of the category's kind: category 6 gives pupil 6 / 4 = 1
            // and kind 6 % 4 = 2, the shoes.
            updateTexture(currentCategory_, pickedItemFile_, thumbnail,
                          parts_[kKidCopy][pupilOf(currentCategory_)][kindOf(currentCategory_)], item);
            hideAllThumbnails();
            grid_->setVisible(false);
            return;
        }
    }
}

void GamePlaySceneDressUp::updateTexture(int category, const std::string& pictureFile,
                                         easel::Sprite* thumbnail, easel::Sprite* target, int item) {
    // Both ends in this layer's space: world positions would put the item beside its target whenever the
    // banner fit squashes the layer.
    const easel::Vec2 start = toLayerSpace(thumbnail);
    const easel::Vec2 end = toLayerSpace(target);

    if (moveTrail_ != nullptr) {
        moveTrail_->setPosition(start);
        moveTrail_->reset();
        moveTrail_->runAction(easel::MoveTo::create(kFlightTime, end));
    }
    if (landingBurst_ != nullptr) landingBurst_->setPosition(end);
    playEffect(kFlightSound, false);

    flying_ = easel::Sprite::create(pictureFile);
    flying_->setPosition(start);
    flying_->setScale(kFlyingStartScale);
    addChild(flying_, kFlyingZOrder);
    flying_->runAction(easel::EaseCubicInOut::create(easel::Spawn::create(
        easel::MoveTo::create(kFlightTime, end), easel::ScaleTo::create(kFlightTime, kFlyingEndScale))));

    disableSceneTouch();
    runSteps({{kFlightTime,
               [this, category, pictureFile, target, item] {
                   if (moveTrail_ != nullptr) moveTrail_->stop();
                   if (landingBurst_ != nullptr) landingBurst_->reset();
                   putOn(category, pictureFile, target, item);
               }},
              {kLandingBurstTime, [this] {
                   if (landingBurst_ != nullptr) landingBurst_->stop();
               }}});
}

void GamePlaySceneDressUp::putOn(int category, const std::string& pictureFile, easel::Sprite* target,
                                 int item) {
    const int pupil = pupilOf(category);
    const PutOnRow& row = kPutOn[category];
    // A missing picture would blank the pupil's clothes while the praise plays: keep what it wears.
    if (itemPicturesExist(category, item, pictureFile)) {
        playEffect(row.sound, false);
        // The category of the item being put on, not the grid's: nothing may have changed it meanwhile, but
        // the pictures belong to this item whatever happens.
        for (int e = 0; e < row.extraCount; ++e) {
            const std::string file = extraPicture(category, item, row.extras[e].file);
            for (int copy : {kKidCopy, kDressingCopy})
                setPicture(parts_[copy][pupil][row.extras[e].part], file);
        }
        setPicture(parts_[kDressingCopy][pupil][kindOf(category)], pictureFile);
        if (row.reaction != nullptr) react(pupil, row);
        target->setVisible(true);
        setPicture(target, pictureFile);
    }
    runSteps({{kUnlockAfterLanding, [this] { enableSceneTouch(); }}});
    if (flying_ != nullptr) {
        flying_->removeFromParent();
        flying_ = nullptr;
    }
}

// The pupil's reaction, then one breath a while later. A new reaction takes over from the one before:
// the earlier pick's breath is no longer due, so it cannot cut the new reaction short.
void GamePlaySceneDressUp::react(int pupil, const PutOnRow& row) {
    easel::Timeline* reacting = dressingTimelines_[pupil].get();
    reacting->play(row.reaction, false);
    const int reaction = ++reactionCount_[pupil];
    runSteps({{row.reactionDelay, [this, pupil, reaction] {
                   if (reactionCount_[pupil] == reaction) breatheOnce(pupil);
               }}});
}

// From the rest pose: "Breathing" moves only the body and the face, so an arm a reaction left raised
// would stay raised through it.
void GamePlaySceneDressUp::breatheOnce(int pupil) {
    easel::Timeline* timeline = dressingTimelines_[pupil].get();
    if (const easel::AnimationData* breathing = timeline->getAnimationInfo(kBreathing))
        kit::holdFrame(*timeline, breathing->start);
    timeline->play(kBreathing, false);
}

// Goes on after the first missing file, so the log names every one.
bool GamePlaySceneDressUp::itemPicturesExist(int category, int item, const std::string& pictureFile) const {
    const easel::Files& files = easel::Files::instance();
    bool all = files.exists(pictureFile);
    if (!all) {
        easel::Log::error("%s: item picture %s is missing; the pupil keeps its clothes", kClassName,
                          pictureFile.c_str());
    }
    const PutOnRow& row = kPutOn[category];
    // Stops at extraCount, not at the array's size of 5: category 0 fills four entries, and the
    // fifth has a null file name.
    for (int e = 0; e < row.extraCount; ++e) {
        const std::string file = extraPicture(category, item, row.extras[e].file);
        if (files.exists(file)) continue;
        easel::Log::error("%s: item picture %s is missing; the pupil keeps its clothes", kClassName,
                          file.c_str());
        all = false;
    }
    return all;
}

// Glasses are single files, other kinds have a folder per item: item 2 is "2.png" for glasses and
// "2/0.png" otherwise, below the category's folder.
std::string GamePlaySceneDressUp::mainPicture(int category, int item) const {
    const std::string n = std::to_string(item);
    return isGlasses(category) ? itemFolders_[category] + n + ".png" : itemFolders_[category] + n + "/0.png";
}

std::string GamePlaySceneDressUp::extraPicture(int category, int item, const char* file) const {
    return itemFolders_[category] + std::to_string(item) + "/" + file;
}

// Not every pupil has every part, the skirt for example, so a null part is skipped.
void GamePlaySceneDressUp::setPicture(easel::Sprite* part, const std::string& file) {
    if (part != nullptr) part->setImage(file);
}

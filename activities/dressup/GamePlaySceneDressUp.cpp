// Set-up, entering, the intro and the touch dispatch. The stages are in DressUpWardrobe.cpp (choosing a
// pupil, categories and pages), DressUpPutOn.cpp (picking and putting on) and DressUpPhoto.cpp.

#include "activities/dressup/GamePlaySceneDressUp.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/SceneReader.h"
#include "engine/timeline/Timeline.h"
#include "services/ScreenSetUp.h"
#include "services/Steps.h"

using namespace dressup;

namespace {

// Kept at namespace scope because frameDefinition() returns a reference to it, which has to stay
// valid after the call.
const FrameDefinition kFrame = {
    .className = GamePlaySceneDressUp::kClassName,
    .homePosition = kHomePosition,
    .soundPosition = kSoundPosition,
    .completionParticles = nullptr,  // the landing burst and the photo end the game
    .cameraButtonImage = kCameraImage,
    .cameraPosition = kCameraPosition,
    .buttonsOnEnter = true,
    .exitHelperGlobalZ = kExitHelperGlobalZOrder,
    .leaveBy = LeaveBy::RunScene,
    .touchSparkle = false,  // the tap burst and the move trail answer the finger
};

}  // namespace

const FrameDefinition& GamePlaySceneDressUp::frameDefinition() const { return kFrame; }

// ---- set-up --------------------------------------------------------------------------------------

bool GamePlaySceneDressUp::setUpActivity() {
    // The array starts out all false and tapPupil ignores a pupil whose flag is false, so without
    // this no first choice could be made.
    pupilSelectable_.fill(true);
    // Filled before createThumbnails, which builds its paths from these: item 4 of category 2 is
    // read from "dressUp/item_2/small/4.png".
    for (int c = 0; c < kCategoryCount; ++c) itemFolders_[c] = "dressUp/item_" + std::to_string(c) + "/";
    createEffects();
    // The order from here matters: createThumbnails hangs its sprites on grid_ and loadPupils
    // searches root_, both set by loadRoom, and findClothingParts searches the kids_ and dressing_
    // nodes that loadPupils stores.
    loadRoom();
    createThumbnails();
    loadPupils();
    findClothingParts();
    buildPhotoFrame();
    return true;
}

void GamePlaySceneDressUp::createEffects() {
    moveTrail_ = easel::ParticleSystem::create(kMoveTrailFile);
    landingBurst_ = easel::ParticleSystem::create(kLandingBurstFile);
    tapBurst_ = easel::ParticleSystem::create(kTapBurstFile);
    for (easel::ParticleSystem* effect : {moveTrail_, landingBurst_, tapBurst_}) {
        // An effect that could not be created stays null and is skipped; the touch code tests for
        // null for the same reason, so the game plays on without it.
        if (effect == nullptr) continue;
        effect->setPosition(kEffectsPosition);
        addStoppedParticles(this, effect, kEffectsZOrder);
    }
}

void GamePlaySceneDressUp::loadRoom() {
    root_ = easel::SceneReader::createNode(kRootFile);
    addChild(root_, kRootZOrder);
    buttonTimeline_ = runTimeline(root_, kRootFile);
    for (int c = 0; c < kCategoryCount; ++c)
        categoryButtons_[c] = need(root_, "btn" + std::to_string(c), kRootFile);
    buttonPanel_ = need(root_, "buttonGrid", kRootFile);
    // Where the panel stands once in, as its animation leaves it; then frame 0: out of view.
    if (const easel::AnimationData* arrive = buttonTimeline_->getAnimationInfo(kButtonsArrive))
        kit::holdFrame(*buttonTimeline_, arrive->end);
    // The reference for placeButtonRows, which adds the panel's present distance from here to each
    // shown button. With the panel at rest at y 100 and now at y -50, the lag is -150 and the
    // buttons stand 150 below their row. If the arrival animation is not found, the panel's
    // present position serves instead.
    panelShown_ = buttonPanel_->getPosition();
    kit::holdFrame(*buttonTimeline_, 0);
    grid_ = need(root_, "grid", kRootFile);
    up_ = need(grid_, "up", kRootFile);
    down_ = need(grid_, "down", kRootFile);
    for (int k = 0; k < kPupilCount; ++k) {
        // Pupils count from 0 in the arrays but from 1 in the scene's node names: pupil 0 has
        // "rect1" and "handP1". The category buttons above count from 0 in both.
        const std::string number = std::to_string(k + 1);
        areas_[k] = need(root_, "rect" + number, kRootFile);
        pointers_[k] = need(root_, "handP" + number, kRootFile);
    }
}

void GamePlaySceneDressUp::createThumbnails() {
    for (int c = 0; c < kCategoryCount; ++c) {
        for (int page = 0; page < kPageCount; ++page) {
            for (int slot = 0; slot < kSlotCount; ++slot) {
                // Numbers run on across the pages: with three slots, page 1 slot 2 is item 3 * 1 +
                // 2 = 5. The same number names the picture.
                const int item = kSlotCount * page + slot;
                easel::Sprite* thumbnail =
                    easel::Sprite::create(itemFolders_[c] + "small/" + std::to_string(item) + ".png");
                thumbnail->setPosition(kSlots[slot]);
                // Hidden until showPage reveals the three of the current category and page.
                thumbnail->setVisible(false);
                grid_->addChild(thumbnail, kThumbnailZOrder, item);
                thumbnails_[c][page][slot] = thumbnail;
            }
        }
    }
}

void GamePlaySceneDressUp::loadPupils() {
    for (int k = 0; k < kPupilCount; ++k) {
        const std::string number = std::to_string(k + 1);
        const std::string pupilFile = "dressChar" + number + ".csb";
        kids_[k] = need(root_, "char" + number, kRootFile);
        // Outer and inner node share one name, so the inner is looked up beneath the outer. The
        // walk moves the outer node while the breathing plays on the inner one, so both can run at
        // once.
        easel::Node* inner = need(kids_[k], "char" + number, kRootFile);
        // Two loads of one file: the kid copy only breathes, the dressing copy also reacts.
        runTimeline(inner, pupilFile.c_str())->play(kBreathing, true);
        // Only kept here; choosePupil plays the walk in or out on it.
        walkTimelines_[k] = runTimeline(kids_[k], ("kid_" + number + "dress.csb").c_str(), false);
        dressing_[k] = need(root_, "dressChar" + number, kRootFile);
        dressingTimelines_[k] = runTimeline(dressing_[k], pupilFile.c_str());
        dressingTimelines_[k]->play(kBreathing, true);
    }
}

void GamePlaySceneDressUp::findClothingParts() {
    for (int copy = 0; copy < 2; ++copy) {
        for (int k = 0; k < kPupilCount; ++k) {
            const std::string number = std::to_string(k + 1);
            // The two copies hang from different nodes but share one layout, so one path table
            // serves both.
            easel::Node* top = copy == 0 ? need(kids_[k], "char" + number, kRootFile) : dressing_[k];
            for (int part = 0; part < kPartCount; ++part) {
                // A pupil without this part has a null path, and its entry in parts_ stays
                // nullptr.
                if (kPartPaths[k][part] != nullptr)
                    parts_[copy][k][part] = needSprite(top, kPartPaths[k][part], kRootFile);
            }
        }
    }
}

// ---- entering and the intro ------------------------------------------------------------------------

void GamePlaySceneDressUp::onEnterTransitionDidFinish() {
    MiniGameFrame::onEnterTransitionDidFinish();
    for (easel::Node* pointer : pointers_) shakeNode(pointer, 0.0f, kPointerBobDy, kPointerBobTime);
}

// ---- touches ---------------------------------------------------------------------------------------

// Before the home button's test, so a tap on home bursts where the finger is too.
void GamePlaySceneDressUp::answerTouch(const easel::Vec2& point) {
    for (easel::ParticleSystem* effect : {tapBurst_, moveTrail_}) {
        if (effect == nullptr) continue;
        // Moved before the restart, so the new particles start at the finger and not at the
        // previous touch.
        effect->setPosition(point);
        effect->reset();
    }
}

// At most one handler takes a touch, tried in this order. A button press returns false and so
// leaves the touch unclaimed; openCategory and pressDown therefore stop the touch effects
// themselves instead of waiting for activityTouchEnded.
bool GamePlaySceneDressUp::activityTouchBegan(easel::Touch*, const easel::Vec2& point) {
    if (pressCamera(point) || pressSaveOrCross(point)) return false;
    // While a chosen pupil is walking in, no pupil is selectable, so a touch on one falls through
    // to the tests below.
    if (tapPupil(point)) return true;
    if (pressCategory(point) || pressUp(point) || pressDown(point)) return false;
    pickItem(point);
    // Claimed whether or not a thumbnail was hit: the trail follows the finger until it lifts.
    return true;
}

void GamePlaySceneDressUp::activityTouchMoved(easel::Touch*, const easel::Vec2& point) {
    // Only the position changes; a reset here would restart the trail at every move.
    if (moveTrail_ != nullptr) moveTrail_->setPosition(point);
}

void GamePlaySceneDressUp::activityTouchEnded(easel::Touch*, const easel::Vec2&) { stopTouchEffects(); }

// The ride otherwise ends only when the panel's animation reaches its last frame, so leaving
// earlier would still have it scheduled.
void GamePlaySceneDressUp::leavingActivity() { unschedule(kPanelRideKey); }

// ---- shared helpers ----------------------------------------------------------------------------------

void GamePlaySceneDressUp::stopTouchEffects() {
    if (tapBurst_ != nullptr) tapBurst_->stop();
    if (moveTrail_ != nullptr) moveTrail_->stop();
}

// A node's position is given in its parent's space, so the parent does the conversion; using the
// node itself would count its offset twice. In an unscaled, unrotated parent whose origin lies at
// (100, 50) in the world, a node at (10, 5) gives (110, 55), which is then brought into this
// layer's space. Without a parent, the position is taken as a world position.
easel::Vec2 GamePlaySceneDressUp::toLayerSpace(const easel::Node* node) const {
    const easel::Node* parent = node->getParent();
    const easel::Vec2 world =
        parent == nullptr ? node->getPosition() : parent->convertToWorldSpace(node->getPosition());
    return convertToNodeSpace(world);
}

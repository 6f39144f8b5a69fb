// The photo: the camera hides the controls and captures the scene; the frame slides in with the picture;
// save hands it to the host, the cross closes it.

#include "activities/dressup/GamePlaySceneDressUp.h"
#include "bridge/MessageBridge.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Files.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/SceneReader.h"
#include "engine/timeline/Timeline.h"

using namespace dressup;

namespace {

constexpr const char* kInterstitialMessage = "loadChartBoostInterstitial";
constexpr const char* kSaveMessage = "savePhoto";
const easel::Color3B kCrossPressedTint(190, 190, 190);
const easel::Color3B kUntinted(255, 255, 255);

// Where the capture writes the photo.
std::string photoPath() {
    std::string folder = easel::Files::instance().writableFolder();
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder + kPhotoFile;
}

}  // namespace

void GamePlaySceneDressUp::buildPhotoFrame() {
    photoRoot_ = easel::SceneReader::createNode(kPhotoFrameFile);
    frame_ = need(photoRoot_, "frame", kPhotoFrameFile);
    pic_ = needSprite(frame_, "pic", kPhotoFrameFile);
    // The photo has the window's size; it is shown at the size the frame gives its picture.
    picShownSize_ = easel::Size(pic_->getContentSize().width * pic_->getScaleX(),
                                pic_->getContentSize().height * pic_->getScaleY());
    addChild(photoRoot_, kPhotoFrameZOrder);
    photoTimeline_ = runTimeline(photoRoot_, kPhotoFrameFile);  // frame 0: out of view
    photoTimeline_->setLastFrameCallback([this] {
        if (photoState_ == PhotoState::Arriving) photoState_ = PhotoState::Shown;
        if (photoState_ == PhotoState::Leaving) photoState_ = PhotoState::Dressing;
    });
    save_ = need(frame_, "save", kPhotoFrameFile);
    scaleUpDown(save_, kSavePulse.time, kSavePulse.up, kSavePulse.down);
    cross_ = need(frame_, "cross", kPhotoFrameFile);
}

bool GamePlaySceneDressUp::pressCamera(const easel::Vec2& point) {
    // Hidden while the photo is shown, it still answers at its place: a new photo.
    if (!hits(getCameraButton(), point)) return false;
    takePhoto();
    return true;
}

bool GamePlaySceneDressUp::pressSaveOrCross(const easel::Vec2& point) {
    const bool onSave = hits(save_, point);
    const bool onCross = !onSave && hits(cross_, point);
    if (!onSave && !onCross) return false;
    // Only a photo that is fully in view can be saved or closed: a second tap while it comes or goes
    // would send a second "savePhoto".
    if (photoState_ != PhotoState::Shown) return true;
    if (onSave) {
        savePhoto();
    } else {
        closePhoto();
    }
    return true;
}

void GamePlaySceneDressUp::takePhoto() {
    SendMessageWithParams(kInterstitialMessage);
    disableSceneTouch();
    // The shutter now; the completion sound only once the photo exists.
    playEffect(kShutterSound, false);
    // A frame still showing the last photo would be captured with the scene: take it out of view first.
    photoTimeline_->gotoFrameAndPause(0);
    photoState_ = PhotoState::Capturing;
    setPointersOpacity(0);
    stopTouchEffects();
    showTouchEffects(false);
    hideControls();
    // The photo shows the whole scene, not the layer squashed under a banner.
    setScale(1.0f, 1.0f);
    // The photo file has the same name every time: read it anew when it is shown. Of the rest only
    // what nothing shows goes: dropping pictures still on screen would have every one made afterwards
    // decoded and held twice.
    easel::TextureCache& cache = easel::TextureCache::instance();
    if (easel::Texture* lastPhoto = cache.textureForName(photoPath())) cache.removeTexture(lastPhoto);
    cache.removeUnusedTextures();
    // The capture holds this layer until it answers, and drops the answer once the layer has left.
    easel::captureScreen(
        this, [this](bool succeeded, const std::string& file) { onScreenShot(succeeded, file); }, kPhotoFile);
}

void GamePlaySceneDressUp::onScreenShot(bool succeeded, const std::string&) {
    enableSceneTouch();
    showTouchEffects(true);
    if (easel::Node* camera = getCameraButton()) camera->stopAllActions();
    // Twice, as every screen applies the fit: the first pass may only ask the host for the banner.
    setSceneScale(this);
    setSceneScale(this);
    if (!succeeded) {
        // Nothing to show: bring the controls back as closing the frame does, rather than leave the child
        // with no buttons at all.
        easel::Log::error("%s: the photo could not be taken; the controls come back", kClassName);
        photoState_ = PhotoState::Dressing;
        setPointersOpacity(255);
        showControls();
        return;
    }
    playEffect(kCompletionSound, false);
    photoTimeline_->play(kSnapIn, false);
    photoState_ = PhotoState::Arriving;
    pic_->setImage(photoPath());
    const easel::Size size = pic_->getContentSize();
    if (size.width > 0.0f && size.height > 0.0f) {
        pic_->setScale(picShownSize_.width / size.width, picShownSize_.height / size.height);
    }
}

void GamePlaySceneDressUp::savePhoto() {
    showControls();
    setPointersOpacity(255);
    playEffect(kSaveSound, false);
    photoTimeline_->play(kSnapOut, false);
    photoState_ = PhotoState::Leaving;
    SendMessageWithParams(kSaveMessage);
}

void GamePlaySceneDressUp::closePhoto() {
    setPointersOpacity(255);
    cross_->runAction(easel::Spawn::create(
        easel::Sequence::create(easel::ScaleTo::create(kCrossPressTime, 1.0f),
                                easel::ScaleTo::create(kCrossPressTime, kCrossPressedScale)),
        easel::Sequence::create(easel::TintTo::create(kCrossPressTime, kCrossPressedTint),
                                easel::TintTo::create(kCrossPressTime, kUntinted))));
    showControls();
    photoTimeline_->play(kSnapOut, false);
    photoState_ = PhotoState::Leaving;
}

void GamePlaySceneDressUp::showControls() {
    if (easel::Node* home = getHomeButton()) home->setVisible(true);
    if (easel::Node* camera = getCameraButton()) camera->setVisible(true);
    buttonPanel_->setVisible(true);
    for (easel::Node* button : categoryButtons_) button->setVisible(true);
    showSoundBtn();
}

void GamePlaySceneDressUp::hideControls() {
    if (easel::Node* home = getHomeButton()) home->setVisible(false);
    if (easel::Node* camera = getCameraButton()) camera->setVisible(false);
    grid_->setVisible(false);
    buttonPanel_->setVisible(false);
    for (easel::Node* button : categoryButtons_) button->setVisible(false);
    hideSoundBtn();
}

void GamePlaySceneDressUp::showTouchEffects(bool shown) {
    // Stopped effects still draw their living particles for a moment: the photo must not catch the
    // sparks of the finger that pressed the camera.
    for (easel::Node* effect : {static_cast<easel::Node*>(tapBurst_), static_cast<easel::Node*>(moveTrail_),
                                static_cast<easel::Node*>(getTouchSparkle())}) {
        if (effect != nullptr) effect->setVisible(shown);
    }
    if (!shown && getTouchSparkle() != nullptr) getTouchSparkle()->stop();
}

void GamePlaySceneDressUp::setPointersOpacity(std::uint8_t opacity) {
    for (easel::Node* pointer : pointers_) pointer->setOpacity(opacity);
}

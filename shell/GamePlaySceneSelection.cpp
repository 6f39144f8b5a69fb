#include "shell/GamePlaySceneSelection.h"

#include "activities/ActivityTable.h"
#include "bridge/MessageBridge.h"
#include "bridge/SettingsKeys.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/SceneReader.h"
#include "services/SceneFactory.h"
#include "services/ScreenSetUp.h"
#include "services/exitMenu.h"
#include "shell/MainMenu.h"

namespace {

const easel::Vec2 kSoundPosition(790.0f, 45.0f);
const easel::Vec2 kHomePosition(710.0f, 45.0f);
constexpr int kScreenZOrder = 0;
constexpr int kHomeZOrder = 5;
constexpr int kSparkleZOrder = 6;
constexpr int kLockZOrder = 7;
constexpr int kExitHelperZOrder = 30;
constexpr float kExitHelperGlobalZ = 10.0f;
constexpr float kZoomInDelay = 0.8f;
constexpr float kDogDelay = 1.0f;
constexpr const char* kClickSound = "sounds/selection.mp3";
// Every frame until the buttons have zoomed in.
constexpr const char* kLockFollowKey = "lockFollowsButtons";

}  // namespace

easel::Scene* GamePlaySceneSelection::createScene() {
    return createSceneWith<GamePlaySceneSelection>(kClassName);
}

GamePlaySceneSelection* GamePlaySceneSelection::create() { return createLayer<GamePlaySceneSelection>(); }

bool GamePlaySceneSelection::init() {
    if (!loadAd::init()) return false;
    easel::TextureCache::instance().removeAllTextures();

    listenToAccelerometer(this);
    listenToTouches(this, &GamePlaySceneSelection::onTouchBegan, &GamePlaySceneSelection::onTouchMoved,
                    &GamePlaySceneSelection::onTouchEnded, &GamePlaySceneSelection::onTouchEnded);

    markerIndex_ = easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition);

    setSceneScale(this);
    setSceneScale(this);

    touchSparkle_ = easel::ParticleSystem::create(kSparkleFile);

    loadScreen();
    placeMarkerRing();

    homeButton_ = easel::Sprite::create(kHomeImage);
    placeLocks();
    lockFollowsButtons();
    schedule([this](float) { lockFollowsButtons(); }, 0.0f, kLockFollowKey);

    collectData();
    if (!dressUpUnlocked_) schedule([this](float) { collectData(); }, kPollSeconds, kPollKey);
    return true;
}

void GamePlaySceneSelection::loadScreen() {
    screen_ = easel::SceneReader::createNode(kScreenFile);
    screenTimeline_ = easel::SceneReader::createTimeline(kScreenFile);

    easel::Node* bg = screen_->getChildByName("bg");
    buttonGroup_ = bg != nullptr ? bg->getChildByName("btns") : nullptr;
    buttonsTimeline_ = easel::SceneReader::createTimeline(kButtonsFile);
    if (buttonGroup_ != nullptr)
        buttonGroup_->runAction(buttonsTimeline_.get());
    else
        easel::Log::error("%s: no \"bg/btns\" in %s", kClassName, kScreenFile);

    for (const ActivityRow& activity : activityTable()) {
        easel::Node* button = screen_->getChildByName(activity.button);
        if (button == nullptr)
            easel::Log::error("%s: no \"%s\" in %s", kClassName, activity.button, kScreenFile);
        buttons_.push_back(button);
    }
    circle_ = screen_->getChildByName("Circle");
    if (circle_ == nullptr) easel::Log::error("%s: no \"Circle\" in %s", kClassName, kScreenFile);
}

void GamePlaySceneSelection::placeMarkerRing() {
    if (circle_ == nullptr) return;
    // The ring stands on the button of the activity whose marker is stored. Only the rows' markers are
    // ever written; anything else (a host or an old build) leaves the ring where the scene file put it.
    const ActivityRow* activity = findActivityByMarker(markerIndex_);
    if (activity == nullptr) {
        easel::Log::warning(
            "%s: \"HandPointerPosition\" %d is outside 0-%zu; the marker ring stays where it is", kClassName,
            markerIndex_, activityTable().size() - 1);
        return;
    }
    const easel::Node* button = buttons_[static_cast<std::size_t>(activity - activityTable().data())];
    if (button != nullptr) circle_->setPosition(button->getPosition());
}

void GamePlaySceneSelection::placeLocks() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (activityTable()[i].entry != HubEntry::LockedUntilRewardVideo) continue;
        easel::Sprite* lock = easel::Sprite::create(kLockImage);
        if (buttons_[i] != nullptr) lock->setPosition(buttons_[i]->getPosition());
        addChild(lock, kLockZOrder);
        locks_.push_back(lock);
    }
}

void GamePlaySceneSelection::lockFollowsButtons() {
    if (buttonGroup_ == nullptr) return;
    for (easel::Sprite* lock : locks_) lock->setScale(buttonGroup_->getScaleX(), buttonGroup_->getScaleY());
}

void GamePlaySceneSelection::collectData() {
    dressUpUnlocked_ = easel::Settings::instance().getBoolForKey(keys::video10Viewed);
    if (!dressUpUnlocked_) return;
    for (easel::Sprite* lock : locks_) lock->setVisible(false);
    unschedule(kPollKey);
}

void GamePlaySceneSelection::onEnter() {
    addChild(screen_.get(), kScreenZOrder);
    addSoundButton(kSoundPosition, this);
    showSoundBtn();
    addStoppedParticles(this, touchSparkle_.get(), kSparkleZOrder);
    homeButton_->setPosition(kHomePosition);
    addChild(homeButton_.get(), kHomeZOrder);
    screen_->runAction(screenTimeline_.get());

    // Creation may give null, and then the hub simply has no helper.
    if (exitMenu* helper = exitMenu::createExitMenu(nullptr, this)) {
        helper->setGlobalZOrder(kExitHelperGlobalZ);
        addChild(helper, kExitHelperZOrder);
    }
    // The base class enters last, when the children added above are already in the tree.
    loadAd::onEnter();
}

void GamePlaySceneSelection::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    stopAllEffect();
    runAction(easel::Sequence::create(easel::DelayTime::create(kZoomInDelay), easel::CallFunc::create([this] {
                                          screenTimeline_->play("zoomIn", false);
                                      }),
                                      easel::DelayTime::create(kDogDelay), easel::CallFunc::create([this] {
                                          unschedule(kLockFollowKey);
                                          lockFollowsButtons();
                                          screenTimeline_->play("dogMove", true);
                                          if (circle_ != nullptr) circle_->setVisible(true);
                                          buttonsTimeline_->play("btnAni", true);
                                      })));
}

bool GamePlaySceneSelection::onTouchBegan(easel::Touch* touch, easel::Event*) {
    if (!isSceneTouchEnable()) return false;
    const easel::Vec2 point = convertToNodeSpace(touch->getLocation());
    touchSparkle_->setPosition(point);
    touchSparkle_->reset();

    if (homeButton_->getBoundingBox().containsPoint(point)) {
        goHome();
        return false;
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i] == nullptr || !buttons_[i]->getBoundingBox().containsPoint(point)) continue;
        const ActivityRow& activity = activityTable()[i];
        if (activity.entry != HubEntry::LockedUntilRewardVideo) {
            leaveFor(activity);
            return false;
        }
        // A locked button claims its touch, unlocked or not.
        if (dressUpUnlocked_)
            leaveFor(activity);
        else
            SendMessageWithParams("callUnityAd10");
        return true;
    }
    return true;
}

void GamePlaySceneSelection::onTouchMoved(easel::Touch* touch, easel::Event*) {
    touchSparkle_->setPosition(convertToNodeSpace(touch->getLocation()));
}

void GamePlaySceneSelection::onTouchEnded(easel::Touch*, easel::Event*) { touchSparkle_->stop(); }

void GamePlaySceneSelection::stopEverything() {
    // Clears the listeners of the whole dispatcher, not just this layer's, so call it only when a
    // scene change follows.
    easel::Director::instance().getEventDispatcher().removeAllEventListeners();
    stopAllActions();
    stopAllEffect();
}

void GamePlaySceneSelection::goHome() {
    stopEverything();
    // Played after stopEverything, which would cut it off.
    playEffect(kClickSound, false);
    // Created after the listeners are cleared, because the menu's init registers its own and they
    // would be removed too.
    runScene(MainMenu::createScene());
}

void GamePlaySceneSelection::leaveFor(const ActivityRow& activity) {
    stopEverything();
    if (activity.entry == HubEntry::AfterInterstitial) loadInterAd(this, nullptr);
    playEffect(kClickSound, false);
    runScene(activity.createScene());
}

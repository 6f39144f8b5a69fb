#include "shell/GamePlaySceneSelection.h"

#include "activities/cleaning/GamePlaySceneCleaning.h"
#include "activities/drawing/GamePlaySceneDrawing.h"
#include "activities/dressup/GamePlaySceneDressUp.h"
#include "activities/eating/GamePlaySceneEating.h"
#include "activities/instruments/GamePlaySceneInstrumentRepairing.h"
#include "activities/puzzle/GamePlayScenePuzzleSloving.h"
#include "bridge/MessageBridge.h"
#include "bridge/ads/exitMenu.h"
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
#include "shell/MainMenu.h"
#include "shell/SettingsKeys.h"

namespace {

// Hub order. An activity plugs in by putting its createScene here.
constexpr HubActivity kActivities[] = {
    {"btn1", "cleaning", "GamePlaySceneCleaning", &GamePlaySceneCleaning::createScene, true},
    {"btn2", "drawing", "GamePlaySceneDrawing", &GamePlaySceneDrawing::createScene, true},
    {"btn3", "instruments", "GamePlaySceneInstrumentRepairing",
     &GamePlaySceneInstrumentRepairing::createScene, true},
    {"btn4", "puzzle", "GamePlayScenePuzzleSloving", &GamePlayScenePuzzleSloving::createScene, true},
    {"btn5", "eating", "GamePlaySceneEating", &GamePlaySceneEating::createScene, true},
    {"btn6", "dressup", "GamePlaySceneDressUp", &GamePlaySceneDressUp::createScene, false},
};
constexpr std::size_t kDressUp = 5;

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

std::span<const HubActivity> GamePlaySceneSelection::activities() { return kActivities; }

const HubActivity* GamePlaySceneSelection::findActivity(std::string_view name) {
    for (const HubActivity& activity : kActivities)
        if (name == activity.name) return &activity;
    return nullptr;
}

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
    lock_ = easel::Sprite::create(kLockImage);
    lock_->setPosition(buttons_[kDressUp] != nullptr ? buttons_[kDressUp]->getPosition()
                                                     : kMarkerPositions[0]);
    addChild(lock_, kLockZOrder);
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

    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = screen_->getChildByName(kActivities[i].button);
        if (buttons_[i] == nullptr)
            easel::Log::error("%s: no \"%s\" in %s", kClassName, kActivities[i].button, kScreenFile);
    }
    circle_ = screen_->getChildByName("Circle");
    if (circle_ == nullptr) easel::Log::error("%s: no \"Circle\" in %s", kClassName, kScreenFile);
}

void GamePlaySceneSelection::placeMarkerRing() {
    if (circle_ == nullptr) return;
    // Only 0..5 are ever written; anything else (a host or an old build) leaves the ring where the
    // scene file put it.
    if (markerIndex_ < 0 || markerIndex_ >= kMarkerCount) {
        easel::Log::warning(
            "%s: \"HandPointerPosition\" %d is outside 0-%d; the marker ring stays where it is", kClassName,
            markerIndex_, kMarkerCount - 1);
        return;
    }
    circle_->setPosition(kMarkerPositions[static_cast<std::size_t>(markerIndex_)]);
}

void GamePlaySceneSelection::lockFollowsButtons() {
    if (buttonGroup_ != nullptr) lock_->setScale(buttonGroup_->getScaleX(), buttonGroup_->getScaleY());
}

void GamePlaySceneSelection::collectData() {
    dressUpUnlocked_ = easel::Settings::instance().getBoolForKey(keys::video10Viewed);
    if (!dressUpUnlocked_) return;
    if (lock_ != nullptr) lock_->setVisible(false);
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

    if (exitMenu* helper = exitMenu::createExitMenu(nullptr, this)) {
        helper->setGlobalZOrder(kExitHelperGlobalZ);
        addChild(helper, kExitHelperZOrder);
    }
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
        const HubActivity& activity = kActivities[i];
        if (i == kDressUp) {
            if (!dressUpUnlocked_) {
                SendMessageWithParams("callUnityAd10");
                return true;
            }
            leaveFor(activity);
            return true;
        }
        leaveFor(activity);
        return false;
    }
    return true;
}

void GamePlaySceneSelection::onTouchMoved(easel::Touch* touch, easel::Event*) {
    touchSparkle_->setPosition(convertToNodeSpace(touch->getLocation()));
}

void GamePlaySceneSelection::onTouchEnded(easel::Touch*, easel::Event*) { touchSparkle_->stop(); }

void GamePlaySceneSelection::stopEverything() {
    easel::Director::instance().getEventDispatcher().removeAllEventListeners();
    stopAllActions();
    stopAllEffect();
}

void GamePlaySceneSelection::goHome() {
    stopEverything();
    playEffect(kClickSound, false);
    runScene(MainMenu::createScene());
}

void GamePlaySceneSelection::leaveFor(const HubActivity& activity) {
    if (activity.createScene == nullptr) {
        // Nothing is torn down, so the hub keeps working.
        easel::Log::info("%s: %s (%s) is not built yet; staying in the hub", kClassName, activity.className,
                         activity.button);
        return;
    }
    stopEverything();
    if (activity.interstitialFirst) loadInterAd(this, nullptr);
    playEffect(kClickSound, false);
    runScene(activity.createScene());
}

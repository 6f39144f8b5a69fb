/*
 * Builds the menu in two stages: init loads the screen, the timelines and the touch particles into
 * held references, and onEnter puts them into the tree and creates the promotion panel. When the
 * transition is over, a one-shot intro and the looping animations start side by side, and the
 * intro's last step sets titleReady_, which lets the title react to taps. Touches are handled
 * entirely in onTouchBegan, which can open the store search, animate the title or call play. play
 * shuts the menu down before it creates the hub's scene.
 */
#include "shell/MainMenu.h"

#include <string>

#include "bridge/MessageBridge.h"
#include "bridge/SettingsKeys.h"
#include "services/promotion/ParentalGate.h"
#include "services/promotion/mainAd.h"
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
#include "services/Steps.h"
#include "shell/GamePlaySceneSelection.h"
#include "shell/MainMenuScene.h"

namespace {

const easel::Vec2 kSoundPosition(60.0f, 580.0f);
const easel::Vec2 kTopBandPosition(0.0f, 640.0f);
constexpr float kTopBandScaleX = 9.8f;
constexpr float kTopBandScaleY = 10.0f;
constexpr int kScreenZOrder = 0;
constexpr int kParticlesZOrder = 6;
constexpr int kTopBandZOrder = 20;
constexpr int kPromotionZOrder = 30;

// The next three waits add up to kIntroSeconds in the header, so a change to one of them needs the
// same change there.
constexpr float kWelcomeDelay = 1.0f;
constexpr float kIncomingDelay = 0.4f;
constexpr float kIncomingSeconds = 1.66f;
constexpr float kTitleClickSeconds = 1.0f;
constexpr float kCh4FirstDelay = 0.5f;
constexpr float kCh4Pause = 4.0f;

constexpr const char* kClickSound = "sounds/selection.mp3";
constexpr const char* kTouchParticles = "particles/click_1.plist";

// The scripted animation each character loops once the menu is in; "ch4" (index 3) runs its own
// endless sequence instead.
constexpr const char* kScriptedLoops[MainMenu::kCharacterCount] = {"MainAni", "MainAni0", "MainAni", nullptr,
                                                                   "TeacherMainAni"};
// Must name the nullptr entry above: startEndlessSequence drives this character's scripted
// timeline, and a loop started on it as well would compete with that sequence.
constexpr std::size_t kCh4 = 3;

// A missing child is logged and comes back as nullptr, and the menu carries on without it, so code
// that uses the result has to check it first.
easel::Node* childOf(easel::Node* screen, const char* name) {
    easel::Node* child = screen->getChildByName(name);
    if (child == nullptr) easel::Log::error("MainMenu: no \"%s\" in %s", name, MainMenu::kScreenFile);
    return child;
}

// A missing node counts as not hit, so the pointers from childOf can be passed in unchecked.
bool hits(const easel::Node* node, const easel::Vec2& point) {
    return node != nullptr && node->getBoundingBox().containsPoint(point);
}

// An empty reference makes this a no-op, so callers need no check of their own.
void playOn(const easel::RefPtr<easel::Timeline>& timeline, const char* animation, bool loop) {
    if (timeline) timeline->play(animation, loop);
}

}  // namespace

// Lets the loading screen reach the menu without including MainMenu.h.
easel::Scene* createMainMenuScene() { return MainMenu::createScene(); }

easel::Scene* MainMenu::createScene() { return createSceneWith<MainMenu>(kClassName); }

MainMenu* MainMenu::create() { return createLayer<MainMenu>(); }

bool MainMenu::init() {
    if (!loadAd::init()) return false;
    // Comes before loadScreen, so the purge cannot hit the images of the menu's own screen.
    easel::TextureCache::instance().removeAllTextures();
    easel::Settings& settings = easel::Settings::instance();
    settings.setBoolForKey(keys::bannerAllowed, true);

    listenToAccelerometer(this);
    // onTouchEnded fills the last two slots and does nothing, since a touch is dealt with
    // completely when it begins.
    listenToTouches(this, &MainMenu::onTouchBegan, nullptr, &MainMenu::onTouchEnded, &MainMenu::onTouchEnded);

    adShowing_ = false;
    titleReady_ = false;
    settings.setIntegerForKey(keys::HandPointerPosition, 0);

    touchParticles_ = easel::ParticleSystem::create(kTouchParticles);
    // Has to run before loadCharacters, which looks up its nodes in screen_.
    loadScreen();
    loadCharacters();
    return true;
}

void MainMenu::loadScreen() {
    screen_ = easel::SceneReader::createNode(kScreenFile);
    screenTimeline_ = easel::SceneReader::createTimeline(kScreenFile);
    playBtn_ = childOf(screen_.get(), "playBtn");
    dummy_ = childOf(screen_.get(), "Dummy");
    moreFun_ = childOf(screen_.get(), "moreFun");
    title_ = childOf(screen_.get(), "title");
    playTimeline_ = easel::SceneReader::createTimeline("playBtn.csb");
    moreFunTimeline_ = easel::SceneReader::createTimeline("moreFun.csb");
    titleTimeline_ = easel::SceneReader::createTimeline("title.csb");
}

void MainMenu::loadCharacters() {
    for (int n = 1; n <= kCharacterCount; ++n) {
        // Nodes and files count from 1 and the array from 0: n = 4 fills characters_[3] from "ch4"
        // and "MainChar4.csb".
        Character& character = characters_[static_cast<std::size_t>(n - 1)];
        character.node = childOf(screen_.get(), ("ch" + std::to_string(n)).c_str());
        const std::string file = "MainChar" + std::to_string(n) + ".csb";
        // Two timelines from the same file let a character breathe and play its scripted animation
        // at the same time, each with its own position.
        character.idle = easel::SceneReader::createTimeline(file);
        character.scripted = easel::SceneReader::createTimeline(file);
        // Only this character is skipped; its timelines stay set but run on no node.
        if (character.node == nullptr) continue;
        character.node->runAction(character.idle.get());
        character.node->runAction(character.scripted.get());
        character.idle->gotoFrameAndPause(0);
        character.idle->play("Breathing", true);
    }
}

void MainMenu::onEnter() {
    playbackGroundMusic("bg.mp3");
    addSoundButton(kSoundPosition, this);

    addStoppedParticles(this, touchParticles_.get(), kParticlesZOrder);

    addChild(screen_.get(), kScreenZOrder);
    screen_->runAction(screenTimeline_.get());
    if (playBtn_ != nullptr) playBtn_->runAction(playTimeline_.get());
    if (moreFun_ != nullptr) moreFun_->runAction(moreFunTimeline_.get());
    if (title_ != nullptr) title_->runAction(titleTimeline_.get());

    // Above the design area: it only shows when the banner fit squashes the layer.
    topBand_ = easel::Sprite::create("black.png");
    topBand_->setAnchorPoint(easel::Vec2(0.0f, 0.0f));
    topBand_->setScale(kTopBandScaleX, kTopBandScaleY);
    topBand_->setPosition(kTopBandPosition);
    addChild(topBand_, kTopBandZOrder);

    easel::Settings& settings = easel::Settings::instance();
    settings.setBoolForKey(keys::bannerAllowed, true);
    // promotion_ is a plain pointer, so a panel from an earlier entry leaves the tree before the
    // pointer is overwritten; otherwise it would stay on screen with nothing here referring to it.
    if (promotion_ != nullptr) promotion_->removeFromParent();
    promotion_ = mainAd::createmainAd(nullptr, this);
    // onTouchBegan refuses touches while this is true, so a value left over in the settings would
    // lock the menu.
    settings.setBoolForKey(keys::isAdShowing, false);
    settings.setBoolForKey(keys::isOnMain, true);
    SendMessageWithParams("hideAd");

    // Drops any vertical scale left on the layer before setSceneScale fits it again.
    setScaleY(1.0f);
    if (promotion_ != nullptr) addChild(promotion_, kPromotionZOrder);
    setSceneScale(this);

    // Comes last, so the base class finds the children, the settings and the scale already in
    // place.
    loadAd::onEnter();
}

void MainMenu::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    startIntro();
    startEndlessSequence();
    playOn(screenTimeline_, "mainAni", true);
    for (std::size_t i = 0; i < characters_.size(); ++i)
        if (kScriptedLoops[i] != nullptr) playOn(characters_[i].scripted, kScriptedLoops[i], true);
}

// One sequence, timed from the end of the transition: the welcome sound at 1.0 s, the incoming
// animations at 1.4 s, the endless loops at 3.06 s. It runs as an action of this layer, so
// stopAllActions in play also cuts off an intro that is still going.
void MainMenu::startIntro() {
    runAction(
        easel::Sequence::create(easel::DelayTime::create(kWelcomeDelay),
                                easel::CallFunc::create([this] { playEffect("sounds/welcome.mp3", false); }),
                                easel::DelayTime::create(kIncomingDelay), easel::CallFunc::create([this] {
                                    playOn(moreFunTimeline_, "inComing", false);
                                    playOn(titleTimeline_, "inComing", false);
                                    playOn(playTimeline_, "inComing", false);
                                }),
                                easel::DelayTime::create(kIncomingSeconds), easel::CallFunc::create([this] {
                                    playOn(playTimeline_, "ani", true);
                                    playOn(moreFunTimeline_, "ani", true);
                                    playOn(titleTimeline_, "ani", true);
                                    // Until this point a tap on the title is ignored, so "click"
                                    // cannot break into "inComing" on the same timeline.
                                    titleReady_ = true;
                                })));
}

void MainMenu::startEndlessSequence() {
    // The steps capture a copy of this reference, which keeps the timeline alive for as long as
    // they exist.
    easel::RefPtr<easel::Timeline> ch4 = characters_[kCh4].scripted;
    // One round lasts 0.5 + 4 + 4 = 8.5 s. The last step plays nothing; it leaves "MainAni1" its
    // time before the round starts again.
    kit::runStepsForever(*this, {
                                    {kCh4FirstDelay, [ch4] { playOn(ch4, "MainAni0", false); }},
                                    {kCh4Pause, [ch4] { playOn(ch4, "MainAni1", false); }},
                                    {kCh4Pause, nullptr},
                                });
}

bool MainMenu::onTouchBegan(easel::Touch* touch, easel::Event*) {
    // Read afresh at each touch, so a change made elsewhere counts from the next touch on.
    adShowing_ = easel::Settings::instance().getBoolForKey(keys::isAdShowing);
    if (!isSceneTouchEnable() || adShowing_) return false;

    // The layer may be squashed by setSceneScale, so the touch is brought into its space before it
    // is compared with the nodes' boxes.
    const easel::Vec2 point = convertToNodeSpace(touch->getLocation());
    touchParticles_->setPosition(point);
    touchParticles_->reset();

    if (hits(dummy_, point)) {
        stopAllEffect();
        playEffect(kClickSound, false);
        ParentalGate::openAddress(this, kStoreSearch);
    }
    if (hits(playBtn_, point)) {
        play();
        return false;
    }
    if (hits(title_, point) && titleReady_) {
        // Works as a lock: further taps are ignored until the sequence below sets it again after 1
        // s, so "click" is not restarted halfway.
        titleReady_ = false;
        playEffect("welcome.mp3", false);
        title_->runAction(easel::Sequence::create(
            easel::CallFunc::create([this] { playOn(titleTimeline_, "click", false); }),
            easel::DelayTime::create(kTitleClickSeconds),
            easel::CallFunc::create([this] { titleReady_ = true; })));
    }
    return true;
}

void MainMenu::onTouchEnded(easel::Touch*, easel::Event*) {}

void MainMenu::play() {
    stopAllEffect();
    playEffect(kClickSound, false);
    playOn(playTimeline_, "outGoing", false);
    easel::Settings& settings = easel::Settings::instance();
    settings.setBoolForKey(keys::firstLoad, false);

    // Stops a second tap from asking for another hub scene. It clears the whole dispatcher, so it
    // must stay ahead of createScene below, or listeners registered in the hub's set-up would go
    // too.
    easel::Director::instance().getEventDispatcher().removeAllEventListeners();
    stopAllActions();
    // This also ends the click started at the top of the method, which is played once more below.
    stopAllEffect();
    loadBannerAd(this);

    // Reverses onEnter, which set isOnMain and sent "hideAd".
    settings.setBoolForKey(keys::isOnMain, false);
    SendMessageWithParams("showAd");
    SendMessageWithParams("requestAdMobInterstitial");

    playEffect(kClickSound, false);
    runScene(GamePlaySceneSelection::createScene());
}

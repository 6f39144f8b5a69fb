/*
 * Fills a loading bar on a timer and then moves on to the main menu; the bar measures time, not
 * work done. init builds the display and makes the first call to makeLoad, which then schedules
 * itself until getProgress reads 100.
 */
#include "shell/Splash.h"

#include <algorithm>

#include "bridge/SettingsKeys.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ProgressBar.h"
#include "engine/timeline/SceneReader.h"
#include "services/SceneFactory.h"
#include "shell/MainMenuScene.h"

namespace {

constexpr float kFull = 100.0f;
const easel::Vec2 kTitlePosition(480.0f, 426.0f);

}  // namespace

easel::Scene* Splash::createScene() { return createSceneWith<Splash>("Splash"); }

Splash* Splash::create() { return createLayer<Splash>(); }

bool Splash::init() {
    if (!loadAd::init()) return false;
    easel::TextureCache::instance().removeAllTextures();
    resetPromotionKeys();
    showLoadingDisplay();
    return true;
}

void Splash::resetPromotionKeys() {
    easel::Settings& settings = easel::Settings::instance();
    // "NULL" is stored as ordinary text, so code reading these keys has to compare with that word.
    for (const char* key : {keys::rulesMetaResponce, keys::rulesExitMetaResponce, keys::exitImagePath,
                            keys::adImagePath, keys::newImagePath})
        settings.setStringForKey(key, "NULL");
    settings.setBoolForKey(keys::laodingImages, true);
    settings.setBoolForKey(keys::downloadAdImageComplete, false);
    settings.setBoolForKey(keys::downloadExitImageComplete, false);
    settings.setBoolForKey(keys::downloadThumbImageComplete, false);
}

void Splash::showLoadingDisplay() {
    disableSceneTouch();
    setSceneScale(this);

    screen_ = easel::SceneReader::createNode(kScreenFile);
    addChild(screen_, kScreenZOrder);
    // The cast gives nullptr both for a missing child and for one of another type, so either case
    // falls back to fallbackPercent_.
    loadingBar_ = dynamic_cast<easel::ProgressBar*>(screen_->getChildByName(kBarName));
    if (loadingBar_ == nullptr)
        easel::Log::error("Splash: no progress bar \"%s\" in %s; counting without it", kBarName, kScreenFile);

    titleParticles_ = easel::ParticleSystem::create(kTitleParticles);
    titleParticles_->setPosition(kTitlePosition);
    screen_->addChild(titleParticles_, kParticlesZOrder);
    titleParticles_->start();

    makeLoad();
}

float Splash::getProgress() const {
    return loadingBar_ != nullptr ? loadingBar_->getPercent() : fallbackPercent_;
}

// Counting from 0, 66 steps give 99 and the 67th would give 100.5, which is cut to 100. The first
// step runs at once, so filling takes 66 waits of 0.1 s, about 6.6 s.
void Splash::makeLoad() {
    if (handedOver_) return;
    if (loadingBar_ != nullptr)
        loadingBar_->setPercent(loadingBar_->getPercent() + kStep);
    else
        fallbackPercent_ = std::min(kFull, fallbackPercent_ + kStep);

    // The bar clamps, so the step that would pass 100 lands on it exactly.
    if (getProgress() != kFull) {
        runAction(easel::Sequence::create(easel::DelayTime::create(kStepSeconds),
                                          easel::CallFunc::create([this] { makeLoad(); })));
        return;
    }
    // Set before the scene change is requested, so a further call to this public method returns at
    // the top and cannot request a second one.
    handedOver_ = true;
    if (isRunning()) {
        handOver();
        return;
    }
    // Full already in the set-up (a bar that starts near 100): a scene change asked for now would lose
    // to the one that is about to show this scene, and the game would stay here. Hand over once on stage.
    runAction(easel::CallFunc::create([this] { handOver(); }));
}

void Splash::handOver() {
    enableSceneTouch();
    // Must come before createMainMenuScene: MainMenu::init registers its touch and accelerometer
    // listeners while the scene is being created, and clearing the dispatcher afterwards would
    // leave the menu deaf.
    easel::Director::instance().getEventDispatcher().removeAllEventListeners();
    runScene(createMainMenuScene());
}

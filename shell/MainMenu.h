#pragma once
// The title screen: the animated classroom with its five characters, the title, the play button (to
// the hub), the more-games area (the store's search, through the grown-up gate), the sound button,
// the background music, and the promotion overlay (mainAd) whose "isAdShowing" makes the menu ignore
// touches.

#include <array>

#include "engine/base/RefPtr.h"
#include "services/loadAd.h"

namespace easel {
class Event;
class Node;
class ParticleSystem;
class Scene;
class Sprite;
class Timeline;
class Touch;
}  // namespace easel

class mainAd;

class MainMenu : public loadAd {
  public:
    static constexpr const char* kClassName = "MainMenu";
    static constexpr const char* kScreenFile = "mainMenu.csb";
    static constexpr const char* kStoreSearch = "market://search?q=pub:Kestrow";
    static constexpr int kCharacterCount = 5;
    // The intro ends this long after the enter transition has finished (1.0 + 0.4 + 1.66 s).
    static constexpr float kIntroSeconds = 3.06f;

    static easel::Scene* createScene();
    static MainMenu* create();
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    bool onTouchBegan(easel::Touch* touch, easel::Event* event);
    void onTouchEnded(easel::Touch* touch, easel::Event* event);

    bool isTitleReady() const { return titleReady_; }
    easel::Node* getScreen() const { return screen_.get(); }
    mainAd* getPromotionPanel() const { return promotion_; }
    easel::Sprite* getTopBand() const { return topBand_; }

  private:
    struct Character {
        easel::Node* node = nullptr;
        easel::RefPtr<easel::Timeline> idle;
        easel::RefPtr<easel::Timeline> scripted;
    };

    void loadScreen();
    void loadCharacters();
    void play();
    void startIntro();
    void startEndlessSequence();

    // Loaded in the set-up and added on entering, so held until then.
    easel::RefPtr<easel::Node> screen_;
    easel::RefPtr<easel::ParticleSystem> touchParticles_;
    easel::RefPtr<easel::Timeline> screenTimeline_;
    easel::RefPtr<easel::Timeline> playTimeline_;
    easel::RefPtr<easel::Timeline> moreFunTimeline_;
    easel::RefPtr<easel::Timeline> titleTimeline_;
    // Children of the screen, which owns them.
    easel::Node* playBtn_ = nullptr;
    easel::Node* dummy_ = nullptr;
    easel::Node* moreFun_ = nullptr;
    easel::Node* title_ = nullptr;
    std::array<Character, kCharacterCount> characters_{};
    // Children of this layer.
    easel::Sprite* topBand_ = nullptr;
    mainAd* promotion_ = nullptr;

    bool adShowing_ = false;
    bool titleReady_ = false;
};

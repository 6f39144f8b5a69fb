#pragma once
// The activity hub: a classroom with six activity buttons, the marker ring on the button of the
// activity last left, the dress-up lock (lifted by a reward video, polled every 0.2 s) and a home
// button back to the main menu.

#include <array>
#include <span>
#include <string_view>

#include "bridge/ads/loadAd.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace easel {
class Event;
class Node;
class ParticleSystem;
class Scene;
class Sprite;
class Timeline;
class Touch;
struct Acceleration;
}  // namespace easel

// One activity of the hub. An activity that is not built yet has no factory: its button logs that
// and the hub stays.
struct HubActivity {
    const char* button;     // "btn1".."btn6"
    const char* name;       // autoplay's name for it ("cleaning")
    const char* className;  // the scene class it starts
    easel::Scene* (*createScene)();
    bool interstitialFirst;
};

class GamePlaySceneSelection : public loadAd {
  public:
    static constexpr const char* kClassName = "GamePlaySceneSelection";
    static constexpr const char* kScreenFile = "selection.csb";
    static constexpr const char* kButtonsFile = "selectionbtnsAni.csb";
    static constexpr const char* kHomeImage = "home.png";
    static constexpr const char* kLockImage = "lock.png";
    static constexpr const char* kSparkleFile = "particles/tinyExp.plist";
    static constexpr const char* kPollKey = "collectDataKey";
    static constexpr float kPollSeconds = 0.2f;
    static constexpr int kMarkerCount = 6;

    // Marker ring positions, indexed by "HandPointerPosition".
    static constexpr std::array<easel::Vec2, kMarkerCount> kMarkerPositions = {{
        {735.89f, 377.83f},  // 0 "btn6" dress-up, also the main menu's value
        {487.94f, 371.79f},  // 1 "btn1" cleaning
        {196.33f, 368.41f},  // 2 "btn2" drawing
        {157.38f, 535.67f},  // 3 "btn3" instrument repairing
        {561.59f, 534.93f},  // 4 "btn4" puzzle
        {793.83f, 536.84f},  // 5 "btn5" eating
    }};

    // In the order the touch handler tests them (after the home button).
    static std::span<const HubActivity> activities();
    // nullptr for an unknown name.
    static const HubActivity* findActivity(std::string_view name);

    static easel::Scene* createScene();
    static GamePlaySceneSelection* create();
    bool init() override;

    void collectData();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    bool onTouchBegan(easel::Touch* touch, easel::Event* event);
    void onTouchMoved(easel::Touch* touch, easel::Event* event);
    void onTouchEnded(easel::Touch* touch, easel::Event* event);

    bool isDressUpUnlocked() const { return dressUpUnlocked_; }
    int getMarkerIndex() const { return markerIndex_; }
    easel::Node* getScreen() const { return screen_.get(); }
    easel::Node* getMarkerRing() const { return circle_; }
    easel::Sprite* getHomeButton() const { return homeButton_.get(); }
    easel::Sprite* getLock() const { return lock_; }

  private:
    void loadScreen();
    void placeMarkerRing();
    // The lock sits on the dress-up button, so it takes the size of the buttons' group: nothing before
    // they zoom in, then growing with them.
    void lockFollowsButtons();
    // Leaves for the scene; with no scene (an activity not built yet) the hub stays.
    void leaveFor(const HubActivity& activity);
    void goHome();
    void stopEverything();

    // Created in the set-up and added on entering, so held until then; the rest are children of this
    // layer's tree, which owns them.
    easel::RefPtr<easel::Node> screen_;
    easel::RefPtr<easel::Sprite> homeButton_;
    easel::RefPtr<easel::ParticleSystem> touchSparkle_;
    easel::Node* buttonGroup_ = nullptr;
    easel::Node* circle_ = nullptr;
    std::array<easel::Node*, 6> buttons_{};
    easel::Sprite* lock_ = nullptr;
    easel::RefPtr<easel::Timeline> screenTimeline_;
    easel::RefPtr<easel::Timeline> buttonsTimeline_;
    int markerIndex_ = 0;
    bool dressUpUnlocked_ = false;
};

#pragma once
// The activity hub: a classroom with a button per row of the activity table, the marker ring on the
// button of the activity last left, a lock on each button locked until the reward video (lifted once it
// is watched, polled every 0.2 s) and a home button back to the main menu.

#include <vector>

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
struct Acceleration;
}  // namespace easel

struct ActivityRow;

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
    // The lock of the first locked button; nullptr when no row is locked.
    easel::Sprite* getLock() const { return locks_.empty() ? nullptr : locks_.front(); }

  private:
    void loadScreen();
    void placeMarkerRing();
    void placeLocks();
    // A lock sits on its button, so it takes the size of the buttons' group: nothing before they zoom
    // in, then growing with them.
    void lockFollowsButtons();
    void leaveFor(const ActivityRow& activity);
    void goHome();
    void stopEverything();

    // Created in the set-up and added on entering, so held until then; the rest are children of this
    // layer's tree, which owns them.
    easel::RefPtr<easel::Node> screen_;
    easel::RefPtr<easel::Sprite> homeButton_;
    easel::RefPtr<easel::ParticleSystem> touchSparkle_;
    easel::Node* buttonGroup_ = nullptr;
    easel::Node* circle_ = nullptr;
    // One per row of the activity table, in its order; nullptr for a button missing from the scene file.
    std::vector<easel::Node*> buttons_;
    std::vector<easel::Sprite*> locks_;
    easel::RefPtr<easel::Timeline> screenTimeline_;
    easel::RefPtr<easel::Timeline> buttonsTimeline_;
    int markerIndex_ = 0;
    bool dressUpUnlocked_ = false;
};

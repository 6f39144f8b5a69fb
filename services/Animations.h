#pragma once
// The common base of every scene and panel class: the global touch lock (stored under "touchState", so
// any scene or panel can lock or unlock whatever scene is current), the endless attention actions, and
// the one way the game changes scenes (a 0.5 s fade through black).

#include "services/Music.h"
#include "services/loadBanner.h"

namespace easel {
class Node;
class Scene;
}  // namespace easel

class Animations : public loadBanner {
  public:
    static constexpr float kSceneFadeSeconds = 0.5f;

    // Writes "touchState" = true after its Music member has re-applied the stored music volume, so
    // every new scene or panel starts unlocked.
    Animations();

    void enableSceneTouch();
    void disableSceneTouch();
    bool isSceneTouchEnable() const;

    // Replaces the running scene through the fade. A null scene (a failed set-up) is logged and the
    // current scene stays.
    void runScene(easel::Scene* scene);
    void runWithInterScene(easel::Scene* scene);

    // Each runs forever on the node, from when it is on stage; call once per node.
    // wait t, scale to up over t, wait t, scale to down over t; the 4 t cycle bounce-in-out eased.
    void scaleUpDown(easel::Node* node, float t, float up, float down);
    // move by (dx, dy) over t and back over t, the 2 t cycle exponential-in-out eased.
    void shakeNodeEase(easel::Node* node, float dx, float dy, float t);
    // The same without easing.
    void shakeNode(easel::Node* node, float dx, float dy, float t);
    // Stops the node's actions, tints it back to white at once and sets its scale to 1.
    void reSetNode(easel::Node* node);

  private:
    Music music_;
};

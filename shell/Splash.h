#pragma once
// The loading screen: resets the promotion keys, shows "loadingSc.csb" with its bar "LoadingBar_0" and
// the title particles, and fills the bar by 1.5 every 0.1 s. When the bar is full it hands over to the
// main menu. Touches stay locked for its whole life.

#include "services/loadAd.h"

namespace easel {
class Node;
class ParticleSystem;
class ProgressBar;
class Scene;
}  // namespace easel

class Splash : public loadAd {
  public:
    static constexpr const char* kScreenFile = "loadingSc.csb";
    static constexpr const char* kBarName = "LoadingBar_0";
    static constexpr const char* kTitleParticles = "Adloading/title.plist";
    static constexpr int kScreenZOrder = 20;
    static constexpr int kParticlesZOrder = 2;
    static constexpr float kStep = 1.5f;
    static constexpr float kStepSeconds = 0.1f;

    static easel::Scene* createScene();
    static Splash* create();
    bool init() override;

    // One progress step; schedules the next one, or hands over once the bar reads exactly 100.
    void makeLoad();

    // The bar's percentage (or the stand-in count when the file lacks the bar).
    float getProgress() const;
    easel::ProgressBar* getLoadingBar() const { return loadingBar_; }
    easel::Node* getScreen() const { return screen_; }
    easel::ParticleSystem* getTitleParticles() const { return titleParticles_; }

  private:
    void resetPromotionKeys();
    void showLoadingDisplay();
    void handOver();

    // Children of this layer's tree, which owns them.
    easel::Node* screen_ = nullptr;
    easel::ProgressBar* loadingBar_ = nullptr;
    easel::ParticleSystem* titleParticles_ = nullptr;
    // Stands in for a bar missing from the scene file, so the game still reaches the main menu.
    float fallbackPercent_ = 0.0f;
    bool handedOver_ = false;
};

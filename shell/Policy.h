#pragma once
// The first scene: black, no input. Its set-up puts the store into this run's start state; once on
// stage it waits 0.4 s and fades to the loading scene.

#include "services/loadAd.h"

namespace easel {
class Scene;
}

class Policy : public loadAd {
  public:
    static constexpr float kWaitSeconds = 0.4f;

    static easel::Scene* createScene();
    static Policy* create();
    bool init() override;
    void onEnter() override;

  private:
    bool handOverStarted_ = false;
};

#pragma once
// A fade through black between two scenes. The old scene is drawn while the black overlay rises
// (0 -> 255) over the first half, the new one while it falls (255 -> 0) over the second. The Director
// runs it and calls the scenes' life-cycle; the renderer asks it what to draw.

namespace easel {

class Scene;

class TransitionFade {
  public:
    TransitionFade(Scene* outScene, Scene* inScene, float duration);

    Scene* getOutScene() const { return out_; }
    Scene* getInScene() const { return in_; }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    // 0..1
    float getProgress() const;
    Scene* getDrawnScene() const;
    unsigned char getOverlayOpacity() const;
    bool isFinished() const;

    void advance(float dt) { elapsed_ += dt; }

  private:
    Scene* out_ = nullptr;  // both retained by the Director
    Scene* in_ = nullptr;
    float duration_ = 0.5f;
    float elapsed_ = 0.0f;
};

}  // namespace easel

#pragma once
// The one director: owns the view, the running scene, the scheduler, the action manager and the event
// dispatcher, and runs the frame. Reach it through Director::instance().
//
// A frame, mainLoop(dt), after the host has fed its input for the frame:
//   1. posted main-thread work (runOnMainThread) runs;
//   2. a requested scene change starts (new scene enters, old one starts leaving);
//   3. the scheduler advances: actions, updaters (timelines, physics), timers;
//   4. a running fade advances and, at its end, the scene change completes;
//   5. the draw hook runs;
//   6. the autorelease pool is drained.
// While the loop is stopped (app in background) mainLoop does nothing. The first frame after a restart
// counts at most one animation interval, so the time spent stopped is never caught up.

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/View.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"

namespace easel {

class Scene;
class Touch;

class Director {
  public:
    static Director& instance();

    // --- view ---------------------------------------------------------------------------------
    View* getView() const { return view_.get(); }
    void setView(std::unique_ptr<View> view);
    // Forwarded to the view; remembered for a view set later.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return Vec2(0.0f, 0.0f); }
    Size getWinSize() const { return getVisibleSize(); }

    // Stored for the host, which paces its frames by it.
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // --- scenes -------------------------------------------------------------------------------
    // The first scene, at once: it enters and finishes entering within this call. With a scene
    // already running it acts as replaceScene.
    void runWithScene(Scene* scene);
    // Swaps at the start of the next frame, without a transition.
    void replaceScene(Scene* scene);
    // A fade through black, starting at the start of the next frame: the old scene gets
    // exit-transition-started, then the new scene enters. The fade advances from the frame after and
    // ends when `duration` has passed (15 frames of 1/30 s for 0.5 s): the old scene exits, is cleaned
    // up and released, then the new one gets enter-transition-finished (so nothing the old one does on
    // exit, like stopping sounds, cuts into the new one's intro). A change asked for during a fade
    // waits for it to end; of two asked for before a frame the later wins.
    void replaceSceneWithFade(Scene* scene, float duration = 0.5f);
    // The scene being shown; during a change (asked for or running), the scene being left.
    Scene* getRunningScene() const { return running_.get(); }
    // What the renderer draws: the running scene, or during a fade the half's scene.
    Scene* getDrawnScene() const;
    // The fade's black overlay, 0 when no fade runs.
    unsigned char getFadeOverlayOpacity() const;
    // True from the request of a change until it has completed.
    bool isSceneChangePending() const;
    const TransitionFade* getTransition() const { return transition_.get(); }

    // --- services -----------------------------------------------------------------------------
    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }

    // --- input from the host ------------------------------------------------------------------
    // Touches are dropped while a scene change is pending or running. Moved/ended for a touch id that
    // never began (or began during a change) are ignored.
    void handleTouch(TouchPhase phase, int id, const Vec2& designPoint);
    // The same in screen pixels (y down), converted through the view.
    void handleTouchPixels(TouchPhase phase, int id, const Vec2& pixels);
    void handleKey(KeyCode key, bool pressed);
    // Delivered only while the accelerometer is enabled (the desktop has no sensor; hosts that do
    // feed it).
    void handleAcceleration(const Acceleration& acceleration);
    void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

    // --- the frame loop -----------------------------------------------------------------------
    void mainLoop(float dt);
    void stopAnimation();
    void startAnimation();
    bool isAnimationRunning() const { return !stopped_; }
    // Set by the renderer; runs once per frame after the scheduler.
    void setDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }
    // Thread-safe: the function runs on the main thread at the start of the next frame.
    void runOnMainThread(std::function<void()> work);
    // Background work whose answer comes back through runOnMainThread (a screen capture being
    // written) registers how to wait for it. A host on the fixed clock calls finishBackgroundWork()
    // at the end of every frame, so the answer arrives at the same frame in every run; a real-time
    // host lets it arrive whenever it is ready. Kept across reset(): the module registers once.
    void setBackgroundWorkWait(std::function<void()> wait) { backgroundWorkWait_ = std::move(wait); }
    void finishBackgroundWork() {
        if (backgroundWorkWait_) backgroundWorkWait_();
    }
    // Simulated seconds and frames since the start (or the last reset).
    double getTotalTime() const { return totalTime_; }
    std::uint64_t getFrameCount() const { return frameCount_; }

    // The game asks to quit; the host polls this and ends the process.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    // Back to a fresh state for tests or shutdown: running scenes exit and are cleaned up, every
    // schedule, action, listener and pending change is dropped, the pool drained, the clock zeroed.
    // The view is removed.
    void reset();

  private:
    Director();
    void startSceneChange();
    void finishTransition();
    void setRunning(Scene* scene);
    void registerSystemUpdaters();
    void runPostedWork();

    std::unique_ptr<View> view_;
    Size designSize_{960.0f, 640.0f};
    float animationInterval_ = 1.0f / 30.0f;
    bool displayStats_ = false;

    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    float nextFadeDuration_ = -1.0f;  // < 0: no transition
    RefPtr<Scene> fadingIn_;
    std::unique_ptr<TransitionFade> transition_;
    bool transitionStartedThisFrame_ = false;

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    std::unordered_map<int, std::unique_ptr<Touch>> touches_;
    bool accelerometerEnabled_ = false;

    bool stopped_ = false;
    bool justStarted_ = false;
    std::function<void()> drawHook_;
    std::function<void()> backgroundWorkWait_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    double totalTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool endRequested_ = false;
};

}  // namespace easel

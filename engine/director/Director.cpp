/*
 * Drives the program frame by frame and holds what a frame works on: scenes, scheduler, actions,
 * input and view. replaceScene only records a request; mainLoop carries it out, either at once or
 * through a fade during which running_ is still the old scene and fadingIn_ the new one. Touch
 * input is off from the request until the change is done. Other threads hand in work through
 * runOnMainThread, and mainLoop runs it at the start of a frame.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace easel {

Director& Director::instance() {
    // Never destroyed: nodes freed during static destruction still reach their scheduler.
    static Director* director = new Director();
    return *director;
}

Director::Director() { registerSystemUpdaters(); }

void Director::registerSystemUpdaters() {
    // Actions have no call of their own in mainLoop; they advance inside scheduler_.update through
    // this entry.
    scheduler_.scheduleUpdate([this](float dt) { actionManager_.update(dt); }, nullptr,
                              Scheduler::kSystemPriority, false);
}

// --- view -------------------------------------------------------------------------------------

void Director::setView(std::unique_ptr<View> view) {
    // The policy is not stored, so a new view starts with Stretch, whatever an earlier
    // setDesignResolutionSize asked for; call that again after setView for another policy.
    view_ = std::move(view);
    if (view_)
        view_->setDesignResolutionSize(designSize_.width, designSize_.height, ResolutionPolicy::Stretch);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = Size(width, height);
    if (view_) view_->setDesignResolutionSize(width, height, policy);
}

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : designSize_; }

// --- scenes -----------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        Log::error("runWithScene: no scene");
        return;
    }
    // Only the very first scene starts right here; later ones wait for the next frame like any
    // replacement.
    if (running_ || next_ || transition_) {
        replaceScene(scene);
        return;
    }
    setRunning(scene);
}

void Director::setRunning(Scene* scene) {
    // running_ takes its reference before the callbacks, so the scene stays alive while they run.
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        Log::error("replaceScene: no scene");
        return;
    }
    if (next_) Log::warning("a scene change was asked for twice before a frame; the later one wins");
    next_ = scene;
    // A negative duration marks a change without a fade.
    nextFadeDuration_ = -1.0f;
    eventDispatcher_.setTouchEnabled(false);
}

void Director::replaceSceneWithFade(Scene* scene, float duration) {
    replaceScene(scene);
    // This must follow replaceScene, which resets the duration. Clamping to zero keeps a negative
    // argument from being read as "no fade".
    if (scene != nullptr) nextFadeDuration_ = std::max(duration, 0.0f);
}

bool Director::isSceneChangePending() const { return next_ || transition_; }

Scene* Director::getDrawnScene() const { return transition_ ? transition_->getDrawnScene() : running_.get(); }

unsigned char Director::getFadeOverlayOpacity() const {
    return transition_ ? transition_->getOverlayOpacity() : 0;
}

void Director::startSceneChange() {
    // next_ is emptied before any scene callback runs, so a callback that calls replaceScene
    // records a fresh request for a later frame.
    RefPtr<Scene> incoming = std::move(next_);
    next_.reset();
    if (incoming == running_) {
        Log::warning("replaceScene with the scene already running; ignored");
        eventDispatcher_.setTouchEnabled(true);
        return;
    }
    // With no running scene there is nothing to fade from, so a requested fade is skipped. The
    // local reference keeps the old scene alive through its three exit calls.
    if (nextFadeDuration_ < 0.0f || !running_) {
        RefPtr<Scene> old = running_;
        running_.reset();
        if (old) {
            old->onExitTransitionDidStart();
            old->onExit();
            old->cleanup();
        }
        // Touches are set before the new scene enters: if its onEnter asks for another scene,
        // replaceScene turns them off again and that must last.
        eventDispatcher_.setTouchEnabled(!next_);
        setRunning(incoming.get());
        return;
    }
    fadingIn_ = incoming;
    transition_ = std::make_unique<TransitionFade>(running_.get(), incoming.get(), nextFadeDuration_);
    transitionStartedThisFrame_ = true;
    // Both scenes are live during the fade; the old one's onExit and cleanup, and the new one's
    // onEnterTransitionDidFinish, wait for finishTransition.
    running_->onExitTransitionDidStart();
    incoming->onEnter();
}

void Director::finishTransition() {
    RefPtr<Scene> old = std::move(running_);
    RefPtr<Scene> incoming = std::move(fadingIn_);
    transition_.reset();
    running_ = incoming;
    if (old) {
        old->onExit();
        old->cleanup();
    }
    // As in startSceneChange, this comes before the enter callback, and touches stay off if
    // another change was requested meanwhile.
    eventDispatcher_.setTouchEnabled(!next_);
    if (incoming) incoming->onEnterTransitionDidFinish();
}

// --- input ------------------------------------------------------------------------------------

void Director::handleTouch(TouchPhase phase, int id, const Vec2& designPoint) {
    const auto it = touches_.find(id);
    if (phase == TouchPhase::Began) {
        // A touch that begins during a scene change is not recorded, so its later moves and end
        // find no entry and are dropped too.
        if (isSceneChangePending()) return;
        if (it != touches_.end()) Log::warning("touch %d began twice; restarting it", id);
        auto touch = std::make_unique<Touch>(id, designPoint);
        Touch* raw = touch.get();
        touches_[id] = std::move(touch);
        eventDispatcher_.dispatchTouch(TouchPhase::Began, raw);
        return;
    }
    if (it == touches_.end()) return;
    if (phase == TouchPhase::Moved) {
        it->second->moveTo(designPoint);
        // The position is kept up to date during a scene change, but listeners hear nothing.
        if (!isSceneChangePending()) eventDispatcher_.dispatchTouch(TouchPhase::Moved, it->second.get());
        return;
    }
    // Keep the touch alive through handlers that reset the director.
    std::unique_ptr<Touch> touch = std::move(it->second);
    touches_.erase(it);
    touch->moveTo(designPoint);
    if (!isSceneChangePending()) eventDispatcher_.dispatchTouch(phase, touch.get());
}

void Director::handleTouchPixels(TouchPhase phase, int id, const Vec2& pixels) {
    // Without a view, pixels count as design units and only y is flipped: at a height of 640,
    // pixel y 100 becomes 540.
    const Vec2 design = view_ ? view_->screenToDesign(pixels) : Vec2(pixels.x, designSize_.height - pixels.y);
    handleTouch(phase, id, design);
}

void Director::handleKey(KeyCode key, bool pressed) { eventDispatcher_.dispatchKey(key, pressed); }

void Director::handleAcceleration(const Acceleration& acceleration) {
    if (accelerometerEnabled_) eventDispatcher_.dispatchAcceleration(acceleration);
}

// --- frame loop -------------------------------------------------------------------------------

void Director::stopAnimation() { stopped_ = true; }

void Director::startAnimation() {
    // Starting while already running changes nothing, so the next frame keeps its full dt.
    if (!stopped_) return;
    stopped_ = false;
    justStarted_ = true;
}

void Director::runOnMainThread(std::function<void()> work) {
    // An empty function would throw when called, so it is dropped here.
    if (!work) return;
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(work));
}

void Director::runPostedWork() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        // Taking the whole list first lets the work run without the lock; an item that posts more
        // does not deadlock, and its work waits for the next frame.
        work.swap(posted_);
    }
    for (std::function<void()>& item : work) item();
}

void Director::mainLoop(float dt) {
    if (stopped_) return;
    // A NaN, infinite or negative step becomes zero, so time stands still rather than corrupting
    // totalTime_.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    if (justStarted_) {
        // A host measuring wall time would otherwise hand over the whole time spent stopped.
        dt = std::min(dt, animationInterval_);
        justStarted_ = false;
    }
    runPostedWork();
    // Posted work runs first, so a scene it requests can start in this frame. A request made
    // during a fade waits until the fade is over.
    if (next_ && !transition_) startSceneChange();
    scheduler_.update(dt);
    if (transition_) {
        if (transitionStartedThisFrame_) {
            transitionStartedThisFrame_ = false;
        } else {
            // The first frame of a fade does not advance it. After that the time scale is applied
            // here by hand, since the scheduler was given the plain dt.
            transition_->advance(dt * scheduler_.getTimeScale());
        }
        if (transition_->isFinished()) finishTransition();
    }
    if (drawHook_) drawHook_();
    // Draining after the draw hook keeps objects autoreleased earlier in the frame alive until it
    // has run.
    AutoreleasePool::instance().drain();
    actionManager_.advanceFrame();
    scheduler_.advanceFrame();
    totalTime_ += dt;
    ++frameCount_;
}

void Director::reset() {
    // The braced list copies both holders, so the scenes outlive the loop even if a callback drops
    // the director's own references.
    for (const RefPtr<Scene>& scene : {fadingIn_, running_}) {
        if (!scene) continue;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
    transition_.reset();
    transitionStartedThisFrame_ = false;
    fadingIn_.reset();
    running_.reset();
    next_.reset();
    nextFadeDuration_ = -1.0f;
    touches_.clear();
    eventDispatcher_.removeAllEventListeners();
    eventDispatcher_.setTouchEnabled(true);
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    scheduler_.setTimeScale(1.0f);
    // unscheduleAll also removed the entry that drives the actions, so it has to be registered
    // again after it.
    registerSystemUpdaters();
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.clear();
    }
    drawHook_ = nullptr;
    // Freed objects may autorelease others while they go.
    for (int round = 0; round < 8 && AutoreleasePool::instance().size() > 0; ++round)
        AutoreleasePool::instance().drain();
    view_.reset();
    designSize_ = Size(960.0f, 640.0f);
    animationInterval_ = 1.0f / 30.0f;
    displayStats_ = false;
    accelerometerEnabled_ = false;
    stopped_ = false;
    justStarted_ = false;
    totalTime_ = 0.0;
    frameCount_ = 0;
    endRequested_ = false;
}

}  // namespace easel

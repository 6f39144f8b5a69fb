#pragma once
// A scene file's timeline, run on a node like an action: node->runAction(timeline) binds every track
// to the node found by its path below that node ("" = the node itself). Frames run at 60 per second
// (times the timeline's speed) on the engine's frame time, while the node is on stage.
//
// Ownership: create() autoreleases; the node retains the timeline while it runs, and the game keeps
// it (retained) to call play() later. The timeline retains the nodes it drives, so a node removed from
// the tree is never written after it is freed.
//
// State set before the timeline runs on a node (play, gotoFrameAndPause) is applied when it starts.
// Several timelines may run on one node. Playing an animation drives only the tracks that move inside
// its range (a keyframe in it, or a segment across it), so two animations of one file that move
// different parts can run side by side; going to a frame sets every track.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/timeline/SceneFileData.h"

namespace easel {

class Node;

class Timeline : public Action {
  public:
    static constexpr float kFramesPerSecond = 60.0f;

    // fileName names the timeline in log lines.
    static Timeline* create(std::shared_ptr<const TimelineData> data, std::string fileName);
    bool init(std::shared_ptr<const TimelineData> data, std::string fileName);

    // Plays a named range from its start: once (stops on its last frame and calls the last-frame
    // callback) or looped (wraps from the last frame to the first). An unknown name is logged and
    // changes nothing.
    void play(std::string_view animationName, bool loop);
    // Shows the frame (clamped to 0..duration) at once and pauses there.
    void gotoFrameAndPause(int frame);
    // Plays the whole timeline from that frame; looping wraps to frame 0.
    void gotoFrameAndPlay(int frame, bool loop = true);
    void pause();
    void resume();
    // Playing ends on the frame shown; resume() does not restart it. The timeline stays bound, so a
    // later play() or goto works. (Also how the action manager ends it: after the node's cleanup or
    // stopAllActions the timeline no longer advances until it runs on a node again.)
    void stop() override;

    bool isPlaying() const { return playing_ && !paused_; }
    // Whether the range now set wraps at its end (a looped play, or gotoFrameAndPlay's default).
    bool isLooping() const { return loop_; }
    int getCurrentFrame() const { return currentFrame_; }
    int getDuration() const { return data_->duration; }
    float getTimeSpeed() const { return speed_; }
    void setTimeSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }
    bool hasAnimation(std::string_view name) const { return data_->findAnimation(name) != nullptr; }
    // nullptr when the timeline has no animation of that name.
    const AnimationData* getAnimationInfo(std::string_view name) const { return data_->findAnimation(name); }
    // "" while no named animation plays.
    const std::string& getCurrentAnimationName() const { return animation_; }
    const TimelineData& data() const { return *data_; }
    const std::string& fileName() const { return fileName_; }

    // Called when a play-once reaches its last frame. It may play again, or release the timeline.
    void setLastFrameCallback(std::function<void()> callback) { lastFrameCallback_ = std::move(callback); }
    void clearLastFrameCallback() { lastFrameCallback_ = nullptr; }

    // Tracks whose path named no node when the timeline started on its node.
    const std::vector<std::string>& unboundPaths() const { return unboundPaths_; }

    // Action protocol: never done by itself.
    void startWithTarget(Node* target) override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void update(float) override {}

  private:
    struct Binding {
        const TrackData* track = nullptr;
        RefPtr<Node> node;
        bool driven = true;  // moves within the range now playing
    };

    void startRange(int start, int end, int from, bool loop, std::string animation);
    void markDrivenTracks();
    void apply();

    std::shared_ptr<const TimelineData> data_;
    std::string fileName_;
    std::vector<Binding> bindings_;
    std::vector<std::string> unboundPaths_;

    std::string animation_;
    int rangeStart_ = 0;
    int rangeEnd_ = 0;
    double elapsedFrames_ = 0.0;  // since rangeStart_, fractional
    int currentFrame_ = 0;
    float speed_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool frameChosen_ = false;  // play or goto happened: apply on binding
    bool allTracks_ = true;
    std::function<void()> lastFrameCallback_;
};

}  // namespace easel

/*
 * Plays keyframed tracks onto the nodes of a tree. startWithTarget resolves each track's path to a
 * node and keeps the pairs as bindings; play and the goto methods choose a frame range and write
 * its first frame; step turns elapsed time into a whole frame number and writes again when that
 * number changes. Writing goes through apply, which takes each driven binding's two surrounding
 * keyframes from segmentAt and blends them in applyTrack. The driven flags depend on both the
 * bindings and the range, so a change to either must be followed by markDrivenTracks before apply.
 */
#include "engine/timeline/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace easel {
namespace {

// Frame sums of 1/30 s steps land a hair below whole frames.
constexpr double kFrameTolerance = 1e-4;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Clamped because Back easing can carry t outside 0..1: from 200 to 255 at t = 1.1 gives about
// 261, which would wrap to 5 in a byte.
std::uint8_t channel(float a, float b, float t) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(lerp(a, b, t)), 0L, 255L));
}

// The keyframe at or before the frame and the eased progress towards the next one.
struct Segment {
    const KeyframeData* from = nullptr;
    const KeyframeData* to = nullptr;
    float t = 0.0f;
};

// Before the first key or after the last, both ends are the same key, so blending yields that
// key's value unchanged. Needs at least one keyframe.
Segment segmentAt(const TrackData& track, int frame) {
    const std::vector<KeyframeData>& keys = track.keyframes;
    if (frame <= keys.front().frame) return {&keys.front(), &keys.front(), 0.0f};
    if (frame >= keys.back().frame) return {&keys.back(), &keys.back(), 0.0f};
    // Finds the first key strictly after the frame. The two returns above ensure that it exists
    // and has a key before it, so the division below is never by zero. With keys at 0, 10 and 30,
    // frame 15 lies between 10 and 30 and raw is 5 / 20 = 0.25.
    const auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                       [](int f, const KeyframeData& key) { return f < key.frame; });
    const KeyframeData& to = *next;
    const KeyframeData& from = *(next - 1);
    const float raw = static_cast<float>(frame - from.frame) / static_cast<float>(to.frame - from.frame);
    // Visibility and images cannot be blended, so the earlier key holds until the next one is
    // reached.
    const bool steps =
        track.property == TimelineProperty::Visible || track.property == TimelineProperty::Image;
    return {&from, &to, steps ? 0.0f : applyEase(from.ease, raw)};
}

void applyTrack(const TrackData& track, Node& node, int frame) {
    const Segment s = segmentAt(track, frame);
    const KeyframeData& a = *s.from;
    const KeyframeData& b = *s.to;
    switch (track.property) {
        case TimelineProperty::Position:
            node.setPosition(lerp(a.point.x, b.point.x, s.t), lerp(a.point.y, b.point.y, s.t));
            break;
        case TimelineProperty::Scale:
            node.setScale(lerp(a.point.x, b.point.x, s.t), lerp(a.point.y, b.point.y, s.t));
            break;
        case TimelineProperty::Anchor:
            node.setAnchorPoint({lerp(a.point.x, b.point.x, s.t), lerp(a.point.y, b.point.y, s.t)});
            break;
        case TimelineProperty::Rotation:
            node.setRotation(lerp(a.value, b.value, s.t));
            break;
        case TimelineProperty::Opacity:
            node.setOpacity(channel(a.value, b.value, s.t));
            break;
        case TimelineProperty::Color:
            node.setColor({channel(a.color.r, b.color.r, s.t), channel(a.color.g, b.color.g, s.t),
                           channel(a.color.b, b.color.b, s.t)});
            break;
        case TimelineProperty::Visible:
            node.setVisible(a.visible);
            break;
        case TimelineProperty::Image:
            // The name check avoids reloading the picture on every written frame. Nodes that are
            // not sprites ignore the track.
            if (auto* sprite = dynamic_cast<Sprite*>(&node);
                sprite != nullptr && sprite->imageName() != a.image)
                sprite->setImage(a.image);
            break;
    }
}

}  // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data, std::string fileName) {
    return makeAutoreleased<Timeline>(std::move(data), std::move(fileName));
}

bool Timeline::init(std::shared_ptr<const TimelineData> data, std::string fileName) {
    // Null data becomes an empty timeline, so data_ can be dereferenced everywhere else without a
    // check.
    data_ = data != nullptr ? std::move(data) : std::make_shared<const TimelineData>();
    fileName_ = std::move(fileName);
    // Copied so that setTimeSpeed affects this timeline alone, not others sharing the data.
    speed_ = data_->speed;
    return true;
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bindings_.clear();
    unboundPaths_.clear();
    if (target == nullptr) return;
    for (const TrackData& track : data_->tracks) {
        Node* node = target->findChild(track.path);
        if (node == nullptr) {
            // Several tracks may share one missing path; it is listed once.
            if (std::find(unboundPaths_.begin(), unboundPaths_.end(), track.path) == unboundPaths_.end())
                unboundPaths_.push_back(track.path);
            continue;
        }
        bindings_.push_back({&track, node, true});
    }
    if (!unboundPaths_.empty()) {
        std::string list;
        for (const std::string& path : unboundPaths_) list += (list.empty() ? "\"" : ", \"") + path + "\"";
        Log::warning("Timeline \"%s\" on node \"%s\": no node for %s", fileName_.c_str(),
                     target->getName().c_str(), list.c_str());
    }
    // New bindings start out driven, so this has to narrow them to the current range before
    // anything is written.
    markDrivenTracks();
    if (frameChosen_) apply();
}

void Timeline::play(std::string_view animationName, bool loop) {
    const AnimationData* animation = data_->findAnimation(animationName);
    if (animation == nullptr) {
        Log::warning("Timeline \"%s\" has no animation \"%.*s\"", fileName_.c_str(),
                     static_cast<int>(animationName.size()), animationName.data());
        return;
    }
    startRange(animation->start, animation->end, animation->start, loop, animation->name);
}

void Timeline::gotoFrameAndPause(int frame) {
    playing_ = false;
    paused_ = false;
    loop_ = false;
    animation_.clear();
    allTracks_ = true;
    markDrivenTracks();
    currentFrame_ = std::clamp(frame, 0, data_->duration);
    frameChosen_ = true;
    apply();
}

void Timeline::gotoFrameAndPlay(int frame, bool loop) {
    startRange(0, data_->duration, std::clamp(frame, 0, data_->duration), loop, "");
}

void Timeline::startRange(int start, int end, int from, bool loop, std::string animation) {
    rangeStart_ = start;
    rangeEnd_ = end;
    // Counted from the range's start, not from frame 0.
    elapsedFrames_ = from - start;
    currentFrame_ = from;
    loop_ = loop;
    playing_ = true;
    paused_ = false;
    animation_ = std::move(animation);
    allTracks_ = animation_.empty();
    markDrivenTracks();
    frameChosen_ = true;
    apply();
    // A one-frame range is over as soon as it starts.
    if (!loop_ && currentFrame_ >= rangeEnd_) {
        playing_ = false;
        if (lastFrameCallback_) {
            // Called through a copy, since the callback may replace or clear lastFrameCallback_
            // while it runs.
            const std::function<void()> callback = lastFrameCallback_;
            callback();
        }
    }
}

void Timeline::pause() {
    if (playing_) paused_ = true;
}

void Timeline::resume() { paused_ = false; }

void Timeline::stop() {
    playing_ = false;
    paused_ = false;
}

void Timeline::markDrivenTracks() {
    for (Binding& binding : bindings_)
        binding.driven = allTracks_ || trackMovesWithin(*binding.track, rangeStart_, rangeEnd_);
}

void Timeline::step(float dt) {
    // Written as a negation so that a NaN dt is rejected too.
    if (!playing_ || paused_ || !(dt > 0.0f)) return;
    // Keep this timeline alive through the callback, which may drop the game's last reference.
    const RefPtr<Timeline> self(this);
    elapsedFrames_ += static_cast<double>(dt) * kFramesPerSecond * speed_;
    // Both ends count: frames 20 to 30 make 11.
    const int length = rangeEnd_ - rangeStart_ + 1;
    // Past the range's end is all that matters; capped there so the conversion always fits an int.
    const double offset = std::min(std::floor(elapsedFrames_ + kFrameTolerance), static_cast<double>(length));
    int frame = rangeStart_ + static_cast<int>(offset);
    bool finished = false;
    if (frame > rangeEnd_) {
        if (loop_) {
            // The tolerance is added before the wrap and removed after it, so a sum just short of
            // the length wraps too. With length 10, 9.99995 becomes -0.00005 and shows the first
            // frame. fmod also drops several whole passes after a long dt: 23.5 becomes 3.5.
            elapsedFrames_ =
                std::fmod(elapsedFrames_ + kFrameTolerance, static_cast<double>(length)) - kFrameTolerance;
            frame = rangeStart_ + static_cast<int>(std::floor(elapsedFrames_ + kFrameTolerance));
        } else {
            frame = rangeEnd_;
            finished = true;
        }
    } else if (!loop_ && frame == rangeEnd_) {
        finished = true;
    }
    const bool changed = frame != currentFrame_;
    currentFrame_ = frame;
    if (changed) apply();
    if (finished) {
        // Cleared before the callback, which may call play; clearing it afterwards would stop the
        // new playback.
        playing_ = false;
        if (lastFrameCallback_) {
            const std::function<void()> callback = lastFrameCallback_;
            callback();
        }
    }
}

// Bindings keep the order of the data's tracks, so if two drive the same property of one node, the
// later one wins.
void Timeline::apply() {
    for (const Binding& binding : bindings_)
        if (binding.driven) applyTrack(*binding.track, *binding.node, currentFrame_);
}

}  // namespace easel

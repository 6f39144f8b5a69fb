#pragma once
// Delayed steps run as one action sequence on a node (a screen runs them on its layer), so stopping that
// node's actions (a mini-game's home button stops its layer's) cancels every pending step; and the
// timeline helpers every screen uses: a scene file's timeline run on a node, and a timeline held on a
// frame.

#include <functional>
#include <initializer_list>

namespace easel {
class Node;
class Timeline;
}  // namespace easel

namespace kit {

// Wait, then call; an empty call only waits.
struct Step {
    float wait = 0.0f;
    std::function<void()> call;
};

// The steps one after another, each wait counted from the step before.
void runSteps(easel::Node& on, std::initializer_list<Step> steps);
// The same steps over and over until the node's actions are stopped: after the last step the first
// one's wait starts again. Steps that all wait 0 would spin within one frame, so such a list runs once.
void runStepsForever(easel::Node& on, std::initializer_list<Step> steps);

// Loads the file's timeline and runs it on the node (its tracks bind below that node); shown at frame 0
// and paused unless `pauseAtStart` is false (it then waits, showing nothing, until played). Never
// nullptr: a missing file gives an empty timeline (the reader logs it). The node's action keeps the
// timeline alive; hold a RefPtr to play it later.
easel::Timeline* runTimeline(easel::Node* node, const char* file, bool pauseAtStart = true);

// Stops whatever the timeline plays and shows every one of its tracks at the frame, paused: how a stage
// keeps its idle animation from moving the thing under the child's finger. A later play() starts it
// again. Frames outside the timeline are clamped to it.
void holdFrame(easel::Timeline& timeline, int frame);

}  // namespace kit

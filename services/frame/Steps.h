#pragma once
// Delayed steps run as one action sequence on a node (an activity runs them on its layer), so stopping
// that node's actions (the home button stops the layer's) cancels every pending step; and a scene file's
// timeline run on a node.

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

// Loads the file's timeline and runs it on the node (its tracks bind below that node); shown at frame 0
// and paused unless `pauseAtStart` is false. Never nullptr: a missing file gives an empty timeline (the
// reader logs it). The node's action keeps the timeline alive; hold a RefPtr to play it later.
easel::Timeline* runTimeline(easel::Node* node, const char* file, bool pauseAtStart = true);

}  // namespace kit

/*
 * Builds delayed calls and timeline playback out of node actions. Since each list of steps becomes
 * a single sequence on the node, the node's own action handling drives it and can cancel it whole.
 */
#include "services/Steps.h"

#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/timeline/SceneReader.h"
#include "engine/timeline/Timeline.h"

namespace kit {

namespace {

// Waits add up: steps of 0.5 s and 1.0 s make their calls at 0.5 s and 1.5 s.
std::vector<easel::FiniteTimeAction*> sequenceOf(std::initializer_list<Step> steps) {
    std::vector<easel::FiniteTimeAction*> actions;
    for (const Step& step : steps) {
        actions.push_back(easel::DelayTime::create(step.wait));
        if (step.call) actions.push_back(easel::CallFunc::create(step.call));
    }
    return actions;
}

}  // namespace

void runSteps(easel::Node& on, std::initializer_list<Step> steps) {
    const std::vector<easel::FiniteTimeAction*> actions = sequenceOf(steps);
    // An empty list starts no action.
    if (!actions.empty()) on.runAction(easel::Sequence::createWithVector(actions));
}

void runStepsForever(easel::Node& on, std::initializer_list<Step> steps) {
    float total = 0.0f;
    for (const Step& step : steps) total += step.wait;
    // Written as a negation so that a NaN total also takes the run-once path.
    if (!(total > 0.0f)) {
        runSteps(on, steps);
        return;
    }
    on.runAction(easel::RepeatForever::create(easel::Sequence::createWithVector(sequenceOf(steps))));
}

easel::Timeline* runTimeline(easel::Node* node, const char* file, bool pauseAtStart) {
    easel::Timeline* timeline = easel::SceneReader::createTimeline(file);
    if (node != nullptr) node->runAction(timeline);
    if (pauseAtStart) timeline->gotoFrameAndPause(0);
    return timeline;
}

void holdFrame(easel::Timeline& timeline, int frame) {
    timeline.stop();
    timeline.gotoFrameAndPause(frame);
}

}  // namespace kit

/*
 * Builds one action sequence from a list of timed steps, and loads a file's timeline onto a node.
 */
#include "services/frame/Steps.h"

#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/timeline/SceneReader.h"
#include "engine/timeline/Timeline.h"

namespace kit {

void runSteps(easel::Node& on, std::initializer_list<Step> steps) {
    std::vector<easel::FiniteTimeAction*> actions;
    for (const Step& step : steps) {
        actions.push_back(easel::DelayTime::create(step.wait));
        // A step without a call still delays the later ones: a bare wait of 1 followed by a wait
        // of 2 puts the second step's call at 3 seconds.
        if (step.call) actions.push_back(easel::CallFunc::create(step.call));
    }
    if (!actions.empty()) on.runAction(easel::Sequence::createWithVector(actions));
}

easel::Timeline* runTimeline(easel::Node* node, const char* file, bool pauseAtStart) {
    easel::Timeline* timeline = easel::SceneReader::createTimeline(file);
    if (node != nullptr) node->runAction(timeline);
    if (pauseAtStart) timeline->gotoFrameAndPause(0);
    return timeline;
}

}  // namespace kit

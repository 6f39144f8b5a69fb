/*
 * Turns one move of the tool into at most one opacity step on a patch. The finish test runs before
 * the step, so the patch's own opacity is its only progress record.
 */
#include "services/frame/Rubbing.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "services/Music.h"
#include "services/frame/HitTest.h"

namespace kit {

Rub Rubbing::rub(const easel::Node* tool, const easel::Node* area, easel::Node* patch) {
    if (patch == nullptr || area == nullptr || !overlaps(tool, area)) return Rub::Missed;
    const int opacity = patch->getOpacity();
    // With step -1 and doneAt 0, a patch at opacity 1 drops to 0 on this move and finishes on the
    // next.
    const bool finished =
        definition_.step < 0 ? opacity <= definition_.doneAt : opacity >= definition_.doneAt;
    if (finished) {
        sounds_.stopAllEffect();
        patch->setOpacity(definition_.finishedOpacity);
        return Rub::Finished;
    }
    ++moves_;
    if (definition_.sound != nullptr && definition_.soundPeriod > 0 && moves_ % definition_.soundPeriod == 0)
        sounds_.playEffect(definition_.sound, false);
    patch->setOpacity(static_cast<std::uint8_t>(std::clamp(opacity + definition_.step, 0, 255)));
    return Rub::Rubbed;
}

}  // namespace kit

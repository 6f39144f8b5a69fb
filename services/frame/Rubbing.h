#pragma once
// Rubbing a patch with a tool, as the child scrubs dirt away or colours a region in: every move of the
// tool over the patch changes the patch's opacity by one step, every 40th move plays the rubbing sound,
// and the move that finds the patch at its done-at opacity finishes the rub (the sounds stop, the patch
// shows its finished opacity). One rule per activity: its move count runs over all the patches it rubs.

#include <cstdint>

#include "services/frame/Cues.h"

namespace easel {
class Node;
}

class Music;

namespace kit {

struct RubDefinition {
    // The opacity change per move: -1 wipes the patch away, +1 colours it in.
    int step = -1;
    // A patch at this opacity or past it (below when wiping, above when colouring) is finished by the
    // next move over it, not changed.
    int doneAt = 0;
    // What a finished patch shows: 0 when wiped away, 255 when coloured in.
    std::uint8_t finishedOpacity = 0;
    // Played on every `soundPeriod`-th move that changes a patch; nullptr = silent.
    const char* sound = nullptr;
    int soundPeriod = kMovesPerRubSound;
};

enum class Rub {
    Missed,    // the tool's box does not meet the patch's box: nothing changed
    Rubbed,    // one step of opacity, counted
    Finished,  // this move finished the patch
};

class Rubbing {
  public:
    // The sound service must outlive the rule (the activity layer, of which the rule is a member).
    Rubbing(Music& sounds, RubDefinition definition) : sounds_(sounds), definition_(definition) {}

    // One move of the tool over the patch. A patch already finished is finished again by every move
    // over it (the sounds stop again): callers that rub on after finishing keep their own flag.
    Rub rub(const easel::Node* tool, easel::Node* patch) { return rub(tool, patch, patch); }
    // The same, but the tool rubs where its box meets the area's (a drawing's paper) while the patch
    // takes the change (a colour region laid over the paper, or any node standing for it).
    Rub rub(const easel::Node* tool, const easel::Node* area, easel::Node* patch);
    // The moves counted so far (all patches together).
    int moves() const { return moves_; }
    // Counting starts again from 0, so the next sound comes after a whole period.
    void restartCount() { moves_ = 0; }
    const RubDefinition& definition() const { return definition_; }

  private:
    Music& sounds_;
    RubDefinition definition_;
    int moves_ = 0;
};

}  // namespace kit

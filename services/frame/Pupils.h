#pragma once
// The pupils of a classroom scene file: each a reference node whose own scene file carries its
// animations, loaded as two timelines on the pupil's node (one breathes for ever, one acts when told),
// and the turns in which pupils raise their hands to ask for something, each with its speech card.

#include <span>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/timeline/Timeline.h"

namespace easel {
class Node;
}

class MiniGameFrame;

namespace kit {

struct Pupil {
    easel::Node* node = nullptr;               // owned by the layer's tree
    easel::RefPtr<easel::Timeline> breathing;  // plays "Breathing" looped from the start
    easel::RefPtr<easel::Timeline> acting;     // waits for the activity's play()
};

// Both timelines of the pupil's file on the node, in this order: the breathing one first shows frame 0
// (every track, so the pupil stands in its rest pose) and plays "Breathing" looped; the acting one runs
// after it, waiting until played. Acting animations therefore win over breathing on the tracks both
// move. A null node gets timelines that drive nothing. Never null timelines (a missing file is logged
// by the reader and gives an empty one).
Pupil loadPupil(easel::Node* node, const std::string& file);

// The hand animations every pupil's file has, and the sound of a hand going up.
inline constexpr const char* kHandUp = "HandRase0";
inline constexpr const char* kHandWaiting = "HandRase1";
inline constexpr const char* kHandDown = "HandRase2";
inline constexpr const char* kHandsUpSound = "sounds/hands-up.mp3";

// One turn: the pupil ("Ch" + number, 1-based) who raises a hand, and the card's three animations on
// the cards' timeline.
struct HandTurn {
    int pupil = 0;
    const char* come = "";
    const char* waiting = "";
    const char* out = "";
};

// The turns of a classroom, a table of HandTurn rows. One turn is armed at a time: raise it, let it
// wait (its card then answers a tap), and a tap on its card lowers it.
class RaisedHands {
  public:
    // The frame plays the sounds and gives the layer's space; it must outlive the turns.
    RaisedHands(MiniGameFrame& frame, std::span<const HandTurn> turns) : frame_(frame), turns_(turns) {}

    // The cards' timeline, each turn's card node (in turn order) and every pupil's acting timeline (index
    // pupil - 1), all held by the caller's tree or members for the activity's life.
    void bind(easel::Timeline* cards, std::vector<easel::Node*> cardNodes,
              std::vector<easel::Timeline*> hands);

    // The turn's card comes and its pupil's hand goes up ("HandRase0" once), with the hands-up sound.
    void raise(int turn);
    // The card and the hand wait in their loops, and the card answers a tap from now on.
    void wait(int turn);
    // A tap on the waiting card: the click, the card goes out, the hand comes down ("HandRase2" once),
    // and no card answers until the next wait; the turn, or -1 when the point missed the waiting card.
    int tap(const easel::Vec2& point);

    // The waiting turn, or -1.
    int waiting() const { return waiting_; }
    bool isWaiting(int turn) const { return turn >= 0 && waiting_ == turn; }
    int size() const { return static_cast<int>(turns_.size()); }
    const HandTurn& turn(int index) const { return turns_[static_cast<std::size_t>(index)]; }
    // The acting timeline of the turn's pupil; nullptr before bind.
    easel::Timeline* handOf(int turn) const;

  private:
    MiniGameFrame& frame_;
    std::span<const HandTurn> turns_;
    easel::Timeline* cards_ = nullptr;
    std::vector<easel::Node*> cardNodes_;
    std::vector<easel::Timeline*> hands_;
    int waiting_ = -1;
};

}  // namespace kit

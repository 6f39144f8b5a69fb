#pragma once
// Named-child lookups for an activity's scene files that never fail: a node the game needs but the file
// lacks is logged once and replaced by an invisible stand-in far off screen, so the activity goes on
// (stuck at that step, never crashing) and no touch or drop ever meets the stand-in.

#include <string_view>

namespace easel {
class Node;
class Sprite;
}  // namespace easel

namespace kit {

class NodeLookup {
  public:
    // `owner` names the activity in log lines ("GamePlaySceneCleaning"); it must outlive the lookup.
    explicit NodeLookup(const char* owner) : owner_(owner) {}
    void setOwner(const char* owner) { owner_ = owner; }

    // The node at the "/"-separated path of child names below `parent` ("MainBone/BodyBone/DrumBone";
    // a single name is a direct child). A missing node is logged naming the path and `file`, and the
    // missing part of the path is built from stand-ins, so a second lookup of the same path finds them
    // and logs nothing more. A null parent logs and yields a stand-in that belongs to nothing (freed with
    // the frame's autorelease pool), never nullptr.
    easel::Node* need(easel::Node* parent, std::string_view path, const char* file);
    // As need, for a node the game gives pictures to: a node that is there but is not a sprite is logged
    // and a stand-in sprite of the same name is put beside it (a later lookup finds the plain node again
    // and logs again: the file is wrong and says so).
    easel::Sprite* needSprite(easel::Node* parent, std::string_view path, const char* file);

    int standInCount() const { return standIns_; }

  private:
    easel::Node* addStandIn(easel::Node* parent, std::string_view name, easel::Node* standIn);

    const char* owner_;
    int standIns_ = 0;
};

}  // namespace kit

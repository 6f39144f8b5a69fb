/*
 * Loads a pupil's two timelines and plays the hand-raising turns on the card and hand timelines
 * given to bind(). The caller moves a turn along: raise() does not lead on to wait() by itself.
 * The index wait() stores is what tap() tests, so a card that has only been raised ignores taps.
 */
#include "services/frame/Pupils.h"

#include "services/Steps.h"
#include "services/frame/MiniGameFrame.h"

namespace kit {

Pupil loadPupil(easel::Node* node, const std::string& file) {
    Pupil pupil;
    pupil.node = node;
    pupil.breathing = runTimeline(node, file.c_str());
    pupil.breathing->play("Breathing", true);
    pupil.acting = runTimeline(node, file.c_str(), false);
    return pupil;
}

void RaisedHands::bind(easel::Timeline* cards, std::vector<easel::Node*> cardNodes,
                       std::vector<easel::Timeline*> hands) {
    cards_ = cards;
    cardNodes_ = std::move(cardNodes);
    hands_ = std::move(hands);
}

easel::Timeline* RaisedHands::handOf(int turnIndex) const {
    const int pupil = turn(turnIndex).pupil;
    // Pupil numbers start at 1: pupil 3 uses hands_[2]. A row left at 0, or a call before bind(),
    // gives nullptr and callers skip the hand. turnIndex itself is not checked and must be a valid
    // row.
    if (pupil < 1 || pupil > static_cast<int>(hands_.size())) return nullptr;
    return hands_[static_cast<std::size_t>(pupil - 1)];
}

void RaisedHands::raise(int turnIndex) {
    if (cards_ != nullptr) cards_->play(turn(turnIndex).come, false);
    if (easel::Timeline* hand = handOf(turnIndex)) hand->play(kHandUp, false);
    frame_.playEffect(kHandsUpSound, false);
}

void RaisedHands::wait(int turnIndex) {
    if (cards_ != nullptr) cards_->play(turn(turnIndex).waiting, true);
    if (easel::Timeline* hand = handOf(turnIndex)) hand->play(kHandWaiting, true);
    waiting_ = turnIndex;
}

int RaisedHands::tap(const easel::Vec2& point) {
    const int turnIndex = waiting_;
    if (turnIndex < 0 || turnIndex >= static_cast<int>(cardNodes_.size()) ||
        !hits(frame_, cardNodes_[static_cast<std::size_t>(turnIndex)], point))
        return -1;
    // Cleared before the card goes out, so a second tap during that animation returns -1.
    waiting_ = -1;
    frame_.playEffect(kClickSound, false);
    if (cards_ != nullptr) {
        cards_->stop();
        cards_->play(turn(turnIndex).out, false);
    }
    if (easel::Timeline* hand = handOf(turnIndex)) {
        hand->stop();
        hand->play(kHandDown, false);
    }
    return turnIndex;
}

}  // namespace kit

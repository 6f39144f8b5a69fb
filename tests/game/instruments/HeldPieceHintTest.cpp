// The idle hint that comes back half a second after a release must not start under a piece the child
// has picked up again in the meantime: it would wobble or move it away from the finger.

#include <ostream>

#include "tests/game/instruments/InstrumentsFixture.h"

namespace instruments_test {
namespace {

struct Held {
    const char* name;
    int instrument;
    const char* thing;  // what is released and picked again
    int heldFrame;
    const char* idle;
};

void PrintTo(const Held& it, std::ostream* out) { *out << it.name; }

const Held kHeld[] = {
    {"drum", Scene::kDrum, "DrumRepairBg/item0", 80, "itemAni"},
    {"guitar", Scene::kGuitar, "GuitarBg/item0", 100, "itemAni0"},
    {"pianoRubbish", Scene::kPiano, "PainoRepair/dustbinitem0", 60, "Handindication"},
};

class HeldPiece : public InstrumentsFixture, public ::testing::WithParamInterface<Held> {};

TEST_P(HeldPiece, TheIdleHintWaitsWhileThePieceIsHeldAgainAndComesBackAfterTheNextRelease) {
    const Held& it = GetParam();
    playIntro();
    choose(it.instrument);
    easel::Timeline* timeline = scene_->getPanelTimeline(it.instrument);
    const easel::Vec2 home = node(it.thing)->getPosition();
    const easel::Vec2 away(300.0f, 560.0f);
    carry(centre(it.thing), away);
    EXPECT_TRUE(node(it.thing)->getPosition().equals(home));

    driver_.advance(0.2);
    const easel::Vec2 finger(320.0f, 300.0f);
    host().touchDown(centre(it.thing));
    host().touchMove(finger);
    driver_.advance(0.3 + kSlack);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), it.heldFrame);
    driver_.advance(1.0);
    EXPECT_TRUE(node(it.thing)->getPosition().equals(finger));
    EXPECT_EQ(node(it.thing)->getRotation(), 0.0f);

    host().touchUp(finger);
    driver_.advance(0.5 + kSlack);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentAnimationName(), it.idle);
}

INSTANTIATE_TEST_SUITE_P(Panels, HeldPiece, ::testing::ValuesIn(kHeld),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace instruments_test

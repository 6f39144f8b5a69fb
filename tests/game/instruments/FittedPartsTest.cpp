// A piece let go short and fitted on the next try stays fitted: the idle hint its release asked for
// half a second later must not play over the fitted part (which the idle animations show as not yet
// there), nor make a finished cloth wobble in the tray as if it came next.

#include <functional>
#include <ostream>

#include "tests/game/instruments/InstrumentsFixture.h"

namespace instruments_test {
namespace {

// Where a piece is let go short: above the tray, off every place.
const easel::Vec2 kShort(300.0f, 560.0f);
// The release's idle hint comes 0.5 s after it; the piece is fitted on the second try before that.
constexpr double kBeforeTheIdle = 0.2;

struct Refit {
    const char* name;
    int instrument;
    // Mends the panel up to the piece, from the panel's start.
    std::function<void(InstrumentsFixture&)> ready;
    const char* piece;
    const char* target;
    const char* fittedPart;
    // From the fit on, the part must stay on for this long (up to and past the panel's next step).
    double watch;
};

void PrintTo(const Refit& it, std::ostream* out) { *out << it.name; }

class RefitPiece : public InstrumentsFixture, public ::testing::WithParamInterface<Refit> {};

const Refit kRefits[] = {
    {"guitarNeck", Scene::kGuitar, [](InstrumentsFixture&) {}, "GuitarBg/item0", "GuitarBg/dummy",
     "GuitarBg/neckOn", 1.5},
    {"guitarBridge", Scene::kGuitar, [](InstrumentsFixture& f) { f.fitGuitarPiece(0); }, "GuitarBg/item1",
     "GuitarBg/dummy", "GuitarBg/bridgeOn", 1.5},
    {"guitarStrings", Scene::kGuitar,
     [](InstrumentsFixture& f) {
         f.fitGuitarPiece(0);
         f.fitGuitarPiece(1);
         f.tapGuitarPatch();
     },
     "GuitarBg/item3", "GuitarBg/dummy", "GuitarBg/stringsOn", 2.0},
    {"pianoKeys", Scene::kPiano, [](InstrumentsFixture& f) { f.cleanPiano(); }, "PainoRepair/item2",
     "PainoRepair/Applyitem0", "PainoRepair/keysOn", 1.5},
};

TEST_P(RefitPiece, APieceFittedOnTheSecondTryStaysFitted) {
    const Refit& it = GetParam();
    playIntro();
    choose(it.instrument);
    it.ready(*this);
    carry(centre(it.piece), kShort);
    driver_.advance(kBeforeTheIdle);
    carry(it.piece, it.target);
    ASSERT_FALSE(visible(it.piece));
    for (double t = 0.0; t < it.watch; t += kFrame) {
        driver_.advance(kFrame);
        ASSERT_TRUE(visible(it.fittedPart))
            << "at " << t << " s after the fit, playing " << animation(it.instrument);
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, RefitPiece, ::testing::ValuesIn(kRefits),
                         [](const auto& info) { return std::string(info.param.name); });

// The cloth let go a moment before its last rub goes back to the tray done: the piano's hint moves on to
// the keys without the cloth's wobble coming back in between.
TEST_F(InstrumentsFixture, AClothFinishedOnTheSecondTryIsNotHintedAgain) {
    playIntro();
    choose(Scene::kPiano);
    binRubbish();
    spray();
    rubCloth(kOverBothPatches, kMovesToClean - 1);
    lift();
    ASSERT_GT(opacity("PainoRepair/dust1"), 0);
    driver_.advance(kBeforeTheIdle);
    host().touchDown(centre("PainoRepair/item1"));
    host().touchMove(kOverBothPatches);
    ASSERT_EQ(opacity("PainoRepair/dust1"), 0);
    ASSERT_EQ(opacity("PainoRepair/dust2"), 0);
    lift();
    for (double t = 0.0; t < 1.0 + 1.0; t += kFrame) {
        driver_.advance(kFrame);
        ASSERT_NE(animation(Scene::kPiano), "itemAni1") << "at " << t << " s after the last rub";
        ASSERT_EQ(node("PainoRepair/item1")->getRotation(), 0.0f) << "at " << t << " s after the last rub";
    }
    driver_.advance(kSlack);
    EXPECT_EQ(animation(Scene::kPiano), "itemAni2");
}

}  // namespace
}  // namespace instruments_test

// Choosing an instrument: the buttons wait for the intro, a tap opens that instrument's panel in three
// steps, the other buttons stay shut while it is mended, and a mended instrument cannot be chosen again.

#include <ostream>

#include "tests/game/instruments/InstrumentsFixture.h"

namespace instruments_test {
namespace {

struct Instrument {
    int button;
    const char* panel;
    const char* arrival;  // played 1 s after the tap
    const char* ready;    // playing 0.5 s after that, when the first pieces take touches
    const char* mendedOnPupil;
    int pupil;  // 0-based: "Ch" + (pupil + 1)
};

void PrintTo(const Instrument& it, std::ostream* out) { *out << it.panel; }

const Instrument kInstruments[] = {
    {Scene::kGuitar, "GuitarBg", "GridCome", "itemAni0", "Ch4/MainBone/BodyBone/GuitarBone1", 3},
    {Scene::kDrum, "DrumRepairBg", "GridCome", "itemAni", "Ch2/MainBone/BodyBone/DrumBone", 1},
    {Scene::kSaxophone, "SaxRepairBg", "GridCome", "itemAni", "Ch1/MainBone/BodyBone/saxBone", 0},
    {Scene::kPiano, "PainoRepair", "DustBinCome", "Handindication", "Ch3/PainoBone", 2},
};

class Choice : public InstrumentsFixture, public ::testing::WithParamInterface<Instrument> {};

TEST_P(Choice, ButtonsWaitForTheIntroThenThePanelFadesInArrivesAtOneSecondAndIsReadyHalfASecondLater) {
    const Instrument& it = GetParam();
    driver_.advance(kIntroSeconds - 3 * kFrame);
    host().tap(centre(button(it.button)));
    driver_.advance(kFrame);
    EXPECT_TRUE(visible(button(it.button)));
    EXPECT_FALSE(visible("HandPointer"));
    EXPECT_EQ(opacity(it.panel), 0);

    driver_.advance(3 * kFrame + kSlack);
    EXPECT_TRUE(visible("HandPointer"));
    const int clicks = effects(kClick);
    host().tap(centre(button(it.button)));
    EXPECT_EQ(effects(kClick), clicks + 1);
    EXPECT_FALSE(visible(button(it.button)));
    EXPECT_FALSE(visible("HandPointer"));
    EXPECT_FALSE(visible("HandPointer/handP" + std::to_string(it.button)));

    driver_.advance(0.5);
    EXPECT_GT(opacity(it.panel), 0);
    EXPECT_LT(opacity(it.panel), 255);
    driver_.advance(0.5 - 3 * kFrame);
    EXPECT_NE(animation(it.button), it.arrival);
    driver_.advance(kSlack + kFrame);
    EXPECT_EQ(opacity(it.panel), 255);
    EXPECT_EQ(animation(it.button), it.arrival);
    driver_.advance(0.5 - 3 * kFrame);
    EXPECT_EQ(animation(it.button), it.arrival);
    driver_.advance(kSlack + kFrame);
    EXPECT_EQ(animation(it.button), it.ready);
}

TEST_P(Choice, OtherButtonsAreDeadDuringARepairAndTheMendedOneStaysDeadAfter) {
    const Instrument& it = GetParam();
    playIntro();
    choose(it.button);
    for (int other = 0; other < Scene::kInstrumentCount; ++other) {
        if (other == it.button) continue;
        SCOPED_TRACE(other);
        host().tap(centre(button(other)));
        EXPECT_TRUE(visible(button(other)));
        EXPECT_FALSE(scene_->isButtonEnabled(other));
    }
    driver_.advance(1.0);
    for (const Instrument& other : kInstruments) {
        if (other.button != it.button) {
            EXPECT_EQ(opacity(other.panel), 0) << other.panel;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Instruments, Choice, ::testing::ValuesIn(kInstruments),
                         [](const auto& info) { return std::string(info.param.panel); });

// Each instrument mended from a fresh scene: it is shown on its pupil, who plays it, and only the buttons
// of the others open again, even if the mended one were shown again.
class Mended : public InstrumentsFixture, public ::testing::WithParamInterface<Instrument> {};

TEST_P(Mended, TheInstrumentPlaysOnItsPupilAndItsButtonNeverAnswersAgain) {
    const Instrument& it = GetParam();
    playIntro();
    EXPECT_FALSE(visible(it.mendedOnPupil));
    mend(it.button);
    EXPECT_TRUE(visible(it.mendedOnPupil));
    EXPECT_EQ(opacity(it.panel), 0);
    const int pupil = it.pupil;
    EXPECT_EQ(scene_->getActingTimeline(pupil)->getCurrentAnimationName(), "HandStart1");
    EXPECT_TRUE(scene_->getActingTimeline(pupil)->isPlaying());
    EXPECT_TRUE(visible("HandPointer"));
    for (int other = 0; other < Scene::kInstrumentCount; ++other)
        EXPECT_EQ(scene_->isButtonEnabled(other), other != it.button) << other;

    // Shown again by anything at all, the mended button still does nothing.
    node(button(it.button))->setVisible(true);
    const int clicks = effects(kClick);
    host().tap(centre(button(it.button)));
    driver_.advance(kPanelReady + kSlack);
    EXPECT_EQ(effects(kClick), clicks);
    EXPECT_EQ(opacity(it.panel), 0);
    EXPECT_TRUE(visible("HandPointer"));
}

INSTANTIATE_TEST_SUITE_P(Instruments, Mended, ::testing::ValuesIn(kInstruments),
                         [](const auto& info) { return std::string(info.param.panel); });

// The book comes only after all four, in any order.
TEST_F(InstrumentsFixture, TheBookButtonIsDeadUntilAllFourAreMendedThenArrivesAndOpensTheBook) {
    playIntro();
    auto bookOpensOnTap = [this] {
        host().tap(centre(button(Scene::kBookButton)));
        driver_.advance(0.5);
        return opacity("musiceBg11") > 0;
    };
    EXPECT_FALSE(bookOpensOnTap());
    const int order[] = {Scene::kPiano, Scene::kSaxophone, Scene::kGuitar, Scene::kDrum};
    for (int i = 0; i < 3; ++i) {
        mend(order[i]);
        EXPECT_FALSE(scene_->isButtonEnabled(Scene::kBookButton)) << i;
        EXPECT_FALSE(bookOpensOnTap()) << i;
    }
    // The last one: its next-choice step brings the book in at once and makes it tappable 0.5 s later.
    choose(Scene::kDrum);
    for (int k = 0; k < Scene::kPieceCount; ++k)
        carry(piece("DrumRepairBg", k), at("DrumRepairBg", "placeditem" + std::to_string(k)));
    driver_.advance(kFitCheckDelay + kCheckToNextChoice + kSlack);
    EXPECT_EQ(scene_->getRootTimeline()->getCurrentAnimationName(), "BookBtnCome");
    EXPECT_FALSE(scene_->isButtonEnabled(Scene::kBookButton));
    EXPECT_FALSE(visible("HandPointer"));
    driver_.advance(0.5);
    EXPECT_TRUE(scene_->isButtonEnabled(Scene::kBookButton));
    EXPECT_EQ(scene_->getRootTimeline()->getCurrentAnimationName(), "buttonAni");
    EXPECT_EQ(effects("sounds/whilebookworking.mp3"), 1);

    EXPECT_TRUE(bookOpensOnTap());
    EXPECT_EQ(scene_->getRootTimeline()->getCurrentFrame(), 100);
    EXPECT_FALSE(scene_->getRootTimeline()->isPlaying());
    EXPECT_FALSE(scene_->isButtonEnabled(Scene::kBookButton));
    EXPECT_TRUE(visible(button(Scene::kBookButton)));
    driver_.advance(1.0 + kSlack);
    EXPECT_EQ(animation(Scene::kBookButton), "itemAni");
}

}  // namespace
}  // namespace instruments_test

// The drum, saxophone and book panels: a piece fits only while the finger carrying it is inside its
// place, slides into it, and the check half a second later hides that piece's outline; a piece let go
// short goes back to its tray place.

#include <ostream>

#include "tests/game/instruments/InstrumentsFixture.h"

namespace instruments_test {
namespace {

struct Panel {
    const char* name;
    int index;           // the button that opens it (4: the book)
    const char* target;  // what the finger must be inside
    float slide;
    const char* joinSound[4];
};

void PrintTo(const Panel& it, std::ostream* out) { *out << it.name; }

const Panel kPanels[] = {
    {"DrumRepairBg",
     Scene::kDrum,
     "placeditem",
     20.0f,
     {"sounds/joinpieces1.mp3", "sounds/joinpieces1.mp3", "sounds/joinpieces1.mp3",
      "sounds/joinpieces1.mp3"}},
    {"SaxRepairBg",
     Scene::kSaxophone,
     "placeditem",
     20.0f,
     {"sounds/joinpieces2.mp3", "sounds/joinpieces2.mp3", "sounds/joinpieces2.mp3",
      "sounds/joinpieces2.mp3"}},
    {"musiceBg11",
     Scene::kBookButton,
     "shadow",
     30.0f,
     {"sounds/joinpieces1.mp3", "sounds/joinpieces1.mp3", "sounds/joinpieces1.mp3",
      "sounds/joinpieces1.mp3"}},
};

class PiecePanel : public InstrumentsFixture, public ::testing::WithParamInterface<Panel> {
  protected:
    void open() {
        playIntro();
        if (GetParam().index != Scene::kBookButton) {
            choose(GetParam().index);
            return;
        }
        // The book comes after the four instruments.
        for (int i = 0; i < Scene::kInstrumentCount; ++i) mend(i);
        driver_.advance(0.5 + kSlack);
        host().tap(centre(button(Scene::kBookButton)));
        driver_.advance(kPanelReady + kSlack);
    }
    std::string item(int k) { return piece(GetParam().name, k); }
    std::string placed(int k) { return at(GetParam().name, "placeditem" + std::to_string(k)); }
    std::string outline(int k) { return at(GetParam().name, "shadow" + std::to_string(k)); }
    std::string target(int k) { return at(GetParam().name, GetParam().target + std::to_string(k)); }
    easel::Timeline* timeline() { return scene_->getPanelTimeline(GetParam().index); }
};

TEST_P(PiecePanel, APieceFitsWhenTheFingerIsInsideItsPlaceAndSlidesDownIntoIt) {
    open();
    for (int k = 0; k < Scene::kPieceCount; ++k) {
        SCOPED_TRACE(k);
        const int joins = effects(GetParam().joinSound[k]);
        const float placedY = node(placed(k))->getPositionY();
        host().touchDown(centre(item(k)));
        EXPECT_EQ(timeline()->getCurrentFrame(), 80);
        EXPECT_FALSE(timeline()->isPlaying());
        host().touchMove(centre(target(k)));
        EXPECT_FALSE(visible(item(k)));
        EXPECT_TRUE(visible(placed(k)));
        EXPECT_EQ(effects(GetParam().joinSound[k]), joins + 1);
        host().touchUp(centre(target(k)));
        driver_.advance(0.5 + kSlack);
        EXPECT_NEAR(node(placed(k))->getPositionY(), placedY - GetParam().slide, 0.01f);
        EXPECT_FALSE(visible(outline(k)));
    }
}

TEST_P(PiecePanel, ThePiecesBoxOnThePlaceIsNotEnoughAndAPieceLetGoShortGoesToItsTrayPlace) {
    open();
    const easel::Rect place = node(target(1))->getBoundingBox();
    const float halfWidth = node(item(1))->getBoundingBox().size.width / 2.0f;
    // The finger just left of the place: the piece's box lies half over it.
    const easel::Vec2 beside(place.minX() - halfWidth / 2.0f, place.midY());
    node(item(1))->setPosition(easel::Vec2(300.0f, 330.0f));  // wherever it was, it goes back to the tray
    host().touchDown(easel::Vec2(300.0f, 330.0f));
    host().touchMove(beside);
    EXPECT_TRUE(node(item(1))->getBoundingBox().intersectsRect(place));
    EXPECT_TRUE(visible(item(1)));
    EXPECT_FALSE(visible(placed(1)));
    host().touchUp(beside);
    EXPECT_TRUE(node(item(1))->getPosition().equals(kFitTrayHome[1]));
    EXPECT_FALSE(timeline()->isPlaying());
    driver_.advance(0.5 + kSlack);
    EXPECT_EQ(timeline()->getCurrentAnimationName(), "itemAni");
    EXPECT_TRUE(timeline()->isPlaying());
}

// The check half a second after a fit hides the fitted piece's outline, whichever piece is held by then.
TEST_P(PiecePanel, TheCheckHidesTheFittedPiecesOutlineNotTheOneOfThePieceHeldSince) {
    open();
    carry(item(0), target(0));
    driver_.advance(0.2);
    host().touchDown(centre(item(1)));
    host().touchMove(easel::Vec2(300.0f, 320.0f));
    driver_.advance(0.3 + kSlack);
    EXPECT_FALSE(visible(outline(0)));
    EXPECT_TRUE(visible(outline(1)));
    // The held piece stays frozen at rest: the check's idle hint waits for it.
    EXPECT_FALSE(timeline()->isPlaying());
    host().touchUp(easel::Vec2(300.0f, 320.0f));
}

TEST_P(PiecePanel, AllFourFittedEndTheRepair) {
    open();
    for (int k = 0; k < Scene::kPieceCount; ++k) carry(item(k), target(k));
    driver_.advance(0.5 + 1.0 + kSlack);
    EXPECT_EQ(timeline()->getCurrentAnimationName(), "GridOut");
    driver_.advance(1.0 + 0.5);
    EXPECT_LT(opacity(GetParam().name), 255);
    driver_.advance(0.5 + 1.0);
    EXPECT_EQ(opacity(GetParam().name), 0);
    EXPECT_EQ(scene_->isCallingHome(), GetParam().index == Scene::kBookButton);
}

INSTANTIATE_TEST_SUITE_P(Panels, PiecePanel, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.name); });

// Extras that come with one piece: the drum's second stick, the saxophone's two other keys.
TEST_F(InstrumentsFixture, TheDrumsFirstStickBringsTheSecondAndTheSaxophonesKeysComeAsThree) {
    playIntro();
    choose(Scene::kDrum);
    EXPECT_FALSE(visible("DrumRepairBg/placeditem111"));
    carry(piece("DrumRepairBg", 0), at("DrumRepairBg", "placeditem0"));
    EXPECT_TRUE(visible("DrumRepairBg/placeditem111"));
    driver_.advance(0.5 + kSlack);
    EXPECT_FALSE(visible("DrumRepairBg/stickshadow"));
    for (int k = 1; k < Scene::kPieceCount; ++k)
        carry(piece("DrumRepairBg", k), at("DrumRepairBg", "placeditem" + std::to_string(k)));
    driver_.advance(kFitCheckDelay + kCheckToNextChoice + kSlack);

    choose(Scene::kSaxophone);
    carry(piece("SaxRepairBg", 1), at("SaxRepairBg", "placeditem1"));
    EXPECT_FALSE(visible("SaxRepairBg/appleditem1"));
    carry(piece("SaxRepairBg", 2), at("SaxRepairBg", "placeditem2"));
    EXPECT_TRUE(visible("SaxRepairBg/appleditem1"));
    EXPECT_TRUE(visible("SaxRepairBg/appleditem2"));
}

}  // namespace
}  // namespace instruments_test

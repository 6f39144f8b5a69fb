// The guitar: one piece at a time in a fixed order, the patch tapped (once), each dragged piece fitted
// only when the finger is on the guitar.

#include "tests/game/instruments/InstrumentsFixture.h"

namespace instruments_test {
namespace {

// Exercises the guitar panel through simulated touches, starting each test with the panel open and
// its first piece ready. Tests fit pieces or tap the patch, then advance the clock past the
// resulting animation before reading the panel timeline, node visibility or sound counts. Those
// waits matter, because the next piece answers only once its own idle animation has started.
class Guitar : public InstrumentsFixture {
  protected:
    // The base creates scene_, which the other two calls need. The intro must finish before
    // choose(), since the buttons ignore taps until then.
    void SetUp() override {
        InstrumentsFixture::SetUp();
        playIntro();
        choose(Scene::kGuitar);
    }
    static std::string item(int k) { return piece("GuitarBg", k); }
    void fit(int k) { carry(item(k), "GuitarBg/dummy"); }
};

TEST_F(Guitar, PiecesComeOneAtATimeNeckBridgePatchStrings) {
    // Only the neck answers first.
    for (int k : {1, 3}) {
        fit(k);
        EXPECT_TRUE(visible(item(k))) << k;
        EXPECT_TRUE(node(item(k))->getPosition().equals(kGuitarTrayHome[k])) << k;
    }
    host().tap(centre(item(2)));
    EXPECT_NE(scene_->getPanelTimeline(Scene::kGuitar)->getCurrentAnimationName(), "PachcusWorking");

    fit(0);
    EXPECT_FALSE(visible(item(0)));
    EXPECT_FALSE(visible("GuitarBg/Circle"));
    EXPECT_EQ(animation(Scene::kGuitar), "ItemDrop0");
    EXPECT_EQ(effects("sounds/joinpieces2.mp3"), 1);
    driver_.advance(0.6666 + kSlack);
    EXPECT_EQ(animation(Scene::kGuitar), "itemAni1");
    // The strings are tried after the neck and again after the bridge, so finishing one step must
    // not unlock a later one.
    fit(3);
    EXPECT_TRUE(visible(item(3)));
    fit(1);
    EXPECT_FALSE(visible(item(1)));
    EXPECT_EQ(effects("sounds/joinpieces1.mp3"), 1);
    driver_.advance(0.6666 + kSlack);
    EXPECT_EQ(animation(Scene::kGuitar), "itemAni2");
    fit(3);
    EXPECT_TRUE(visible(item(3)));
}

TEST_F(Guitar, ThePatchAnswersOneTapOnlyAndOpensTheStringsThreeAndAHalfSecondsLater) {
    fit(0);
    driver_.advance(0.6666 + kSlack);
    fit(1);
    driver_.advance(0.6666 + kSlack);
    // Counted relative to now, because choosing the guitar has already played the click once.
    const int clicks = effects(kClick);
    host().tap(centre(item(2)));
    EXPECT_EQ(effects(kClick), clicks + 1);
    EXPECT_EQ(animation(Scene::kGuitar), "PachcusWorking");
    driver_.advance(1.0);
    host().tap(centre(item(2)));
    // The tray place is tapped as well, in case the animation has moved the patch away from it.
    host().tap(kGuitarTrayHome[2]);
    EXPECT_EQ(effects(kClick), clicks + 1);
    // One second of the 3.5 has passed, so this stops three frames short of the end.
    driver_.advance(2.5 - 1.0 + 1.0 - 3 * kFrame);
    EXPECT_EQ(animation(Scene::kGuitar), "PachcusWorking");
    fit(3);
    EXPECT_TRUE(visible(item(3)));
    driver_.advance(kSlack + kFrame);
    EXPECT_EQ(animation(Scene::kGuitar), "itemAni3");

    // Holding the strings shows the guitar as mended so far: neck, bridge and patch stay on.
    host().touchDown(centre(item(3)));
    for (const char* part : {"GuitarBg/neckOn", "GuitarBg/bridgeOn", "GuitarBg/patchOn"})
        EXPECT_TRUE(visible(part)) << part;
    EXPECT_TRUE(visible("GuitarBg/Circle"));
    host().touchMove(centre("GuitarBg/dummy"));
    host().touchUp(centre("GuitarBg/dummy"));
    EXPECT_FALSE(visible(item(3)));
    // These 4.6666 s are one second more than mendGuitar() waits after the strings.
    driver_.advance(0.6666 + 1.0 + 1.0 + 1.0 + 1.0 + kSlack);
    EXPECT_TRUE(visible("Ch4/MainBone/BodyBone/GuitarBone1"));
}

TEST_F(Guitar, ThePiecesBoxOnTheGuitarIsNotEnough) {
    const easel::Rect guitar = node("GuitarBg/dummy")->getBoundingBox();
    // The finger stops 20 units left of the guitar, at mid-height.
    const easel::Vec2 beside(guitar.minX() - 20.0f, guitar.midY());
    host().touchDown(centre(item(0)));
    host().touchMove(beside);
    // Confirms the boxes do overlap, so the refusal below can only come from the finger's
    // position.
    EXPECT_TRUE(node(item(0))->getBoundingBox().intersectsRect(guitar));
    host().touchUp(beside);
    EXPECT_TRUE(visible(item(0)));
    EXPECT_TRUE(node(item(0))->getPosition().equals(kGuitarTrayHome[0]));
    EXPECT_FALSE(visible("GuitarBg/Circle"));
}

}  // namespace
}  // namespace instruments_test

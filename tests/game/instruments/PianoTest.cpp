// The piano: rubbish into the bin, the spray (its sound loops 2.5 s), the cloth rubbing both dust patches
// with a counter that is never reset, then the keys and the music stand.

#include "engine/scene/Sprite.h"
#include "tests/game/instruments/InstrumentsFixture.h"

namespace instruments_test {
namespace {

class Piano : public InstrumentsFixture {
  protected:
    void SetUp() override {
        InstrumentsFixture::SetUp();
        playIntro();
        choose(Scene::kPiano);
    }
    static std::string at(const std::string& name) { return "PainoRepair/" + name; }
    static std::string item(int k) { return piece("PainoRepair", k); }
    int effectStarts(const std::string& file, bool loop) const {
        int count = 0;
        for (const easel::AudioCallRecord& call : driver_.sounds())
            if (call.call == "effect" && call.file == file && call.loop == loop) ++count;
        return count;
    }
    void readyTheCloth() {
        binRubbish();
        spray();
    }
};

TEST_F(Piano, ReleasedRubbishGoesHomeAndNoLaterFingerCarriesIt) {
    const easel::Vec2 home = node(at("dustbinitem0"))->getPosition();
    carry(centre(at("dustbinitem0")), easel::Vec2(500.0f, 500.0f));
    EXPECT_TRUE(node(at("dustbinitem0"))->getPosition().equals(home));
    // A later touch that picks nothing moves nothing, even over the bin.
    host().touchDown(easel::Vec2(700.0f, 560.0f));
    host().touchMove(centre(at("dustbin")));
    host().touchUp(centre(at("dustbin")));
    EXPECT_TRUE(node(at("dustbinitem0"))->getPosition().equals(home));
    EXPECT_TRUE(visible(at("dustbinitem0")));
}

TEST_F(Piano, BothRubbishItemsBinnedBringTheSprayAndItsSoundLoopsTwoAndAHalfSeconds) {
    carry(at("dustbinitem0"), at("dustbin"));
    EXPECT_FALSE(visible(at("dustbinitem0")));
    EXPECT_EQ(animation(Scene::kPiano), "itemMoveinBin0");
    EXPECT_EQ(effects("sounds/part-in-bin.mp3"), 1);
    carry(at("dustbinitem1"), at("dustbin"));
    driver_.advance(1.0 + 1.0 + kSlack);
    EXPECT_EQ(animation(Scene::kPiano), "RemoveBine");
    driver_.advance(2.0);
    EXPECT_EQ(animation(Scene::kPiano), "itemAni0");

    host().tap(centre(item(0)));
    EXPECT_EQ(animation(Scene::kPiano), "SprayWorking");
    const int stops = stopAllCalls();
    driver_.advance(0.6666 - 2 * kFrame);
    EXPECT_EQ(effectStarts(kSpraySound, true), 0);
    driver_.advance(kSlack);
    EXPECT_EQ(effectStarts(kSpraySound, true), 1);
    driver_.advance(2.5 - 2 * kSlack);
    EXPECT_EQ(stopAllCalls(), stops);
    driver_.advance(2 * kSlack);
    EXPECT_EQ(stopAllCalls(), stops + 1);
    // A second tap does nothing: the spray was disabled by the first.
    host().tap(centre(item(0)));
    driver_.advance(1.5 + kSlack);
    EXPECT_EQ(effectStarts(kSpraySound, true), 1);
    EXPECT_EQ(animation(Scene::kPiano), "itemAni1");
}

// Binned a moment apart, each item's check runs; the first that finds both in sends the bin away a
// second later. The other check must not bring the hint hand back to the emptied bin meanwhile.
TEST_F(Piano, NoHintHandPointsAtTheBinOnceBothItemsAreIn) {
    carry(at("dustbinitem0"), at("dustbin"));
    driver_.advance(0.3);
    carry(at("dustbinitem1"), at("dustbin"));
    for (double t = 0.0; t < 1.0 + 2.0; t += kFrame) {
        driver_.advance(kFrame);
        ASSERT_NE(animation(Scene::kPiano), "Handindication") << "at " << t << " s after the second item";
        ASSERT_EQ(opacity(at("hand")), 0) << "at " << t << " s after the second item";
    }
    EXPECT_EQ(animation(Scene::kPiano), "RemoveBine");
    driver_.advance(2.0 + kSlack);
    EXPECT_EQ(animation(Scene::kPiano), "itemAni0");
    EXPECT_EQ(opacity(at("hand")), 0);
}

TEST_F(Piano, HomeDuringTheSprayStopsItsLoop) {
    binRubbish();
    host().tap(centre(item(0)));
    driver_.advance(1.0);
    ASSERT_EQ(effectStarts(kSpraySound, true), 1);
    const int stops = stopAllCalls();
    host().tap(centre(scene_->getHomeButton()));
    EXPECT_EQ(stopAllCalls(), stops + 1);
}

TEST_F(Piano, OneClothMoveOverBothPatchesRubsBothAndCountsBoth) {
    readyTheCloth();
    host().touchDown(centre(item(1)));
    EXPECT_FLOAT_EQ(node(item(1))->getScale(), 1.0f);
    EXPECT_TRUE(visible(at("Circle1")));
    EXPECT_TRUE(visible(at("Circle2")));
    host().touchMove(kOverBothPatches);
    EXPECT_EQ(scene_->getRubCounter(), 2);
    EXPECT_EQ(opacity(at("dust1")), 254);
    EXPECT_EQ(opacity(at("dust2")), 254);
    EXPECT_FALSE(visible(at("Circle1")));
    EXPECT_FALSE(visible(at("Circle2")));
    // The 40th counted move plays the rub sound.
    for (int m = 0; m < 19; ++m) host().touchMove(kOverBothPatches + easel::Vec2(m % 2 ? 3.0f : -3.0f, 0.0f));
    EXPECT_EQ(scene_->getRubCounter(), 40);
    EXPECT_EQ(effects(kRubSound), 1);
    lift();
    EXPECT_FLOAT_EQ(node(item(1))->getScale(), 0.37f);
}

TEST_F(Piano, PickingTheClothAgainKeepsWhatWasRubbed) {
    readyTheCloth();
    rubCloth(kOverBothPatches, 10);
    lift();
    driver_.advance(1.0);
    EXPECT_EQ(animation(Scene::kPiano), "itemAni1");
    host().touchDown(centre(item(1)));
    EXPECT_EQ(scene_->getPanelTimeline(Scene::kPiano)->getCurrentFrame(), 510);
    EXPECT_EQ(opacity(at("dust1")), 245);
    EXPECT_EQ(opacity(at("dust2")), 245);
    host().touchMove(kOverBothPatches);
    EXPECT_EQ(scene_->getRubCounter(), 22);
    lift();
}

// Picking the cloth shows both hints, even over a patch already clean; touching that patch hides its hint
// again and nothing else (its sounds were stopped when it turned clean).
TEST_F(Piano, PickingTheClothAgainShowsBothHintsAndACleanPatchHidesItsOwnAtItsTouch) {
    readyTheCloth();
    const easel::Vec2 overPatch1Only = centre(at("dust1")) + easel::Vec2(0.0f, 60.0f);
    rubCloth(overPatch1Only, kMovesToClean);
    lift();
    ASSERT_EQ(opacity(at("dust1")), 0);
    driver_.advance(1.0);
    host().touchDown(centre(item(1)));
    EXPECT_TRUE(visible(at("Circle1")));
    EXPECT_TRUE(visible(at("Circle2")));
    const int stops = stopAllCalls();
    host().touchMove(overPatch1Only);
    EXPECT_FALSE(visible(at("Circle1")));
    EXPECT_TRUE(visible(at("Circle2")));
    EXPECT_EQ(opacity(at("dust1")), 0);
    EXPECT_EQ(stopAllCalls(), stops);
    lift();
    EXPECT_FALSE(visible(at("Circle1")));
    EXPECT_FALSE(visible(at("Circle2")));
}

// Rubbing on over a patch already clean must not cut the rub sound of the other one.
TEST_F(Piano, APatchStopsTheSoundsOnceWhenItTurnsCleanNotOnEveryMoveAfter) {
    readyTheCloth();
    const easel::Vec2 overPatch1Only = centre(at("dust1")) + easel::Vec2(0.0f, 60.0f);
    rubCloth(overPatch1Only, kMovesToClean);
    ASSERT_EQ(opacity(at("dust1")), 0);
    ASSERT_EQ(opacity(at("dust2")), 255);
    const int stops = stopAllCalls();
    for (int m = 0; m < 50; ++m) host().touchMove(kOverBothPatches + easel::Vec2(m % 2 ? 3.0f : -3.0f, 0.0f));
    EXPECT_EQ(stopAllCalls(), stops);
    EXPECT_EQ(opacity(at("dust2")), 205);
    lift();
}

TEST_F(Piano, BothPatchesCleanThenTheKeysThenTheStandMendThePiano) {
    readyTheCloth();
    rubCloth(kOverBothPatches, kMovesToClean);
    // Done with the last move: the cloth goes back to the tray folded, though the finger is still down.
    EXPECT_TRUE(node(item(1))->getPosition().equals(kPianoTrayHome[1]));
    EXPECT_FLOAT_EQ(node(item(1))->getScale(), 0.37f);
    lift();
    driver_.advance(1.0 + 1.0 + kSlack);
    EXPECT_EQ(animation(Scene::kPiano), "itemAni2");
    // The stand cannot go before the keys.
    carry(item(3), at("Applyitem1"));
    EXPECT_TRUE(visible(item(3)));
    carry(item(2), at("Applyitem0"));
    EXPECT_FALSE(visible(item(2)));
    EXPECT_EQ(animation(Scene::kPiano), "Drop2");
    driver_.advance(1.0 + kSlack);
    host().touchDown(centre(item(3)));
    EXPECT_TRUE(visible(at("Circle1")));
    EXPECT_TRUE(visible(at("keysOn")));
    host().touchMove(centre(at("Applyitem1")));
    host().touchUp(centre(at("Applyitem1")));
    EXPECT_FALSE(visible(item(3)));
    EXPECT_FALSE(visible(at("Circle1")));
    driver_.advance(3.0 + kSlack);
    EXPECT_TRUE(visible("Ch3/PainoBone"));
    EXPECT_EQ(scene_->getActingTimeline(2)->getCurrentAnimationName(), "HandStart1");
    // She plays: her hands on the keys press in turn.
    const float leftBefore = node("Ch3/PainoBone/leftKeysHand")->getPosition().y;
    driver_.advance(0.25);
    EXPECT_NE(node("Ch3/PainoBone/leftKeysHand")->getPosition().y, leftBefore);
    driver_.advance(1.0 - 0.25);
    EXPECT_TRUE(scene_->isButtonEnabled(Scene::kGuitar));
    EXPECT_FALSE(scene_->isButtonEnabled(Scene::kPiano));
}

}  // namespace
}  // namespace instruments_test

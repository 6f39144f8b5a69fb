// The pizza board's three tools and four taps, and the plate of slices.

#include "tests/game/eating/EatingFixture.h"

namespace eating_test {
namespace {

// Rows of both tables below share this sound, as the pick sound of two tools and the answer to
// three taps, so the tests compare the count before and after instead of expecting a total.
constexpr const char* kBowl = "sounds/eating-scene/drag-item-to-bowl.mp3";

// Starts each test at the pizza board: the juice is made and the boys are served first, because
// the board comes after them. A test then works through the tools, and through the taps once the
// third tool is done.
class Pizza : public EatingFixture {
  protected:
    void SetUp() override {
        EatingFixture::SetUp();
        makeJuice();
        serveBoys();
    }
};

TEST_F(Pizza, BoardGrowsAfterTheGirlArrivesWithTheRollerWaiting) {
    EXPECT_FLOAT_EQ(node("pizza")->getScaleX(), 1.0f);
    EXPECT_TRUE(scene_->tools()[0].armed);
    EXPECT_FALSE(scene_->tools()[1].armed);
    EXPECT_EQ(scene_->getPizzaTimeline()->getCurrentAnimationName(), "btn0Anim");
    EXPECT_EQ(scene_->getPopupTimeline()->getCurrentAnimationName(), "pizzaCome");
}

TEST_F(Pizza, ToolLetGoShortHidesItsLayerGlidesHomeAndWaitsAgainAtScaleOne) {
    struct Case {
        int tool;
        const char* layer;
        // Opacity of the layer while its tool is held: the flour shows at the full 255, the other
        // two at 120.
        int heldOpacity;
        const char* pickSound;
        const char* dropVoice;
        const char* dropAnimation;
    };
    const Case cases[] = {
        {0, "pizza/flour", 255, "sounds/eating-scene/join-burger-pieces.mp3",
         "sounds/eating-scene/speaking/4.mp3", "rollerAnim"},
        {1, "pizza/cheeseParticles", 120, kBowl, "sounds/eating-scene/speaking/0.mp3", "cheeseAnim"},
        {2, "pizza/sauceW", 120, kBowl, "sounds/eating-scene/speaking/1.mp3", "sauceApply"},
    };
    for (const Case& c : cases) {
        const std::string tool = "pizza/btn" + std::to_string(c.tool);
        SCOPED_TRACE(tool);
        // Read before the touch, since the tool then follows the finger and this is the place it
        // must glide back to.
        const easel::Vec2 home = node(tool)->getPosition();
        const int picks = effects(c.pickSound);
        host().touchDown(centre(tool));
        EXPECT_EQ(effects(c.pickSound), picks + 1);
        EXPECT_FLOAT_EQ(node(tool)->getScaleX(), 2.0f);
        EXPECT_FALSE(scene_->getPizzaTimeline()->isPlaying());
        EXPECT_TRUE(visible(c.layer));
        EXPECT_EQ(node(c.layer)->getOpacity(), c.heldOpacity);
        // No grab offset: the tool's centre jumps to the finger.
        host().touchMove(easel::Vec2(300.0f, 150.0f));
        EXPECT_TRUE(node(tool)->getPosition().equals(easel::Vec2(300.0f, 150.0f)));
        host().touchUp(easel::Vec2(300.0f, 150.0f));
        // Away from the dough the layer goes at once, but the tool stays disarmed until its 0.5 s
        // glide home is over.
        EXPECT_FALSE(visible(c.layer));
        EXPECT_FALSE(scene_->tools()[c.tool].armed);
        driver_.advance(0.5 + kSlack);
        EXPECT_TRUE(node(tool)->getPosition().equals(home));
        EXPECT_FLOAT_EQ(node(tool)->getScaleX(), 1.0f);
        EXPECT_TRUE(scene_->tools()[c.tool].armed);
        EXPECT_EQ(scene_->getPizzaTimeline()->getCurrentAnimationName(),
                  "btn" + std::to_string(c.tool) + "Anim");

        // Then onto the dough: its layer stays, the next tool waits 2 s.
        const int voices = effects(c.dropVoice);
        // The same tool is carried a second time, which works because the short release has armed
        // it again.
        carry(tool, "pizza/rect");
        EXPECT_EQ(effects(c.dropVoice), voices + 1);
        EXPECT_EQ(scene_->getPizzaTimeline()->getCurrentAnimationName(), c.dropAnimation);
        EXPECT_FALSE(visible(tool));
        EXPECT_TRUE(visible(c.layer));
        // Tools 0 and 1 are followed by another tool; tool 2 is followed by the tomato tap, which
        // has a wait of its own.
        driver_.advance((c.tool < 2 ? kToolWork : kTomatoComes) + kSlack);
        EXPECT_TRUE(visible(c.layer));
    }
    EXPECT_TRUE(scene_->taps().isArmed(GamePlaySceneEating::Tomato));
}

TEST_F(Pizza, TapsAnswerOnlyInsideTheirBoxesInTheirOrder) {
    // Uses up the three tools first, since the tomato tap is armed after the third one.
    for (int i = 0; i < GamePlaySceneEating::kToolCount; ++i) {
        carry("pizza/btn" + std::to_string(i), "pizza/rect");
        driver_.advance((i < 2 ? kToolWork : kTomatoComes) + kSlack);
    }
    using Tap = GamePlaySceneEating::Tap;
    // The rows form a chain: next names the step of the row below, Tomato to Oven to Bake to Cut,
    // and kTapCount ends it.
    struct Case {
        const char* box;
        Tap step;
        const char* animation;
        const char* sound;
        double wait;
        Tap next;                   // kTapCount: the plate comes next
        const char* nextAnimation;  // played when the next step is armed
        bool nextLoops;
    };
    const Case cases[] = {
        {"pizza/tomato", Tap::Tomato, "tomatoW", kBowl, kTapWait, Tap::Oven, "btn3Anim", false},
        {"pizza/btn3", Tap::Oven, "ovenCome", kBowl, kTapWait, Tap::Bake, "handIndi", false},
        {"pizza/fullPizza", Tap::Bake, "backing", kBowl, kBakeOrCut, Tap::Cut, "btn4Anim", true},
        {"pizza/btn4", Tap::Cut, "cutting", "sounds/eating-scene/speaking/p1.mp3", kBakeOrCut, Tap::kTapCount,
         nullptr, false},
    };
    const kit::TapSequence& taps = scene_->taps();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // A row needs the step armed by the row before it, so a break in the chain stops the test
        // here.
        ASSERT_TRUE(taps.isArmed(c.step));
        tapEmpty();
        EXPECT_TRUE(taps.isArmed(c.step)) << "a tap elsewhere does nothing";
        const int sounds = effects(c.sound);
        host().tap(centre(c.box));
        // -1 means that no step is armed: the tap uses up its step at once, and the next one comes
        // after the wait.
        EXPECT_EQ(taps.armed(), -1);
        EXPECT_EQ(effects(c.sound), sounds + 1);
        EXPECT_EQ(scene_->getPizzaTimeline()->getCurrentAnimationName(), c.animation);
        // Brackets the arming time: three frames before the wait ends nothing may be armed, and
        // just after it the next step must be.
        driver_.advance(c.wait - 3 * kFrame);
        if (c.next == Tap::kTapCount) {
            driver_.advance(3 * kFrame + kSlack);
            continue;
        }
        EXPECT_EQ(taps.armed(), -1) << "armed too early";
        driver_.advance(3 * kFrame + kSlack);
        EXPECT_TRUE(taps.isArmed(c.next));
        EXPECT_EQ(scene_->getPizzaTimeline()->getCurrentAnimationName(), c.nextAnimation);
        // Each of these animations lasts 1 s: only a looped one still plays after it.
        driver_.advance(1.0 + kSlack);
        EXPECT_EQ(scene_->getPizzaTimeline()->isPlaying(), c.nextLoops) << c.nextAnimation;
    }
    // The board gives way to the plate; the slice waits to be served.
    driver_.advance(0.5 + kSlack);
    // Scale 0 is the board fully shrunk, the reverse of the 1 it has while in use.
    EXPECT_FLOAT_EQ(node("pizza")->getScaleX(), 0.0f);
    for (int s = 1; s <= 4; ++s) EXPECT_TRUE(visible("plateForPizza/pizza" + std::to_string(s))) << s;
    EXPECT_TRUE(scene_->items()[GamePlaySceneEating::Plate].armed);
}

}  // namespace
}  // namespace eating_test

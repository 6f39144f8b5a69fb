// Stage 5: the pizza board's three tools and four taps, and the plate of slices.

#include "tests/game/eating/EatingFixture.h"

namespace eating_test {
namespace {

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
        int heldOpacity;
    };
    for (const Case& c :
         {Case{0, "pizza/flour", 255}, Case{1, "pizza/cheeseParticles", 120}, Case{2, "pizza/sauceW", 120}}) {
        const std::string tool = "pizza/btn" + std::to_string(c.tool);
        SCOPED_TRACE(tool);
        const easel::Vec2 home = node(tool)->getPosition();
        host().touchDown(centre(tool));
        EXPECT_FLOAT_EQ(node(tool)->getScaleX(), 2.0f);
        EXPECT_FALSE(scene_->getPizzaTimeline()->isPlaying());
        EXPECT_TRUE(visible(c.layer));
        EXPECT_EQ(node(c.layer)->getOpacity(), c.heldOpacity);
        // No grab offset: the tool's centre jumps to the finger.
        host().touchMove(easel::Vec2(300.0f, 150.0f));
        EXPECT_TRUE(node(tool)->getPosition().equals(easel::Vec2(300.0f, 150.0f)));
        host().touchUp(easel::Vec2(300.0f, 150.0f));
        EXPECT_FALSE(visible(c.layer));
        EXPECT_FALSE(scene_->tools()[c.tool].armed);
        driver_.advance(0.5 + kSlack);
        EXPECT_TRUE(node(tool)->getPosition().equals(home));
        EXPECT_FLOAT_EQ(node(tool)->getScaleX(), 1.0f);
        EXPECT_TRUE(scene_->tools()[c.tool].armed);
        EXPECT_EQ(scene_->getPizzaTimeline()->getCurrentAnimationName(),
                  "btn" + std::to_string(c.tool) + "Anim");

        // Then onto the dough: its layer stays, the next tool waits 2 s.
        carry(tool, "pizza/rect");
        EXPECT_FALSE(visible(tool));
        EXPECT_TRUE(visible(c.layer));
        driver_.advance((c.tool < 2 ? kToolWork : kTomatoComes) + kSlack);
        EXPECT_TRUE(visible(c.layer));
    }
    EXPECT_TRUE(scene_->isTomatoArmed());
}

TEST_F(Pizza, TapsAnswerOnlyInsideTheirBoxesInTheirOrder) {
    for (int i = 0; i < GamePlaySceneEating::kToolCount; ++i) {
        carry("pizza/btn" + std::to_string(i), "pizza/rect");
        driver_.advance((i < 2 ? kToolWork : kTomatoComes) + kSlack);
    }
    struct Case {
        const char* box;
        bool (GamePlaySceneEating::*armed)() const;
        const char* animation;
        double wait;
        bool (GamePlaySceneEating::*next)() const;
    };
    const Case cases[] = {
        {"pizza/tomato", &GamePlaySceneEating::isTomatoArmed, "tomatoW", kTapWait,
         &GamePlaySceneEating::isOvenArmed},
        {"pizza/btn3", &GamePlaySceneEating::isOvenArmed, "ovenCome", kTapWait,
         &GamePlaySceneEating::isBakeArmed},
        {"pizza/fullPizza", &GamePlaySceneEating::isBakeArmed, "backing", kBakeOrCut,
         &GamePlaySceneEating::isCutArmed},
        {"pizza/btn4", &GamePlaySceneEating::isCutArmed, "cutting", kBakeOrCut, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ASSERT_TRUE((scene_->*c.armed)());
        tapEmpty();
        EXPECT_TRUE((scene_->*c.armed)()) << "a tap elsewhere does nothing";
        host().tap(centre(c.box));
        EXPECT_FALSE((scene_->*c.armed)());
        EXPECT_EQ(scene_->getPizzaTimeline()->getCurrentAnimationName(), c.animation);
        driver_.advance(c.wait + kSlack);
        if (c.next != nullptr) {
            EXPECT_TRUE((scene_->*c.next)());
        }
    }
    // The board gives way to the plate; the slice waits to be served.
    driver_.advance(0.5 + kSlack);
    EXPECT_FLOAT_EQ(node("pizza")->getScaleX(), 0.0f);
    for (int s = 1; s <= 4; ++s) EXPECT_TRUE(visible("plateForPizza/pizza" + std::to_string(s))) << s;
    EXPECT_TRUE(scene_->items()[GamePlaySceneEating::Plate].armed);
}

}  // namespace
}  // namespace eating_test

// The juice bar: the opening, the fruits going into the juicer, the 0.2 s check, running and pouring.

#include <algorithm>
#include <array>
#include <string>

#include "bridge/SettingsKeys.h"
#include "engine/base/Color.h"
#include "engine/platform/Settings.h"
#include "tests/game/eating/EatingFixture.h"

namespace eating_test {
namespace {

// Plays the juice stage with touches and a stepped clock: the opening, dragging fruits into the
// juicer, filling three slots, running the machine and pouring. Later steps depend on earlier
// ones, so most tests begin by playing the opening and opening the juicer, then drop fruits and
// advance by the fixture's durations. The scene is watched through its armed taps, the armed and
// held flags of the fruits, the slot contents, the current animations and counts of played sounds.
// Tests that compare several cases start a fresh game for each one.
constexpr const char* kBowl = "sounds/eating-scene/drag-item-to-bowl.mp3";
// Plays once per fruit picked up, so its count shows whether a touch took hold of a fruit.
constexpr const char* kDragged = "sounds/eating-scene/item-dragged.mp3";
constexpr const char* kGrinder = "sounds/eating-scene/grander.mp3";
constexpr const char* kPouringSound = "sounds/eating-scene/pouring-liquid.mp3";

using JuiceBar = EatingFixture;

TEST_F(JuiceBar, JuicerRefusesTapsUntilTheOpeningHasEndedThenAnswersOnce) {
    EXPECT_EQ(effects("sounds/eating-scene/speaking/start.mp3"), 1);
    // Two frames short of the end of the opening; the advance of four frames further down lands
    // two frames past it. The tap between them must be lost, not remembered.
    driver_.advance(kOpening - 2 * kFrame);
    EXPECT_FALSE(scene_->taps().isArmed(GamePlaySceneEating::OpenJuicer));
    host().tap(centre("eatingRoot/rect"));
    EXPECT_NE(scene_->getJuiceTimeline()->getCurrentAnimationName(), "frameCome");

    driver_.advance(4 * kFrame);
    EXPECT_TRUE(visible("handPMachineOn"));
    EXPECT_EQ(scene_->getRootTimeline()->getCurrentAnimationName(), "char1Coming");
    EXPECT_EQ(scene_->getPopupTimeline()->getCurrentAnimationName(), "juiceCome");
    const int bowlSounds = effects(kBowl);
    host().tap(centre("eatingRoot/rect"));
    EXPECT_EQ(effects(kBowl), bowlSounds + 1);
    EXPECT_FALSE(visible("handPMachineOn"));
    EXPECT_EQ(scene_->getPopupTimeline()->getCurrentAnimationName(), "juiceBack");
    EXPECT_EQ(scene_->getJuiceTimeline()->getCurrentAnimationName(), "frameCome");
    // The first tap used up the armed state, so this one at the same spot must not add a second
    // bowl sound.
    host().tap(centre("eatingRoot/rect"));
    EXPECT_EQ(effects(kBowl), bowlSounds + 1);

    // The fruits answer 0.5 s after the tap, with the hint hand carrying the pear.
    EXPECT_FALSE(scene_->fruit(0).armed);
    driver_.advance(kFruitsReady + kSlack);
    for (int k = 0; k < GamePlaySceneEating::kFruitCount; ++k) EXPECT_TRUE(scene_->fruit(k).armed) << k;
    EXPECT_EQ(scene_->getJuiceTimeline()->getCurrentAnimationName(), "indi");
}

TEST_F(JuiceBar, FruitLetGoShortGlidesHomeAndCanOnlyBePickedAgainAfterTheGlide) {
    playOpening();
    openJuicer();
    // Node positions are relative to the parent, while centre gives the point to touch; home is
    // compared with positions only.
    const easel::Vec2 home = node(fruit(4))->getPosition();
    const int picks = effects(kDragged);
    host().touchDown(centre(fruit(4)));
    EXPECT_EQ(effects(kDragged), picks + 1);
    EXPECT_EQ(node("juiceMaking/handP")->getOpacity(), 0);
    // Straight down off the tray, so that half-way home it lies over no other fruit.
    const easel::Vec2 shortOf = centre(fruit(4)) - easel::Vec2(0.0f, 140.0f);
    host().touchMove(shortOf);
    host().touchUp(shortOf);
    // Letting go starts a glide instead of putting the fruit straight back.
    EXPECT_FALSE(node(fruit(4))->getPosition().equals(home));

    // Half of the 0.5 s glide. The touch here is aimed at where the fruit is now, so a refused
    // pick is due to the glide and not to a miss.
    driver_.advance(0.25);
    host().touchDown(centre(fruit(4)));
    EXPECT_EQ(effects(kDragged), picks + 1) << "picked during its glide";
    host().touchUp(centre(fruit(4)));
    driver_.advance(0.25 + kSlack);
    EXPECT_TRUE(node(fruit(4))->getPosition().equals(home));
    host().touchDown(centre(fruit(4)));
    EXPECT_EQ(effects(kDragged), picks + 2);
    host().touchUp(centre(fruit(4)));
}

// Each fruit is picked on its own test: two that overlap under the finger are both picked and carried
// together, and each goes home, or into the juicer, on its own.
TEST_F(JuiceBar, TwoOverlappingFruitsArePickedTogetherAndEachReturnsOrDropsOnItsOwn) {
    playOpening();
    openJuicer();
    const easel::Vec2 orangeHome = node(fruit(3))->getPosition();
    const easel::Vec2 pearHome = node(fruit(0))->getPosition();
    // Moves just the orange, 10 units to the right of the pear. The fruit must still return to its
    // own home and not to this spot, so home cannot be taken from the position at pick-up.
    auto overlap = [&] { node(fruit(3))->setPosition(pearHome + easel::Vec2(10.0f, 0.0f)); };

    overlap();
    const int picks = effects(kDragged);
    host().touchDown(centre(fruit(0)));
    EXPECT_EQ(effects(kDragged), picks + 2);
    EXPECT_TRUE(scene_->fruit(0).held);
    EXPECT_TRUE(scene_->fruit(3).held);
    const easel::Vec2 shortOf(480.0f, 560.0f);
    host().touchMove(shortOf);
    // Both are placed by the finger, so the offset of 10 between them is gone after the first
    // move.
    EXPECT_TRUE(node(fruit(0))->getPosition().equals(node(fruit(3))->getPosition()));
    host().touchUp(shortOf);
    driver_.advance(0.5 + kSlack);
    EXPECT_TRUE(node(fruit(0))->getPosition().equals(pearHome));
    EXPECT_TRUE(node(fruit(3))->getPosition().equals(orangeHome));
    EXPECT_TRUE(scene_->fruit(0).armed);
    EXPECT_TRUE(scene_->fruit(3).armed);

    // The orange has glided home since, so the overlap has to be made again.
    overlap();
    carry(fruit(0), "juiceMaking/rect");
    EXPECT_FALSE(visible(fruit(0)));
    EXPECT_FALSE(visible(fruit(3)));
    driver_.advance(kFruitLands + kSlack);
    // A slot holds the fruit's index plus one, with 0 for empty: the pear (0) gives 1, the orange
    // (3) gives 4, and the third slot stays free.
    EXPECT_EQ(scene_->getSelectedFruit(0), 1);
    EXPECT_EQ(scene_->getSelectedFruit(1), 4);
    EXPECT_EQ(scene_->getSelectedFruit(2), 0);
}

TEST_F(JuiceBar, DroppedFruitFallsInAndLandsInTheFirstFreeSlotWithItsPictureVoiceAndPiece) {
    struct Case {
        int fruit;
        const char* image;
        const char* voice;
        const char* piece;
    };
    // The rows are dropped in this order, so the row number is also the slot expected to fill.
    // Pieces are numbered from one by fruit, not by slot: fruit 3 shows piece4 though it fills
    // slot 0.
    const Case cases[] = {
        {3, "fruit/0.png", "sounds/eating-scene/speaking/p0.mp3", "juiceMaking/piece4"},
        {1, "fruit/1A.png", "sounds/eating-scene/speaking/p1.mp3", "juiceMaking/piece2"},
        {5, "fruit/2.png", "sounds/eating-scene/speaking/p2.mp3", "juiceMaking/piece6"},
    };
    playOpening();
    openJuicer();
    for (int slot = 0; slot < 3; ++slot) {
        const Case& c = cases[slot];
        SCOPED_TRACE(c.fruit);
        // Counted before the drop, so that the voice is measured as one more than before.
        const int voices = effects(c.voice);
        dropFruits({c.fruit});
        EXPECT_FALSE(visible(fruit(c.fruit)));
        EXPECT_FALSE(scene_->fruit(c.fruit).armed);
        EXPECT_EQ(scene_->getJuiceTimeline()->getCurrentAnimationName(),
                  std::string(c.fruit == 3   ? "orangeAnim"
                              : c.fruit == 1 ? "strawberryAnim"
                                             : "lemonAnim"));
        // Two frames before the landing the slot must still be empty: it fills when the fruit
        // lands, not when it is dropped.
        driver_.advance(kFruitLands - 2 * kFrame);
        EXPECT_EQ(scene_->getSelectedFruit(slot), 0);
        driver_.advance(2 * kFrame + kSlack);
        EXPECT_EQ(scene_->getSelectedFruit(slot), c.fruit + 1);
        EXPECT_EQ(effects(c.voice), voices + 1);
        // The slot pictures are numbered from one, so slot 0 is "frame/selected1". The cast is
        // needed to read the image name and gives null if the node is no sprite.
        auto* selected = dynamic_cast<easel::Sprite*>(node("frame/selected" + std::to_string(slot + 1)));
        ASSERT_NE(selected, nullptr);
        EXPECT_TRUE(selected->isVisible());
        EXPECT_EQ(selected->imageName(), c.image);
        EXPECT_TRUE(visible(c.piece));
    }
}

TEST_F(JuiceBar, FourthFruitDroppedWhileLandingsArePendingSpeaksAndShowsItsPieceButTakesNoSlot) {
    playOpening();
    openJuicer();
    dropFruits({0, 1, 4, 2});  // all four fall before the first lands
    driver_.advance(kFruitLands + kSlack);
    // The slots go to the first three landings: pear 1, strawberry 2, apple 5. The banana would be
    // 3 and appears in none of them.
    EXPECT_EQ(scene_->getSelectedFruit(0), 1);
    EXPECT_EQ(scene_->getSelectedFruit(1), 2);
    EXPECT_EQ(scene_->getSelectedFruit(2), 5);
    EXPECT_TRUE(visible("juiceMaking/piece3")) << "the banana's piece shows on landing";
    EXPECT_EQ(effects("sounds/eating-scene/speaking/p2.mp3"), 1);
    auto* third = dynamic_cast<easel::Sprite*>(node("frame/selected3"));
    ASSERT_NE(third, nullptr);
    // Still the apple's picture, so the fourth landing did not overwrite the last slot.
    EXPECT_EQ(third->imageName(), "fruit/1.png");
}

TEST_F(JuiceBar, FruitReturningWhenTheThirdSlotFillsStaysUnarmedThroughJuicing) {
    playOpening();
    openJuicer();
    dropFruits({0, 1, 2});
    // Let go short just before the last landing: its glide ends after the 0.2 s check has seen three.
    driver_.advance(kFruitLands - 0.05);
    host().touchDown(centre(fruit(5)));
    host().touchMove(easel::Vec2(480.0f, 560.0f));
    host().touchUp(easel::Vec2(480.0f, 560.0f));
    driver_.advance(0.05 + 0.2 + 0.5 + kSlack);
    EXPECT_TRUE(scene_->taps().isArmed(GamePlaySceneEating::RunJuicer));
    for (int k = 0; k < GamePlaySceneEating::kFruitCount; ++k) EXPECT_FALSE(scene_->fruit(k).armed) << k;
    const int dragged = effects(kDragged);
    // An unarmed fruit ignores the whole carry: no pick sound, and it stays visible, whereas a
    // dropped fruit is hidden.
    carry(fruit(5), "juiceMaking/rect");
    EXPECT_EQ(effects(kDragged), dragged);
    EXPECT_TRUE(visible(fruit(5)));
}

// Held over the juicer when the third slot fills, a fruit must not be left floating over the table once
// the tray has gone: it glides home and leaves with the tray, and answers no more.
TEST_F(JuiceBar, FruitHeldWhenTheThirdSlotFillsGoesHomeWithTheTrayUnarmed) {
    playOpening();
    openJuicer();
    dropFruits({0, 1, 2});
    driver_.advance(kFruitLands - 0.1);
    const easel::Vec2 home = node(fruit(5))->getPosition();
    host().touchDown(centre(fruit(5)));
    const easel::Vec2 heldAt(480.0f, 560.0f);
    host().touchMove(heldAt);
    ASSERT_FALSE(node(fruit(5))->getPosition().equals(home));
    // Covers the rest of the fall and the check at its slowest, which takes the fruit from the
    // finger while the touch is still down.
    driver_.advance(0.1 + 0.2 + kSlack);
    // The banana (2) fills the last slot as 3. Without this the fruit would not have been held at
    // the moment under test.
    ASSERT_EQ(scene_->getSelectedFruit(2), 3);
    EXPECT_FALSE(scene_->fruit(5).held);
    EXPECT_FALSE(scene_->fruit(5).armed);

    // It no longer follows the finger, not even into the juicer, and is home as the tray is gone.
    host().touchMove(centre("juiceMaking/rect"));
    driver_.advance(0.5 + kSlack);
    EXPECT_TRUE(node(fruit(5))->getPosition().equals(home));
    // The finger lifts over the juicer, where a fruit still held would be dropped in.
    host().touchUp(centre("juiceMaking/rect"));
    driver_.advance(0.5 + kSlack);
    EXPECT_TRUE(node(fruit(5))->getPosition().equals(home));
    EXPECT_TRUE(visible(fruit(5))) << "it was not dropped";
    EXPECT_FALSE(scene_->fruit(5).armed);
    // The fruits are children of the tray, so a fruit at its home position leaves the screen along
    // with it.
    EXPECT_FALSE(
        node("juiceMaking/frame")->getBoundingBox().intersectsRect(easel::Rect(0.0f, 0.0f, 960.0f, 640.0f)))
        << "the tray, and the fruit with it, left the screen";
}

TEST_F(JuiceBar, ThreeSlotsStopTheCheckThenAnyTouchRunsAndAnyTouchPours) {
    playOpening();
    openJuicer();
    dropFruits({0, 1, 2});
    // The check runs at intervals of 0.2 s, so it may see the third fruit that much after the
    // landing. The tray then starts back, and the run tap is armed 0.5 s later.
    driver_.advance(kFruitLands + 0.2 + kSlack);
    EXPECT_EQ(scene_->getJuiceTimeline()->getCurrentAnimationName(), "frameBack");
    EXPECT_FALSE(scene_->taps().isArmed(GamePlaySceneEating::RunJuicer));
    driver_.advance(0.5 + kSlack);
    EXPECT_TRUE(scene_->taps().isArmed(GamePlaySceneEating::RunJuicer));
    EXPECT_TRUE(visible("handPForRun"));

    tapEmpty();
    EXPECT_EQ(effects(kGrinder), 1);
    EXPECT_FALSE(visible("handPForRun"));
    EXPECT_EQ(scene_->getJuiceTimeline()->getCurrentAnimationName(), "shakeMaking");
    // A touch during the juicing must be ignored rather than kept for later, or the pouring would
    // start too soon.
    tapEmpty();
    EXPECT_EQ(effects(kPouringSound), 0) << "pours only after the juicing";
    driver_.advance(kJuicing + kSlack);
    // The pear's piece has shrunk to nothing by the end of the juicing.
    EXPECT_FLOAT_EQ(node("juiceMaking/piece1")->getScaleX(), 0.0f);
    EXPECT_TRUE(scene_->taps().isArmed(GamePlaySceneEating::Pour));
    EXPECT_TRUE(visible("handPRunMachine"));

    tapEmpty();
    EXPECT_EQ(effects(kPouringSound), 1);
    EXPECT_FALSE(visible("handPRunMachine"));
    driver_.advance(kPouring + kSlack);
    EXPECT_TRUE(scene_->items()[GamePlaySceneEating::Glass].armed);
    EXPECT_EQ(scene_->getJuiceTimeline()->getCurrentAnimationName(), "handJuiceToBoy");
    EXPECT_FLOAT_EQ(node("glass/glassJuice")->getScaleY(), 1.0f) << "juice in the glass";
}

// What the boy asks for, what the hint hand carries into the juicer and what comes out agree: his bubble
// shows the asked fruits beside a glass of their colour, the hand carries those fruits, and the juice in
// the jar, the stream and the glass is the colour of the fruits that went in, whichever they are.
TEST_F(JuiceBar, RequestHintAndJuiceAgreeOnTheFruits) {
    const auto& asked = GamePlaySceneEating::kAskedJuice;
    playOpening();
    const easel::Color3B askedColour = node("bubble/juice/glassJuice")->getColor();
    // White is the untinted colour; if the request were white too, matching colours would prove
    // nothing.
    EXPECT_FALSE(askedColour == easel::Color3B::white()) << "the asked juice has no colour";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(image("bubble/juice/askedFruit" + std::to_string(i + 1)),
                  std::string("eating/") + kFruitNodes[asked[static_cast<std::size_t>(i)]] + ".png")
            << i;
    }

    // The fruits the hint hand's fingertip rests on (a fifth of a second or more) over its whole loop.
    openJuicer();
    easel::Node* hand = node("juiceMaking/handP");
    easel::Node* tray = node("juiceMaking/frame");
    std::array<int, GamePlaySceneEating::kFruitCount> restsOn{};
    std::array<int, GamePlaySceneEating::kFruitCount> run{};
    // 120 frames, 4 s at 30 frames a second, stepped singly so that short stops of the hand are
    // seen.
    for (int f = 0; f < 4 * 30; ++f) {
        driver_.advance(kFrame);
        const easel::Vec2 tip =
            tray->convertToNodeSpace(hand->getParent()->convertToWorldSpace(hand->getPosition()));
        for (int k = 0; k < GamePlaySceneEating::kFruitCount; ++k) {
            const bool on = hand->isVisible() && node(fruit(k))->getBoundingBox().containsPoint(tip);
            // Counts frames in a row and starts again at 0 when the hand leaves the fruit or is
            // hidden. Five frames on, one off and five on is no rest; six without a break is, so
            // fruits merely crossed on the way are left out.
            run[static_cast<std::size_t>(k)] = on ? run[static_cast<std::size_t>(k)] + 1 : 0;
            if (run[static_cast<std::size_t>(k)] >= 6) restsOn[static_cast<std::size_t>(k)] = 1;
        }
    }
    for (int k = 0; k < GamePlaySceneEating::kFruitCount; ++k) {
        const bool isAsked = std::find(asked.begin(), asked.end(), k) != asked.end();
        // Checked both ways: the hand must rest on the asked fruits and must not rest on the
        // others.
        EXPECT_EQ(restsOn[static_cast<std::size_t>(k)] == 1, isAsked) << kFruitNodes[k];
    }

    struct Case {
        const char* name;
        std::array<int, 3> fruits;
        bool isAsked;
    };
    for (const Case& c : {Case{"the asked fruits", asked, true}, Case{"others", {0, 4, 5}, false}}) {
        SCOPED_TRACE(c.name);
        // A separate game for each case, because one game makes a single juice and its slots are
        // filled for good by the first three fruits.
        game_test::ActivityPlay game;
        ASSERT_NE(game.startScene<GamePlaySceneEating>(GamePlaySceneEating::createScene()), nullptr);
        game.driver_.advance(kOpening + kSlack);
        game.host().tap(game.centre("eatingRoot/rect"));
        game.driver_.advance(kFruitsReady + kSlack);
        for (int k : c.fruits) game.carry(fruit(k), "juiceMaking/rect");
        game.driver_.advance(kRunReady + kSlack);
        const easel::Color3B made = game.node("juiceMaking/glass/glassJuice")->getColor();
        // The asked fruits must give exactly the colour in the bubble and the other three a
        // different one, so a fixed juice colour would fail one of the cases.
        EXPECT_EQ(made == askedColour, c.isAsked);
        EXPECT_FALSE(made == easel::Color3B::white());
        for (const char* shown :
             {"juiceMaking/machine/jarJuice", "juiceMaking/stream", "glassWithBoy/glassJuice"})
            EXPECT_TRUE(game.node(shown)->getColor() == made) << shown;
    }
}

// The home tap runs nothing of the activity: neither the grinder nor the pour starts and plays on into
// the hub, and the 0.2 s check is gone with the scene's listeners.
TEST_F(JuiceBar, HomeWhileTheJuicerWaitsLeavesWithoutRunningItOrPouring) {
    struct Case {
        const char* name;
        bool runFirst;
        const char* sound;
    };
    for (const Case& c :
         {Case{"waiting to run", false, kGrinder}, Case{"waiting to pour", true, kPouringSound}}) {
        SCOPED_TRACE(c.name);
        game_test::ActivityPlay game;
        auto* scene = game.startScene<GamePlaySceneEating>(GamePlaySceneEating::createScene());
        ASSERT_NE(scene, nullptr);
        game_test::GameDriver& driver = game.driver_;
        driver.advance(kOpening + kSlack);
        driver.tap(game.centre("eatingRoot/rect"));
        driver.advance(kFruitsReady + kSlack);
        for (int k = 0; k < 3; ++k) game.carry(fruit(k), "juiceMaking/rect");
        driver.advance(kRunReady + kSlack);
        // Running the juicer first moves the game on to the wait for pouring. The assertions in
        // both branches make sure that a touch anywhere would start the sound under test.
        if (c.runFirst) {
            driver.tap(easel::Vec2(480.0f, 610.0f));
            driver.advance(kJuicing + kSlack);
            ASSERT_TRUE(scene->taps().isArmed(GamePlaySceneEating::Pour));
        } else {
            ASSERT_TRUE(scene->taps().isArmed(GamePlaySceneEating::RunJuicer));
        }
        auto count = [&](const char* file) { return game.effects(file); };
        const int before = count(c.sound);
        // The home button lies where a touch anywhere would also run or pour, so the tap has to be
        // taken by the button alone.
        driver.tap(game.centre(scene->getHomeButton()));
        EXPECT_EQ(count(c.sound), before);
        EXPECT_EQ(count("sounds/selection.mp3"), 1);
        EXPECT_EQ(easel::Settings::instance().getIntegerForKey(keys::HandPointerPosition), 5);
        ASSERT_TRUE(
            driver.advanceUntil([&] { return driver.sceneClass() == "GamePlaySceneSelection"; }, 2.0));
    }
}

}  // namespace
}  // namespace eating_test

namespace eating_test {
namespace {

TEST_F(JuiceBar, LeavingWhileFruitsAreChosenStopsTheFruitCheck) {
    playOpening();
    openJuicer();
    // Shows that the check was running, so that its absence after the tap means something. The
    // clock is not advanced in between: the tap itself must stop it, not the later change of
    // scene.
    ASSERT_TRUE(scene_->isScheduled(GamePlaySceneEating::kFruitCheckKey));
    host().tap(centre(scene_->getHomeButton()));
    EXPECT_FALSE(scene_->isScheduled(GamePlaySceneEating::kFruitCheckKey));
}

}  // namespace
}  // namespace eating_test

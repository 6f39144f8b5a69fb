// Serving: the eight items carried to the children's trays, the chains after each, and the turns.

#include <algorithm>
#include <functional>

#include "tests/game/eating/EatingFixture.h"

namespace eating_test {
namespace {

using Item = GamePlaySceneEating::Item;

// One served item and what must be seen at each stage of serving it. letGoShort, deliver and
// awaitNext all read the same row, so a new item needs a row and no new test code.
struct Row {
    Item item;
    const char* pick;  // where the finger goes down
    // The node that follows the finger. It equals pick except for the sweet, which is touched
    // through a separate area.
    const char* moved;
    const char* tray;
    // Nodes that must be visible after the delivery. The sweet turns into three of them, hence a
    // list.
    std::vector<const char*> shown;
    const char* voice;
    // The hint hand for this item, checked through its opacity: 0 while the item is held, 255
    // again after a short release.
    const char* hand;  // nullptr: none
    const char* pickSound;
    double toNext;  // from the delivery until the next step takes touches
    // A predicate rather than an item, because two rows lead elsewhere: the sweet to the board's
    // first tool, the banana to the call home.
    std::function<bool(const GamePlaySceneEating&)> nextReady;
    const char* request;  // the bubble's animation by then
    const char* hint;     // the juicer's hint loop by then; nullptr: not checked
};

bool armed(const GamePlaySceneEating& scene, Item item) { return scene.items()[item].armed; }

// The rows stand in serving order and must stay so: a row's nextReady tests what the following
// row, or the stage after it, starts from. The table is built on the first call and lives until
// the program ends, so the returned reference stays valid.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {Item::Glass,
         "juiceMaking/glass",
         "juiceMaking/glass",
         "charTray1",
         {"glassWithBoy"},
         "sounds/eating-scene/speaking/0.mp3",
         "handPJuiceToBoy",
         "sounds/eating-scene/join-burger-pieces.mp3",
         kGlassToSpoon,
         [](const GamePlaySceneEating& s) { return armed(s, Item::Spoon); },
         "pastaCome",
         "handPastaToBoy"},
        {Item::Spoon,
         "eatingRoot/spoon",
         "eatingRoot/spoon",
         "charTray1",
         {"pastaWithBoy"},
         "sounds/eating-scene/speaking/1.mp3",
         "handPPasta",
         "sounds/eating-scene/join-burger-pieces.mp3",
         kSpoonToBottle,
         [](const GamePlaySceneEating& s) { return armed(s, Item::Bottle); },
         "bottleCome",
         "handBottleToBoy"},
        {Item::Bottle,
         "eatingRoot/bottle3",
         "eatingRoot/bottle3",
         "charTray2",
         {"bottleWithBoy"},
         "sounds/eating-scene/speaking/2.mp3",
         "handPBottle",
         "sounds/eating-scene/join-burger-pieces.mp3",
         kBottleToSweet,
         [](const GamePlaySceneEating& s) { return armed(s, Item::Sweet); },
         "sweetCome",
         "handSweetToBoy"},
        {Item::Sweet,
         "eatingRoot/sweetTouch",
         "eatingRoot/sweet",
         "charTray2",
         {"sweetWithBoy", "sweetWithBoy_0", "sweetWithBoy_1"},
         "sounds/eating-scene/speaking/3.mp3",
         "handPSweet",
         "sounds/eating-scene/join-burger-pieces.mp3",
         kSweetToBoard - 0.5,
         [](const GamePlaySceneEating& s) { return s.tools()[0].armed; },
         "pizzaCome",
         nullptr},
        {Item::Plate,
         "plateForPizza/pizza1",
         "plateForPizza/pizza1",
         "pizzaRect",
         {"pizzaForGirl"},
         "sounds/eating-scene/speaking/2.mp3",
         nullptr,
         "sounds/eating-scene/item-dragged.mp3",
         kPlateToLemon,
         [](const GamePlaySceneEating& s) { return armed(s, Item::Lemon); },
         "lemonCome",
         "handLemon"},
        {Item::Lemon,
         "eatingRoot/lemon",
         "eatingRoot/lemon",
         "charTray3",
         {"lemonForGirl"},
         "sounds/eating-scene/speaking/3.mp3",
         "handPLemon",
         "sounds/eating-scene/item-dragged.mp3",
         kLemonToApple,
         [](const GamePlaySceneEating& s) { return armed(s, Item::Apple); },
         "appleCome",
         "handApple"},
        {Item::Apple,
         "eatingRoot/apple",
         "eatingRoot/apple",
         "charTray4",
         {"appleForGirl"},
         "sounds/eating-scene/speaking/4.mp3",
         "handPApple",
         "sounds/eating-scene/item-dragged.mp3",
         kAppleToBanana,
         [](const GamePlaySceneEating& s) { return armed(s, Item::Banana); },
         "bananaCome",
         "handBanana"},
        {Item::Banana,
         "eatingRoot/banana",
         "eatingRoot/banana",
         "charTray4",
         {"bananaForGirl"},
         "sounds/eating-scene/speaking/0.mp3",
         "handPBanana",
         "sounds/eating-scene/item-dragged.mp3",
         kBananaToEnd,
         [](const GamePlaySceneEating& s) { return s.isCallingHome(); },
         "bananaBack",
         nullptr},
    };
    return table;
}

// Holds the three stages of serving one row. They are run in the order letGoShort, deliver,
// awaitNext: the first leaves the item armed at home, the second uses it up, and the third
// measures its time from that delivery.
class Serving : public EatingFixture {
  protected:
    // Down on the item, off to an empty spot, up: it glides home and is armed again 0.5 s later.
    void letGoShort(const Row& row) {
        // Taken from the scene's own record and not from the node, whose position may be off its
        // home while the slice shivers.
        const easel::Vec2 home = scene_->items()[row.item].home;
        const int picks = effects(row.pickSound);
        host().touchDown(centre(row.pick));
        EXPECT_EQ(effects(row.pickSound), picks + 1);
        if (row.hand != nullptr) {
            EXPECT_EQ(node(row.hand)->getOpacity(), 0);
        }
        host().touchMove(easel::Vec2(480.0f, 600.0f));
        host().touchUp(easel::Vec2(480.0f, 600.0f));
        // Disarmed from the moment of release, so the item cannot be caught again during the
        // glide.
        EXPECT_FALSE(scene_->items()[row.item].armed);
        if (row.hand != nullptr) {
            EXPECT_EQ(node(row.hand)->getOpacity(), 255);
        }
        // The slice's served node already shows while the slice is held, so a short release has to
        // hide it again.
        if (row.item == Item::Plate) {
            EXPECT_FALSE(visible("pizzaForGirl"));
        }
        driver_.advance(kGlideHome + kSlack);
        // The slice starts shivering again as soon as it is home.
        const float tolerance = row.item == Item::Plate ? 7.01f : 0.01f;
        EXPECT_TRUE(node(row.moved)->getPosition().equals(home, tolerance));
        EXPECT_TRUE(scene_->items()[row.item].armed);
    }
    // Needs the item armed at its home. The voice is compared with the count before, because
    // several items share a voice file, such as the glass and the banana.
    void deliver(const Row& row) {
        const int voices = effects(row.voice);
        carry(row.pick, row.tray);
        EXPECT_EQ(effects(row.voice), voices + 1);
        EXPECT_FALSE(visible(row.moved));
        for (const char* name : row.shown) EXPECT_TRUE(visible(name)) << name;
        EXPECT_FALSE(scene_->items()[row.item].armed);
    }
    // Checks the wait from both sides: the next step must not be ready three frames before toNext
    // and must be ready three frames after it. Time spent between deliver and this call would
    // upset the first check.
    void awaitNext(const Row& row) {
        driver_.advance(row.toNext - 3 * kFrame);
        EXPECT_FALSE(row.nextReady(*scene_)) << "ready too early";
        driver_.advance(6 * kFrame);
        EXPECT_TRUE(row.nextReady(*scene_));
        EXPECT_EQ(scene_->getPopupTimeline()->getCurrentAnimationName(), row.request);
        // The sweet and the banana have no hint here, as neither is followed directly by another
        // item to carry.
        if (row.hint != nullptr) {
            EXPECT_EQ(scene_->getJuiceTimeline()->getCurrentAnimationName(), row.hint);
        }
    }

    static constexpr double kGlideHome = 0.5;
};

TEST_F(Serving, EachItemGoesHomeWhenLetGoShortAndIsServedOnItsTrayThenTheNextOneComes) {
    makeJuice();
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.moved);
        // The slice exists to be served once the pizza is made, so the whole board is played
        // between the sweet's row and the plate's.
        if (row.item == Item::Plate) makePizza();
        ASSERT_TRUE(scene_->items()[row.item].armed);
        letGoShort(row);
        deliver(row);
        awaitNext(row);
        // The wait after the sweet ends where the board starts growing; its tools take touches once grown.
        if (row.item == Item::Sweet) driver_.advance(0.5);
    }
}

// "sweetTouch" is the pick test, "sweet" what moves: a touch on the jar above the sweet carries it.
TEST_F(Serving, SweetIsPickedByItsTouchAreaAndTheSweetMoves) {
    makeJuice();
    // The sweet is fourth in line, so the three items before it are served first, each followed by
    // its full wait.
    carry("juiceMaking/glass", "charTray1");
    driver_.advance(kGlassToSpoon + kSlack);
    carry("eatingRoot/spoon", "charTray1");
    driver_.advance(kSpoonToBottle + kSlack);
    carry("eatingRoot/bottle3", "charTray2");
    driver_.advance(kBottleToSweet + kSlack);
    const easel::Rect area = node("sweetTouch")->getBoundingBox();
    const easel::Rect sweet = node("eatingRoot/sweet")->getBoundingBox();
    // Four units below the top edge of the touch area and centred across it. The assertion that
    // follows proves that the point misses the sweet itself; otherwise the test would pass without
    // the separate area.
    const easel::Vec2 onTheJar(area.midX(), area.maxY() - 4.0f);
    ASSERT_FALSE(sweet.containsPoint(onTheJar));
    host().touchDown(onTheJar);
    host().touchMove(easel::Vec2(480.0f, 600.0f));
    // There is no grab offset: the sweet's position becomes the finger's, although the finger went
    // down beside it.
    EXPECT_TRUE(node("eatingRoot/sweet")->getPosition().equals(easel::Vec2(480.0f, 600.0f)));
    host().touchMove(centre("charTray2"));
    // Already hidden before the finger lifts: an item is served when it is moved over its tray,
    // not on release.
    EXPECT_FALSE(visible("eatingRoot/sweet"));
    host().touchUp(centre("charTray2"));
}

TEST_F(Serving, LemonAndAppleAreRaisedWhenCarriedTheBananaIsNot) {
    makeJuice();
    serveBoys();
    makePizza();
    // The lemon comes after the slice has been served, so that delivery cannot be left out.
    carry("plateForPizza/pizza1", "pizzaRect");
    driver_.advance(kPlateToLemon + kSlack);
    struct Case {
        const char* path;
        const char* tray;
        double toNext;
        int z;
    };
    // The rows follow the serving order, since the delivery at the end of each pass brings the
    // next fruit. The last number is the z order expected after a carry: 20 for lemon and apple, 4
    // for the banana.
    for (const Case& c : {Case{"eatingRoot/lemon", "charTray3", kLemonToApple, 20},
                          Case{"eatingRoot/apple", "charTray4", kAppleToBanana, 20},
                          Case{"eatingRoot/banana", "charTray4", kBananaToEnd, 4}}) {
        SCOPED_TRACE(c.path);
        host().touchDown(centre(c.path));
        host().touchMove(easel::Vec2(480.0f, 600.0f));
        host().touchUp(easel::Vec2(480.0f, 600.0f));
        // Checked after the release, so a raise that lasted only while the finger was down would
        // fail here.
        EXPECT_EQ(node(c.path)->getLocalZOrder(), c.z);
        driver_.advance(0.5 + kSlack);
        EXPECT_EQ(node(c.path)->getLocalZOrder(), c.z) << "stays after the return";
        carry(c.path, c.tray);
        driver_.advance(c.toNext + kSlack);
    }
}

TEST_F(Serving, PickingTheSliceStopsItsShakeAndPausesTheRoomUntilTheGirlLeaves) {
    makeJuice();
    serveBoys();
    makePizza();
    EXPECT_TRUE(visible("plateForPizza/pizza1"));
    // The shake is a running action on the slice, so a count above zero here and of zero after the
    // touch shows that picking it up stopped the shake.
    EXPECT_GT(node("plateForPizza/pizza1")->getNumberOfRunningActions(), 0u);
    host().touchDown(centre("plateForPizza/pizza1"));
    EXPECT_EQ(node("plateForPizza/pizza1")->getNumberOfRunningActions(), 0u);
    // Shown from the pick on, unlike the served nodes of the other items, which are checked after
    // delivery.
    EXPECT_TRUE(visible("pizzaForGirl"));
    EXPECT_FALSE(scene_->getRootTimeline()->isPlaying());
    host().touchMove(centre("pizzaRect"));
    host().touchUp(centre("pizzaRect"));
    EXPECT_EQ(scene_->getPopupTimeline()->getCurrentAnimationName(), "pizzaBack");
}

// The second girl's apple pops up with her as she walks in; it is hers to be given once she is at the
// table, not while she is still on her way.
TEST_F(Serving, AppleAnswersOnlyOnceTheSecondGirlHasArrived) {
    makeJuice();
    serveBoys();
    makePizza();
    serve({{"plateForPizza/pizza1", "pizzaRect", kPlateToLemon}});
    carry("eatingRoot/lemon", "charTray3");
    driver_.advance(kLemonToSecondGirl + kSlack);
    // These two are assertions because the refusal tested below means nothing unless the girl is
    // still walking.
    ASSERT_EQ(scene_->getRootTimeline()->getCurrentAnimationName(), "char4Coming");
    ASSERT_TRUE(scene_->getRootTimeline()->isPlaying()) << "she is still walking in";
    EXPECT_FALSE(scene_->items()[Item::Apple].armed);
    EXPECT_NE(scene_->getJuiceTimeline()->getCurrentAnimationName(), "handApple");
    driver_.advance(0.2);
    // A full carry to the right tray, made too early: the apple must stay visible and unserved.
    carry("eatingRoot/apple", "charTray4");
    EXPECT_TRUE(visible("eatingRoot/apple")) << "served before she sat down";
    EXPECT_FALSE(visible("appleForGirl"));

    // With the 0.2 s above this makes 0.5 s, enough for her walk to end.
    driver_.advance(0.3 + kSlack);
    EXPECT_FALSE(scene_->getRootTimeline()->isPlaying());
    // Arrived means that she stands level with the middle of her tray.
    EXPECT_FLOAT_EQ(node("char4")->getPosition().x, node("charTray4")->getBoundingBox().midX());
    EXPECT_TRUE(scene_->items()[Item::Apple].armed);
    EXPECT_EQ(scene_->getJuiceTimeline()->getCurrentAnimationName(), "handApple");
    // The same carry as before now succeeds, which shows that the earlier one failed for its
    // timing and not for its path.
    carry("eatingRoot/apple", "charTray4");
    EXPECT_TRUE(visible("appleForGirl"));
}

// What a child was served leaves with it across the table: over the tablecloth, under every dish still
// on the table (the pizza plate when the girls leave), never across the food.
TEST_F(Serving, ServedThingsLeaveOverTheClothButBehindTheFoodStillOnTheTable) {
    const char* const served[] = {"glassWithBoy",   "pastaWithBoy",   "bottleWithBoy", "sweetWithBoy",
                                  "sweetWithBoy_0", "sweetWithBoy_1", "pizzaForGirl",  "lemonForGirl",
                                  "appleForGirl",   "bananaForGirl"};
    const char* const dishes[] = {"plateForPizza", "pastaBowl", "sweetJar", "bottle3"};
    makeJuice();
    serveBoys();
    makePizza();
    serveGirls();
    const int cloth = node("eatingRoot/table")->getLocalZOrder();
    // Starts above the z orders expected of the dishes, so that the first dish replaces it. With
    // dishes at 9, 7 and 8, for example, it would end at 7, and each served node would have to lie
    // below 7 and above the cloth.
    int lowestDish = 1000;
    for (const char* dish : dishes) lowestDish = std::min(lowestDish, node(dish)->getLocalZOrder());
    for (const char* name : served) {
        SCOPED_TRACE(name);
        // A position left of 0 shows that the node went away with its child, so the z order below
        // is the one it left with.
        EXPECT_LT(node(name)->getPosition().x, 0.0f) << "left with its child";
        EXPECT_GT(node(name)->getLocalZOrder(), cloth);
        EXPECT_LT(node(name)->getLocalZOrder(), lowestDish);
    }
}

// The turns: the child's reaction, its departure with what it was served, the next child's arrival.
TEST_F(Serving, ServedNodesLeaveWithTheirChildAndTheNextChildComesToTheTable) {
    makeJuice();
    carry("juiceMaking/glass", "charTray1");
    driver_.advance(kGlassToSpoon + kSlack);
    carry("eatingRoot/spoon", "charTray1");
    driver_.advance(0.5 + kSlack);
    // Child timelines count from 0 while the nodes count from 1, so index 0 belongs to char1.
    EXPECT_EQ(scene_->getChildTimeline(0)->getCurrentAnimationName(), "MainAni1");
    EXPECT_EQ(effects("sounds/completion.mp3"), 1);
    // Kept from before the departure, to compare with the height of the glass once both have left.
    const float pastaY = node("pastaWithBoy")->getPosition().y;
    // About 4.33 s after the spoon was served, the first boy and his two things are off to the
    // left and the second boy is already on his way in.
    driver_.advance(3.33 + 0.5 + kSlack);
    EXPECT_EQ(scene_->getRootTimeline()->getCurrentAnimationName(), "char2Coming");
    EXPECT_FLOAT_EQ(node("pastaWithBoy")->getPosition().x, -100.0f);
    EXPECT_FLOAT_EQ(node("glassWithBoy")->getPosition().x, -100.0f);
    EXPECT_FLOAT_EQ(node("glassWithBoy")->getPosition().y, pastaY) << "takes the pasta's height";
    EXPECT_LT(node("char1")->getPosition().x, 0.0f);
    // Another half second brings the second boy to his place, and his request is up by then.
    driver_.advance(0.5 + kSlack);
    EXPECT_FLOAT_EQ(node("char2")->getPosition().x, 560.0f);
    EXPECT_EQ(scene_->getPopupTimeline()->getCurrentAnimationName(), "bottleCome");
}

}  // namespace
}  // namespace eating_test

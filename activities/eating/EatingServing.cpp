// Serving: every item a child gets is carried to its tray the same way; after each delivery the chain of
// that item runs (the request bubble, the child's reaction, its departure, the next child's arrival),
// and after the last one the home button shakes.

#include <array>

#include "activities/eating/EatingAssets.h"
#include "activities/eating/GamePlaySceneEating.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"
#include "services/frame/Cues.h"

using namespace eating;

namespace {

// Takes eight items through one table-driven path. loadServing turns each row of kItems into a
// record of items_; pickItem marks a record as held, carryItem reports when it reaches its tray,
// and deliverItem swaps the carried node for the served ones and starts that item's chain. The
// chains set the order of play by arming the following item after their waits, except that
// afterSweet hands over to the pizza board and afterBanana ends the activity. An item released
// short goes through itemGoesHome, which arms it again once it is back.
enum class Parent { Root, Juicer, Plate };

struct ServingItem {
    const char* node;      // what moves
    Parent parent;         // where the node is found
    const char* pickArea;  // the box a touch must be in (a root child); nullptr: the node's own
    const char* hand;      // its hint hand (a juicer child); nullptr: none
    const char* pickSound;
    const char* tray;  // root child
    const char* voice;
    std::array<const char*, GamePlaySceneEating::kMostShown> shown;  // root children shown on delivery
    easel::Vec2 home;                                                // in the node's parent space
};
constexpr const char* kJoinSound = kPiecesSound;
// Rows must follow the order of the Item enum, because an Item is used directly as the index:
// Plate is 4, so kItems[4] has to be the pizza slice.
const ServingItem kItems[GamePlaySceneEating::kItemCount] = {
    {"glass",
     Parent::Juicer,
     nullptr,
     "handPJuiceToBoy",
     kJoinSound,
     "charTray1",
     "sounds/eating-scene/speaking/0.mp3",
     {"glassWithBoy"},
     {716.6f, 74.41f}},
    {"spoon",
     Parent::Root,
     nullptr,
     "handPPasta",
     kJoinSound,
     "charTray1",
     "sounds/eating-scene/speaking/1.mp3",
     {"pastaWithBoy"},
     {232.92f, 156.07f}},
    {"bottle3",
     Parent::Root,
     nullptr,
     "handPBottle",
     kJoinSound,
     "charTray2",
     "sounds/eating-scene/speaking/2.mp3",
     {"bottleWithBoy"},
     {38.92f, 213.63f}},
    // Picked by the box of "sweetTouch", but "sweet" is what moves.
    {"sweet",
     Parent::Root,
     "sweetTouch",
     "handPSweet",
     kJoinSound,
     "charTray2",
     "sounds/eating-scene/speaking/3.mp3",
     {"sweetWithBoy", "sweetWithBoy_0", "sweetWithBoy_1"},
     {391.76f, 121.0f}},
    {"pizza1",
     Parent::Plate,
     nullptr,
     nullptr,
     kDraggedSound,
     "pizzaRect",
     "sounds/eating-scene/speaking/2.mp3",
     {"pizzaForGirl"},
     {141.4f, 93.41f}},
    {"lemon",
     Parent::Root,
     nullptr,
     "handPLemon",
     kDraggedSound,
     "charTray3",
     "sounds/eating-scene/speaking/3.mp3",
     {"lemonForGirl"},
     {767.86f, 174.48f}},
    {"apple",
     Parent::Root,
     nullptr,
     "handPApple",
     kDraggedSound,
     "charTray4",
     "sounds/eating-scene/speaking/4.mp3",
     {"appleForGirl"},
     {720.52f, 193.49f}},
    {"banana",
     Parent::Root,
     nullptr,
     "handPBanana",
     kDraggedSound,
     "charTray4",
     "sounds/eating-scene/speaking/0.mp3",
     {"bananaForGirl"},
     {708.21f, 215.91f}},
};
// Carried over the room from their first move on; the banana keeps its place among the fruit.
constexpr int kRaisedZOrder = 20;

// What leaves with each child, and whose height each served node keeps on its way out.
struct Leaving {
    const char* node = nullptr;
    const char* yOf = nullptr;
};
constexpr std::array<std::array<Leaving, GamePlaySceneEating::kMostLeaving>, GamePlaySceneEating::kChildCount>
    kLeaving = {{
        {{{"pastaWithBoy", "pastaWithBoy"}, {"glassWithBoy", "pastaWithBoy"}}},
        {{{"bottleWithBoy", "bottleWithBoy"},
          {"sweetWithBoy", "sweetWithBoy"},
          {"sweetWithBoy_0", "sweetWithBoy"},
          {"sweetWithBoy_1", "sweetWithBoy"}}},
        {{{"lemonForGirl", "lemonForGirl"}, {"pizzaForGirl", "pizzaForGirl"}}},
        {{{"bananaForGirl", "bananaForGirl"}, {"appleForGirl", "appleForGirl"}}},
    }};
// The root timeline's animations of each child coming to the table and going back.
constexpr const char* kComing[GamePlaySceneEating::kChildCount] = {"char1Coming", "char2Coming",
                                                                   "char3Coming", "char4Coming"};
constexpr const char* kGoingBack[GamePlaySceneEating::kChildCount] = {"char1GoingBack", "char2GoingBack",
                                                                      "char3GoingBack", "char4GoingBack"};
constexpr float kLeavingX = -100.0f;
constexpr float kLeavingTime = 0.5f;
// On their way out they slide over the tablecloth but under the dishes still on the table (the pizza
// plate above all), not across the food.
constexpr int kLeavingZOrder = 3;

// The reaction each child plays once on its own timeline.
constexpr const char* kReactions[GamePlaySceneEating::kChildCount] = {"MainAni1", "MainAni0", "MainAni",
                                                                      "MainAni1"};

// Waits of the chains, each counted from the step before.
constexpr float kNextRequest = 0.5f;
constexpr float kCelebrate = 0.5f;
constexpr float kStayAfterCelebrating = 3.33f;
constexpr float kNextChildComes = 0.5f;
constexpr float kNextChildReady = 0.5f;
constexpr float kBoardAfterArrival = 0.75f;
constexpr float kLemonAfterPizza = 1.0f;
constexpr float kAfterLastCompletion = 0.75f;
constexpr float kSecondCompletion = 0.5f;

}  // namespace

void GamePlaySceneEating::loadServing() {
    easel::Node* plate = need(root_, "plateForPizza", kRootFile);
    for (int i = 0; i < kItemCount; ++i) {
        const ServingItem& item = kItems[i];
        easel::Node* parent = item.parent == Parent::Juicer  ? juicer_
                              : item.parent == Parent::Plate ? plate
                                                             : root_;
        const char* file = item.parent == Parent::Juicer ? kJuiceFile : kRootFile;
        easel::Node* node = need(parent, item.node, file);
        items_.add(node, need(root_, item.tray, kRootFile), item.home);
        if (item.pickArea != nullptr) items_.setPickArea(i, need(root_, item.pickArea, kRootFile));
        hintHands_[static_cast<std::size_t>(i)] = item.hand != nullptr ? juiceChild(item.hand) : nullptr;
        for (std::size_t n = 0; n < item.shown.size(); ++n)
            if (item.shown[n] != nullptr)
                shown_[static_cast<std::size_t>(i)][n] = need(root_, item.shown[n], kRootFile);
    }
    sliceOnTray_ = need(root_, "pizzaForGirl", kRootFile);
    spoonPasta_ = need(items_[Spoon].node, "pasta", kRootFile);
    for (std::size_t child = 0; child < kLeaving.size(); ++child) {
        for (std::size_t n = 0; n < kMostLeaving; ++n) {
            const Leaving& leaving = kLeaving[child][n];
            if (leaving.node == nullptr) continue;
            leaving_[child][n] = {need(root_, leaving.node, kRootFile), need(root_, leaving.yOf, kRootFile)};
        }
    }
    // Picks test each item's own pick area (pickItem); releases glide home (itemGoesHome).
    items_.setRules({
        .picked = nullptr,
        .arrived = [this](int i, const easel::Vec2&) { return carryItem(static_cast<Item>(i)); },
        .landed = [this](int i) { deliverItem(static_cast<Item>(i)); },
        // Only when a new finger takes over (a release glides instead): the item is back home at once.
        .returned =
            [this](int i) {
                itemLetGo(static_cast<Item>(i));
                if (i == Plate) shakeSlice();
            },
        .idle = nullptr,
    });
}

bool GamePlaySceneEating::pickItem(Item item, const easel::Vec2& point) {
    if (!items_.pick(item, point)) return false;
    playEffect(kItems[item].pickSound, false);
    const kit::Dragged& record = items_[item];
    if (item == Plate) {
        record.node->stopAllActions();  // its bounce and shake
        rootTimeline_->pause();
        sliceOnTray_->setVisible(true);
    } else {
        hintHands_[item]->setOpacity(0);
    }
    return true;
}

// After each move of the held item: true when it has reached its tray.
bool GamePlaySceneEating::carryItem(Item item) {
    easel::Node* node = items_[item].node;
    if (item == Spoon) spoonPasta_->setVisible(true);
    if (item == Lemon || item == Apple) node->setLocalZOrder(kRaisedZOrder);
    return overlaps(node, items_[item].target);
}

void GamePlaySceneEating::deliverItem(Item item) {
    const ServingItem& row = kItems[item];
    playEffect(row.voice, false);
    items_[item].node->setVisible(false);
    for (easel::Node* shown : shown_[static_cast<std::size_t>(item)])
        if (shown != nullptr) shown->setVisible(true);
    // What follows each delivery, in the order the children are served.
    using Chain = void (GamePlaySceneEating::*)();
    constexpr std::array<Chain, kItemCount> kAfter = {
        &GamePlaySceneEating::afterGlass,  &GamePlaySceneEating::afterSpoon,
        &GamePlaySceneEating::afterBottle, &GamePlaySceneEating::afterSweet,
        &GamePlaySceneEating::afterPlate,  &GamePlaySceneEating::afterLemon,
        &GamePlaySceneEating::afterApple,  &GamePlaySceneEating::afterBanana,
    };
    const Chain after = kAfter.at(static_cast<std::size_t>(item));
    (this->*after)();
}

void GamePlaySceneEating::itemLetGo(Item item) {
    if (item == Plate) {
        sliceOnTray_->setVisible(false);
    } else {
        hintHands_[item]->setOpacity(255);
    }
}

void GamePlaySceneEating::itemLetGoShort() {
    const int item = items_.held();
    if (item < 0) return;
    itemLetGo(static_cast<Item>(item));
    items_.glideHeldHome(kGlideHome, [this](int i) {
        items_.arm(i);
        if (i == Plate) shakeSlice();
    });
}

void GamePlaySceneEating::shakeSlice() {
    shakeNode(items_[Plate].node, 0.0f, kit::kShiver.distance, kit::kShiver.time);
}

// ---- the chains after each delivery ------------------------------------------------------------------

void GamePlaySceneEating::afterGlass() {
    runSteps({{kNextRequest, [this] {
                   items_.arm(Spoon);
                   popupTimeline_->play("pastaCome", false);
                   juiceTimeline_->play("handPastaToBoy", true);
               }}});
}

void GamePlaySceneEating::afterSpoon() {
    runSteps({
        {kCelebrate, [this] { requestMet("pastaBack", 0); }},
        {kStayAfterCelebrating, [this] { childLeaves(0); }},
        {kNextChildComes,
         [this] {
             childArrives(1);
             popupTimeline_->play("bottleCome", false);
         }},
        {kNextChildReady,
         [this] {
             items_.arm(Bottle);
             juiceTimeline_->play("handBottleToBoy", true);
         }},
    });
}

// The old request goes at 0.5 s and the new one comes at 1 s; both play on popupTimeline_ and
// therefore need separate steps.
void GamePlaySceneEating::afterBottle() {
    runSteps({
        {kNextRequest, [this] { popupTimeline_->play("bottleBack", false); }},
        {kNextRequest,
         [this] {
             popupTimeline_->play("sweetCome", false);
             items_.arm(Sweet);
             juiceTimeline_->play("handSweetToBoy", true);
         }},
    });
}

void GamePlaySceneEating::afterSweet() {
    runSteps({
        {kCelebrate, [this] { requestMet("sweetBack", 1); }},
        {kStayAfterCelebrating, [this] { childLeaves(1); }},
        {kNextChildComes,
         [this] {
             childArrives(2);
             popupTimeline_->play("pizzaCome", false);
         }},
        {kBoardAfterArrival, [this] { startPizzaBoard(); }},
    });
}

// The pizza request is taken back at once, without the wait that the other chains put first.
void GamePlaySceneEating::afterPlate() {
    popupTimeline_->play("pizzaBack", false);
    runSteps({{kLemonAfterPizza, [this] {
                   popupTimeline_->play("lemonCome", false);
                   juiceTimeline_->play("handLemon", true);
                   items_.arm(Lemon);
               }}});
}

void GamePlaySceneEating::afterLemon() {
    runSteps({
        {kCelebrate, [this] { requestMet("lemonBack", 2); }},
        {kStayAfterCelebrating, [this] { childLeaves(2); }},
        {kSecondCompletion, [this] { completion(); }},
        {kAfterLastCompletion,
         [this] {
             childArrives(3);
             popupTimeline_->play("appleCome", false);
         }},
        // Not while she is still walking in: her apple pops up with her and is hers once she sits.
        {kNextChildReady,
         [this] {
             juiceTimeline_->play("handApple", true);
             items_.arm(Apple);
         }},
    });
}

// The second girl stays for the banana, which can be taken 0.5 + 0.75 = 1.25 s after the apple is
// delivered.
void GamePlaySceneEating::afterApple() {
    runSteps({
        {kNextRequest, [this] { popupTimeline_->play("appleBack", false); }},
        {kAfterLastCompletion,
         [this] {
             popupTimeline_->play("bananaCome", false);
             juiceTimeline_->play("handBanana", true);
             items_.arm(Banana);
         }},
    });
}

// The end: nothing is armed any more; the home button shakes until the child taps it.
void GamePlaySceneEating::afterBanana() {
    runSteps({
        {kCelebrate, [this] { requestMet("bananaBack", 3); }},
        {kStayAfterCelebrating, [this] { childLeaves(3); }},
        {kSecondCompletion, [this] { completion(); }},
        {kAfterLastCompletion, [this] { callHome(); }},
    });
}

// ---- the children's turns ------------------------------------------------------------------------------

void GamePlaySceneEating::requestMet(const char* popupBack, int child) {
    popupTimeline_->play(popupBack, false);
    childCelebrates(child);
    completion();
}

void GamePlaySceneEating::childCelebrates(int child) {
    childTimelines_[static_cast<std::size_t>(child)]->play(kReactions[child], false);
}

void GamePlaySceneEating::childLeaves(int child) {
    rootTimeline_->play(kGoingBack[child], false);
    for (const LeavingNode& leaving : leaving_[static_cast<std::size_t>(child)]) {
        if (leaving.node == nullptr) continue;
        const float y = leaving.yOf->getPosition().y;
        leaving.node->setLocalZOrder(kLeavingZOrder);
        leaving.node->runAction(
            easel::EaseCubicInOut::create(easel::MoveTo::create(kLeavingTime, {kLeavingX, y})));
    }
}

void GamePlaySceneEating::childArrives(int child) {
    playEffect(kDraggedSound, false);
    rootTimeline_->play(kComing[child], false);
}

void GamePlaySceneEating::completion() {
    playEffect(kCompletionSound, false);
    burstCompletion();
}

#pragma once
// The eating mini-game: four children come to the table one after another and the child feeds them
// course by course: juice made from three fruits for the first boy, then his pasta; a bottle and a
// sweet for the second boy; a pizza made on the board, then a slice and a lemon for the first girl; an
// apple and a banana for the second girl. Then the home button shakes.
//
// The juice bar is in EatingJuice.cpp, the pizza board in EatingPizza.cpp, the serving and the
// children's turns in EatingServing.cpp.

#include <array>
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "services/frame/DragGroup.h"
#include "services/frame/MiniGameFrame.h"
#include "services/frame/TapSequence.h"

class GamePlaySceneEating : public PhysicsActivity<GamePlaySceneEating> {
  public:
    static constexpr const char* kClassName = "GamePlaySceneEating";
    static constexpr const char* kFruitCheckKey = "collectDataOfFruitKey";
    static constexpr int kFruitCount = 6;
    static constexpr int kSlotCount = 3;
    static constexpr int kToolCount = 3;
    static constexpr int kChildCount = 4;
    static constexpr int kSliceCount = 4;
    // The juice made shows in the jar, the stream, the juicer's glass and the glass served.
    static constexpr int kJuiceShownCount = 4;
    // The juice the first boy asks for, by fruit index: shown in his request and carried into the juicer
    // by the hint hand. Any three fruits make a juice, of their own colour.
    static constexpr std::array<int, kSlotCount> kAskedJuice = {1, 3, 2};  // strawberry, orange, banana
    // The serving items, in the order their picks, drags and releases are tested.
    enum Item { Glass, Spoon, Bottle, Sweet, Plate, Lemon, Apple, Banana, kItemCount };
    // The most root children an item shows on its child's tray when delivered (the sweet's three).
    static constexpr std::size_t kMostShown = 3;
    // The most served nodes that leave with one child (the second boy's bottle and sweet, in three).
    static constexpr std::size_t kMostLeaving = 4;
    // What a child taps, one step at a time: the juicer, a touch anywhere to run it and one to pour; the
    // pizza's tomato, oven, baking and cutting.
    enum Tap { OpenJuicer, RunJuicer, Pour, Tomato, Oven, Bake, Cut, kTapCount };

    // The opening sequence.
    void onEnterTransitionDidFinish() override;

    // The 0.2 s check of the juice bar (dt is ignored): once three slots are filled, the juicer is next.
    void collectDataOfFruits(float dt);

    // Observed by tests and the bot; held by this layer.
    easel::Node* getRoot() const { return root_; }
    easel::Timeline* getRootTimeline() const { return rootTimeline_.get(); }
    easel::Timeline* getPopupTimeline() const { return popupTimeline_.get(); }
    easel::Timeline* getJuiceTimeline() const { return juiceTimeline_.get(); }
    easel::Timeline* getPizzaTimeline() const { return pizzaTimeline_.get(); }
    easel::Timeline* getChildTimeline(int n) const {
        return childTimelines_.at(static_cast<std::size_t>(n)).get();
    }
    int getSelectedFruit(int slot) const { return selectedFruit_.at(static_cast<std::size_t>(slot)); }
    const kit::Dragged& fruit(int k) const { return fruits_[k]; }
    const kit::DragGroup& items() const { return items_; }
    const kit::DragGroup& tools() const { return tools_; }
    const kit::TapSequence& taps() const { return taps_; }

  protected:
    const FrameDefinition& frameDefinition() const override;
    bool setUpActivity() override;
    bool activityTouchBegan(easel::Touch* touch, const easel::Vec2& point) override;
    void activityTouchEnded(easel::Touch* touch, const easel::Vec2& point) override;
    void leavingActivity() override;

  private:
    // Set-up.
    void loadTable();
    void loadChildren();

    // The next button never shows in this activity; a tap on it (were it shown) starts again.
    bool pressNext(const easel::Vec2& point);
    // Tap steps are added in the order of `Tap`.
    void addTap(Tap step, easel::Node* area, std::function<void()> tapped);
    // A hint hand shivers sideways to ask for a tap.
    void shiverHint(easel::Node* hand);

    // The juice bar (EatingJuice.cpp).
    void loadJuiceBar();
    void juicerReady();
    void openJuicer();
    void fruitLands(int fruit);
    void runJuicer();
    void pourJuice();
    // Fruits let go short of the juicer glide home, and answer again there while fruits are wanted.
    void fruitsLetGoShort();

    // The pizza (EatingPizza.cpp).
    void loadPizzaBoard();
    void startPizzaBoard();
    void toolApplied(int tool);
    // Tap t of the pizza's four waits with its hint; tapped, it does its work.
    void pizzaTapWaits(int t);
    void pizzaTapped(int t);
    void showPlate();
    // A tool let go: its layer leaves the dough; at rest it is back at scale 1 with its idle animation.
    void toolLetGo(int tool);
    void toolRests(int tool);
    // A tool let go short of the dough glides home and waits there again.
    void toolLetGoShort();

    // Serving, the children's turns and the end (EatingServing.cpp).
    void loadServing();
    bool pickItem(Item item, const easel::Vec2& point);
    bool carryItem(Item item);
    void deliverItem(Item item);
    // An item let go short of its tray glides home and answers again once it is there.
    void itemLetGoShort();
    // What a pick showed is undone: the hint hand back, the slice off the girl's tray.
    void itemLetGo(Item item);
    // The slice waiting on the plate shakes up and down.
    void shakeSlice();
    void afterGlass();
    void afterSpoon();
    void afterBottle();
    void afterSweet();
    void afterPlate();
    void afterLemon();
    void afterApple();
    void afterBanana();
    // A child's last request met: its popup goes back (`popupBack`), the child celebrates, the completion.
    void requestMet(const char* popupBack, int child);
    void childCelebrates(int child);
    void childLeaves(int child);
    void childArrives(int child);
    void completion();

    easel::Node* juiceChild(const char* name);
    easel::Node* pizzaChild(const char* name);

    // Scene content (owned by this layer's tree) and the timelines kept to play later.
    easel::Node* root_ = nullptr;
    easel::Node* popup_ = nullptr;
    easel::Node* juicer_ = nullptr;
    easel::Node* pizzaBoard_ = nullptr;
    easel::Node* fruitFrame_ = nullptr;
    easel::RefPtr<easel::Timeline> rootTimeline_;
    easel::RefPtr<easel::Timeline> popupTimeline_;
    easel::RefPtr<easel::Timeline> juiceTimeline_;
    easel::RefPtr<easel::Timeline> pizzaTimeline_;
    std::array<easel::RefPtr<easel::Timeline>, kChildCount> childTimelines_;

    // The one tap step armed at a time, through all the stages.
    kit::TapSequence taps_{*this};

    // The juice bar: the fruits are picked all together, so two under one finger go up together.
    kit::DragGroup fruits_{*this};
    std::array<int, kSlotCount> selectedFruit_{};  // 0 empty, else fruit index + 1
    easel::Node* juicerTapArea_ = nullptr;
    easel::Node* machineHand_ = nullptr;
    easel::Node* fruitHand_ = nullptr;
    easel::Node* runHand_ = nullptr;
    easel::Node* pourHand_ = nullptr;
    std::array<easel::Node*, kFruitCount> pieces_{};
    std::array<easel::Sprite*, kSlotCount> slots_{};
    std::array<easel::Node*, kJuiceShownCount> juiceShown_{};
    bool fruitsCollected_ = false;

    // The pizza.
    kit::DragGroup tools_{*this};
    std::array<easel::Node*, kToolCount> revealed_{};  // the layer each tool shows on the dough
    easel::Node* bakeHand_ = nullptr;
    std::array<easel::Node*, kSliceCount> slices_{};

    // Serving: one record per item, its tray the target, picked by its own pick area.
    kit::DragGroup items_{*this};
    std::array<easel::Node*, kItemCount> hintHands_{};                      // nullptr: the item has none
    std::array<std::array<easel::Node*, kMostShown>, kItemCount> shown_{};  // shown on delivery
    easel::Node* sliceOnTray_ = nullptr;  // the girl's slice, shown while the slice is carried
    easel::Node* spoonPasta_ = nullptr;
    struct LeavingNode {
        easel::Node* node = nullptr;  // nullptr: an empty place in the table
        easel::Node* yOf = nullptr;   // whose height it keeps on its way out
    };
    std::array<std::array<LeavingNode, kMostLeaving>, kChildCount> leaving_{};
};

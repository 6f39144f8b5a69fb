#pragma once
// The eating mini-game: four children come to the table one after another and the child feeds them in
// nine serving stages: juice made from three fruits for the first boy, then his pasta; a bottle and a
// sweet for the second boy; a pizza made on the board, then a slice and a lemon for the first girl; an
// apple and a banana for the second girl. Then the home button shakes.
//
// Built on the frame's kit: every delayed step runs on this layer (the home button cancels it), each
// dragged thing is a record of a DragGroup, hit tests are done in the tested node's parent space (so they
// hold under a banner), a node missing from the scene files becomes a logged stand-in. Node references
// are plain: the layer's tree owns the nodes.

#include <array>
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "services/frame/DragGroup.h"
#include "services/frame/MiniGameFrame.h"

namespace easel {
class Node;
class PhysicsWorld;
class Scene;
class Sprite;
class Timeline;
}  // namespace easel

class GamePlaySceneEating : public MiniGameFrame {
  public:
    static constexpr const char* kClassName = "GamePlaySceneEating";
    static constexpr const char* kFruitCheckKey = "collectDataOfFruitKey";
    static constexpr int kFruitCount = 6;
    static constexpr int kSlotCount = 3;
    static constexpr int kToolCount = 3;
    static constexpr int kChildCount = 4;
    // The serving items, in the order their picks, drags and releases are tested.
    enum Item { Glass, Spoon, Bottle, Sweet, Plate, Lemon, Apple, Banana, kItemCount };

    static easel::Scene* createScene();
    static GamePlaySceneEating* create(easel::PhysicsWorld* world);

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
    const kit::Dragged& fruit(int k) const { return fruits_.at(static_cast<std::size_t>(k))[0]; }
    const kit::DragGroup& items() const { return items_; }
    const kit::DragGroup& tools() const { return tools_; }
    bool isJuicePopupArmed() const { return juicePopupArmed_; }
    bool isMachineRunArmed() const { return machineRunArmed_; }
    bool isPourArmed() const { return pourArmed_; }
    bool isTomatoArmed() const { return tomatoArmed_; }
    bool isOvenArmed() const { return ovenArmed_; }
    bool isBakeArmed() const { return bakeArmed_; }
    bool isCutArmed() const { return cutArmed_; }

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

    // Stage 1: the juice bar (EatingJuice.cpp).
    void loadJuiceBar();
    void openJuicer();
    void tapJuicer(const easel::Vec2& point);
    void fruitLands(int fruit);
    void runJuicer();
    void pourJuice();

    // Stage 5: the pizza (EatingPizza.cpp).
    void loadPizzaBoard();
    void startPizzaBoard();
    void toolApplied(int tool);
    void tapPizzaSteps(const easel::Vec2& point);
    void showPlate();
    // A tool let go: its layer leaves the dough; at rest it is back at scale 1 with its idle animation.
    void toolLetGo(int tool);
    void toolRests(int tool);

    // Serving, the children's turns and the end (EatingServing.cpp).
    void loadServing();
    bool pickItem(Item item, const easel::Vec2& point);
    bool carryItem(Item item);
    void deliverItem(Item item);
    void itemGoesHome(Item item);
    // What a pick showed is undone: the hint hand back, the slice off the girl's tray.
    void itemLetGo(Item item);
    void afterGlass();
    void afterSpoon();
    void afterBottle();
    void afterSweet();
    void afterPlate();
    void afterLemon();
    void afterApple();
    void afterBanana();
    void childCelebrates(int child);
    void childLeaves(int child);
    void childArrives(int child);
    void completion();

    kit::DragGroup& fruitGroup(int k) { return fruits_.at(static_cast<std::size_t>(k)); }

    // Shared by the stages: a record let go short glides home unarmed; `back` runs when it is home.
    void glideHome(kit::DragGroup& group, int index, std::function<void()> back);
    void shiver(easel::Node* node, float dx, float dy);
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

    // Stage 1.
    bool juicePopupArmed_ = false;
    // One group per fruit: each is picked on its own test, so two under one finger go together.
    std::array<kit::DragGroup, kFruitCount> fruits_{kit::DragGroup{*this}, kit::DragGroup{*this},
                                                    kit::DragGroup{*this}, kit::DragGroup{*this},
                                                    kit::DragGroup{*this}, kit::DragGroup{*this}};
    std::array<int, kSlotCount> selectedFruit_{};  // 0 empty, else fruit index + 1
    bool fruitsCollected_ = false;
    bool machineRunArmed_ = false;
    bool pourArmed_ = false;

    // Stage 5.
    kit::DragGroup tools_{*this};
    bool tomatoArmed_ = false;
    bool ovenArmed_ = false;
    bool bakeArmed_ = false;
    bool cutArmed_ = false;

    // Serving: one record per item, its tray the target, picked by its own pick area.
    kit::DragGroup items_{*this};
    std::array<easel::Node*, kItemCount> hintHands_{};  // nullptr: the item has none
};

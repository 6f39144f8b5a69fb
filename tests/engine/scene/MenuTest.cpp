/*
 * Drives a menu with simulated touches and checks who receives them. Touches enter through the
 * director, whose dispatcher offers them to the menu before the layer beneath it. The layer claims
 * whatever reaches it, so each tap shows up as a press, as a layer touch, or as neither when the
 * menu claimed it but the finger left the item. The later tests change the menu while it is live:
 * listeners removed, pictures swapped, and the scene emptied from inside the item's own callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/base/EngineTestSupport.h"

namespace easel {
namespace {

using test::tick;

// A layer that claims every touch it sees (as game layers do), with a one-item menu above it:
// the item is 80 x 40 centred on (100, 100).
class MenuTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.addPng("soundOn.png", 80, 40);
        assets_.addPng("soundOff.png", 50, 50);
        scene_ = Scene::create();
        layer_ = Layer::create();
        scene_->addChild(layer_);
        auto* below = EventListenerTouchOneByOne::create();
        below->setSwallowTouches(true);
        below->onTouchBegan = [this](Touch*, Event*) {
            // Counts the touches that the menu let through.
            ++layerTouches_;
            return true;
        };
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(below, layer_);
        item_ = MenuItemImage::create("soundOn.png", "soundOn.png", [this](Ref* sender) {
            EXPECT_EQ(sender, item_);
            ++pressed_;
        });
        // With the menu at the origin, item coordinates equal scene coordinates: the item covers x
        // from 60 to 140 and y from 80 to 120.
        item_->setPosition(100, 100);
        menu_ = Menu::create(item_);
        menu_->setPosition(0, 0);
        layer_->addChild(menu_, 2);
        Director::instance().runWithScene(scene_);
    }

    // Plays one finger's whole gesture, with a move to the halfway point. From (110, 90) to (300,
    // 300) that point is (205, 195), already off the item.
    void tap(Vec2 down, Vec2 up) {
        Director::instance().handleTouch(TouchPhase::Began, 1, down);
        Director::instance().handleTouch(TouchPhase::Moved, 1, (down + up) / 2.0f);
        Director::instance().handleTouch(TouchPhase::Ended, 1, up);
    }

    test::AssetFolder assets_;
    // Plain pointers: the running scene keeps the whole tree alive, so the fixture releases
    // nothing.
    Scene* scene_ = nullptr;
    Layer* layer_ = nullptr;
    Menu* menu_ = nullptr;
    MenuItemImage* item_ = nullptr;
    int pressed_ = 0;
    int layerTouches_ = 0;
};

TEST_F(MenuTest, ClaimsOnlyTouchesOnAnEnabledItemOfAVisibleEnabledMenu) {
    struct Case {
        const char* name;
        bool menuVisible, menuEnabled, itemEnabled, layerVisible;
        Vec2 down, up;
        int pressed, layerTouches;
    };
    // The third point is the item's far corner, so the edge itself must count as a hit.
    const Vec2 on(110, 90), off(300, 300), onEdge(140, 120);
    const Case cases[] = {
        {"tap on the item", true, true, true, true, on, on, 1, 0},
        {"tap on the item's edge", true, true, true, true, onEdge, onEdge, 1, 0},
        {"tap beside the item reaches the layer", true, true, true, true, off, off, 0, 1},
        {"hidden menu lets it through", false, true, true, true, on, on, 0, 1},
        {"disabled menu lets it through", true, false, true, true, on, on, 0, 1},
        {"disabled item lets it through", true, true, false, true, on, on, 0, 1},
        {"hidden ancestor lets it through", true, true, true, false, on, on, 0, 1},
        {"released off the item: claimed, no press", true, true, true, true, on, off, 0, 0},
    };
    // Each row sets all four switches and clears both counters, so no row depends on the one
    // before. In the hidden ancestor row the layer is invisible itself, yet its own listener still
    // gets the touch; only the menu looks at visibility.
    for (const Case& c : cases) {
        menu_->setVisible(c.menuVisible);
        menu_->setEnabled(c.menuEnabled);
        item_->setEnabled(c.itemEnabled);
        layer_->setVisible(c.layerVisible);
        pressed_ = 0;
        layerTouches_ = 0;
        tap(c.down, c.up);
        EXPECT_EQ(pressed_, c.pressed) << c.name;
        EXPECT_EQ(layerTouches_, c.layerTouches) << c.name;
    }
}

TEST_F(MenuTest, ShowsTheSelectedPictureOnlyWhileTheFingerIsOnTheItem) {
    Director::instance().handleTouch(TouchPhase::Began, 1, Vec2(100, 100));
    EXPECT_TRUE(item_->isSelected());
    // Sliding off drops the highlight but not the claim, so sliding back selects the item again
    // and the release still presses it.
    Director::instance().handleTouch(TouchPhase::Moved, 1, Vec2(400, 400));
    EXPECT_FALSE(item_->isSelected());
    Director::instance().handleTouch(TouchPhase::Moved, 1, Vec2(100, 100));
    EXPECT_TRUE(item_->isSelected());
    Director::instance().handleTouch(TouchPhase::Ended, 1, Vec2(100, 100));
    EXPECT_FALSE(item_->isSelected());
    EXPECT_EQ(pressed_, 1);
}

TEST_F(MenuTest, RemovingAllListenersSilencesTheMenuUntilItEntersAgain) {
    Director::instance().getEventDispatcher().removeAllEventListeners();
    tap(Vec2(100, 100), Vec2(100, 100));
    EXPECT_EQ(pressed_, 0);

    // Keeps the menu alive while it has no parent; the matching release comes once the layer holds
    // it again.
    menu_->retain();
    // Without cleanup, since the menu is to be used again. Entering the stage through addChild is
    // what registers its touch listener anew.
    menu_->removeFromParentAndCleanup(false);
    layer_->addChild(menu_, 2);
    menu_->release();
    tap(Vec2(100, 100), Vec2(100, 100));
    EXPECT_EQ(pressed_, 1);
}

TEST_F(MenuTest, SwappingThePictureKeepsTheButtonWorking) {
    item_->setNormalImage("soundOff.png");
    item_->setSelectedImage("soundOff.png");
    // The item takes its size from the new normal picture but stays centred on (100, 100), so it
    // now covers 75 to 125 on both axes.
    EXPECT_EQ(item_->getContentSize(), Size(50, 50));
    EXPECT_EQ(item_->getNormalImage()->imageName(), "soundOff.png");
    EXPECT_EQ(item_->getPosition(), Vec2(100, 100));
    tap(Vec2(120, 120), Vec2(120, 120));
    EXPECT_EQ(pressed_, 1);
    tap(Vec2(130, 100), Vec2(130, 100));  // inside the old 80-wide picture, outside the new one
    EXPECT_EQ(pressed_, 1);
}

TEST_F(MenuTest, CallbackMayTearDownTheWholeScene) {
    // Replaces the fixture's callback. Removing the children takes away the menu and the item
    // whose callback is still running, so both must survive until it returns.
    item_->setCallback([this](Ref*) {
        Director::instance().getEventDispatcher().removeAllEventListeners();
        layer_->removeAllChildren();
        ++pressed_;
    });
    tap(Vec2(100, 100), Vec2(100, 100));
    // Two more frames give any delayed release the chance to go wrong within the test.
    tick(2);
    EXPECT_EQ(pressed_, 1);
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace easel

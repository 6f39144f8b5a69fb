/*
 * Turns touches into presses of the items that are the menu's children. onEnter registers a
 * listener and onExit removes it; in between, a touch that begins on an item is held in tracked_,
 * moves switch the item's selected state, and the end activates it if the touch is still over it.
 * While tracked_ is set, a second touch is turned down.
 */
#include "engine/scene/Menu.h"

#include "engine/director/Director.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/MenuItemImage.h"

namespace easel {

Menu* Menu::create() { return makeAutoreleased<Menu>(); }

Menu* Menu::create(MenuItemImage* item) { return createWithItems({item}); }

Menu* Menu::createWithItems(std::initializer_list<MenuItemImage*> items) {
    Menu* menu = create();
    if (menu != nullptr) menu->initWithItems(items);
    return menu;
}

bool Menu::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

bool Menu::initWithItems(std::initializer_list<MenuItemImage*> items) {
    for (MenuItemImage* item : items) addItem(item);
    return true;
}

// The listener's callbacks hold a bare `this`, so it must be gone before the menu is.
Menu::~Menu() { unregisterListener(); }

void Menu::addItem(MenuItemImage* item) {
    if (item != nullptr) addChild(item);
}

void Menu::onEnter() {
    Node::onEnter();
    // Keeps a repeated enter from registering a second listener.
    if (listener_ != nullptr) return;
    listener_ = EventListenerTouchOneByOne::create();
    // This reference is given back in unregisterListener.
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Menu::onExit() {
    // The listener goes first, so no new touch can set tracked_ while it is being cleared.
    unregisterListener();
    if (tracked_) tracked_->unselected();
    tracked_.reset();
    Node::onExit();
}

void Menu::unregisterListener() {
    if (listener_ == nullptr) return;
    Director::instance().getEventDispatcher().removeEventListener(listener_);
    listener_->release();
    listener_ = nullptr;
}

MenuItemImage* Menu::itemAt(const Vec2& worldPoint) const {
    // An item's bounding box is in its parent's space, so the point is brought into the menu's
    // space.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const std::vector<Node*>& children = getChildren();
    // Topmost first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item != nullptr && item->isVisible() && item->isEnabled() &&
            item->getBoundingBox().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!enabled_ || !isVisibleInTree() || tracked_) return false;
    MenuItemImage* item = itemAt(touch->getLocation());
    if (item == nullptr) return false;
    tracked_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracked_) return;
    // An item that is covered by another, hidden or disabled during the touch no longer matches,
    // and so loses its selected state.
    if (itemAt(touch->getLocation()) == tracked_.get()) {
        tracked_->selected();
    } else {
        tracked_->unselected();
    }
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracked_) return;
    // Taken out of tracked_ before the callback, so the menu is ready for a new touch; the local
    // reference keeps the item alive even if the callback removes it.
    RefPtr<MenuItemImage> item = std::move(tracked_);
    item->unselected();
    // The item may have left the menu, or the menu been disabled or hidden, since the touch began;
    // the touch then ends without activating anything.
    if (item->getParent() != this || !enabled_ || !isVisibleInTree()) return;
    if (itemAt(touch->getLocation()) != item.get()) return;
    RefPtr<Menu> keep(this);  // the callback may tear the menu down
    item->activate();
}

void Menu::onTouchCancelled(Touch*) {
    if (tracked_) tracked_->unselected();
    tracked_.reset();
}

}  // namespace easel

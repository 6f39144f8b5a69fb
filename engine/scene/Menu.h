#pragma once
// Holds menu items and turns touches into their callbacks. Full-screen like a Layer; it is placed at
// (0, 0) by default, so items are positioned in design units.
//
// The menu claims (and swallows) a touch that begins on an enabled item while the menu is enabled and
// it and all its ancestors are visible; the item fires when that touch ends on it. Otherwise the touch
// goes on to the nodes below. Its touch listener is registered on enter and removed on exit, and
// EventDispatcher::removeAllEventListeners() removes it like any other.

#include <initializer_list>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace easel {

class EventListenerTouchOneByOne;
class MenuItemImage;

class Menu : public Node {
  public:
    static Menu* create();
    static Menu* create(MenuItemImage* item);
    static Menu* createWithItems(std::initializer_list<MenuItemImage*> items);

    bool init() override;
    bool initWithItems(std::initializer_list<MenuItemImage*> items);
    ~Menu() override;

    void addItem(MenuItemImage* item);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void onEnter() override;
    void onExit() override;

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    MenuItemImage* itemAt(const Vec2& worldPoint) const;
    void unregisterListener();

    bool enabled_ = true;
    RefPtr<MenuItemImage> tracked_;                   // the item a claimed touch began on
    EventListenerTouchOneByOne* listener_ = nullptr;  // retained while registered
};

}  // namespace easel

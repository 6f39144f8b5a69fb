#pragma once
// Delivers touches, keys, acceleration and custom events to registered listeners. Owned by the
// Director.
//
// Order: fixed-priority listeners with a negative priority (lower first), then scene-graph listeners
// (what is drawn on top first: higher effective global z, then later in drawing order), then
// fixed-priority listeners with priority >= 0 (lower first; equal priorities in registration order).
// A scene-graph listener gets nothing while its node is not running or is paused.
//
// Changing the listener set during a dispatch is safe: removed listeners get nothing more (even in
// the event being dispatched) and are released after it; listeners added during a dispatch join with
// the next event.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/event/Event.h"
#include "engine/event/EventListener.h"

namespace easel {

class Node;
class Touch;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener follows the node's place in the drawing order. The node is not retained; a node
    // removes its listeners when it is destroyed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeCustomEventListeners(const std::string& eventName);
    // Every listener, the menus' included.
    void removeAllEventListeners();
    std::size_t listenerCount() const;

    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);
    void dispatchTouch(TouchPhase phase, Touch* touch) { dispatchTouches(phase, {touch}); }
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchAcceleration(const Acceleration& acceleration);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void dispatchCustomEvent(EventCustom& event);

    // When false nothing is delivered (the director turns touches off during scene transitions).
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }

  private:
    void add(EventListener* listener, Node* node, int priority);
    void detach(EventListener* listener);
    // Registered listeners of one kind in delivery order (a copy, retained, stable during dispatch).
    std::vector<RefPtr<EventListener>> ordered(EventListener::Kind kind) const;
    static bool canReceive(const EventListener& listener);
    void dispatchTouchBegan(Touch* touch);
    void dispatchTouchFollowUp(TouchPhase phase, Touch* touch);

    std::vector<RefPtr<EventListener>> listeners_;
    std::uint64_t nextOrder_ = 0;
    bool touchEnabled_ = true;
};

}  // namespace easel

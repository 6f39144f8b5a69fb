#pragma once
// Listeners are refcounted: the dispatcher retains each registered one. Set the callbacks before
// registering. A listener registers once; after removal it can be registered again.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/Event.h"

namespace easel {

class Node;
class Touch;

class EventListener : public Ref {
  public:
    enum class Kind { TouchOneByOne, Keyboard, Acceleration, Custom };

    Kind getKind() const { return kind_; }
    // A disabled listener gets nothing but stays registered.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    // The node of a scene-graph listener; nullptr for fixed priority.
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

  protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

  private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    std::uint64_t order_ = 0;  // registration order
};

class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}

    // Return true to claim the touch: only claimers get moved/ended/cancelled for it.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A swallowing listener that claims a touch keeps it from every listener after it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    bool hasClaimed(int touchId) const;

  private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<int> claimed_;
};

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();
    bool init() { return true; }
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

class EventListenerAcceleration : public EventListener {
  public:
    static EventListenerAcceleration* create(std::function<void(Acceleration*, Event*)> callback);
    bool init(std::function<void(Acceleration*, Event*)> callback);
    EventListenerAcceleration() : EventListener(Kind::Acceleration) {}

    std::function<void(Acceleration*, Event*)> onAcceleration;
};

class EventListenerCustom : public EventListener {
  public:
    static EventListenerCustom* create(std::string eventName, std::function<void(EventCustom*)> callback);
    bool init(std::string eventName, std::function<void(EventCustom*)> callback);
    EventListenerCustom() : EventListener(Kind::Custom) {}

    const std::string& getEventName() const { return eventName_; }
    std::function<void(EventCustom*)> onEvent;

  private:
    std::string eventName_;
};

}  // namespace easel

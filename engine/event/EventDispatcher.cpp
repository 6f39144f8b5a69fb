/*
 * Keeps the registered listeners in one list and hands events to them. A dispatch asks ordered()
 * for a sorted, retained copy of the listeners of one kind, then tests each entry with canReceive
 * before its callback, so handlers may add or remove listeners while the loop runs. A touch needs
 * two stages: dispatchTouchBegan records which listeners claimed its id, and dispatchTouchFollowUp
 * serves only those. The add calls end in add() and the remove calls in detach(), which keep the
 * list and the listener's own registration fields in step.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Node.h"

namespace easel {
namespace {

// 0: fixed priorities below zero, 1: the scene graph, 2: fixed priorities from zero up.
int band(const EventListener& listener) {
    // The node alone decides the band, so the priority 0 stored for a scene-graph listener plays
    // no part. Listeners with priority -5, priority 3 and a node fall into bands 0, 2 and 1.
    if (listener.getSceneGraphNode() != nullptr) return 1;
    return listener.getFixedPriority() < 0 ? 0 : 2;
}

Node* rootOf(Node* node) {
    while (node->getParent() != nullptr) node = node->getParent();
    return node;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (node == nullptr) {
        Log::error("a scene-graph listener needs a node");
        return;
    }
    add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    add(listener, nullptr, priority);
}

// A listener holds a single node, priority and order number, so a second registration is refused
// rather than overwriting the first.
void EventDispatcher::add(EventListener* listener, Node* node, int priority) {
    if (listener == nullptr) {
        Log::error("addEventListener: no listener");
        return;
    }
    if (listener->registered_) {
        Log::error("addEventListener: the listener is already registered");
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = priority;
    // Removing and adding a listener again gives it a new number, which puts it behind its equals.
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

// Dispatches iterate over retained copies and check registration before each call, so removing here
// at once is safe even mid-dispatch.
void EventDispatcher::detach(EventListener* listener) {
    listener->registered_ = false;
    listener->node_ = nullptr;
    if (listener->kind_ == EventListener::Kind::TouchOneByOne) {
        // Dropping the claims keeps a listener that is registered again later from receiving the
        // rest of a touch it took before its removal.
        static_cast<EventListenerTouchOneByOne*>(listener)->claimed_.clear();
    }
    const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    RefPtr<EventListener> keep = *it;  // released after the vector is consistent
    listeners_.erase(it);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener != nullptr && listener->registered_) detach(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (node == nullptr) return;
    // detach erases from listeners_, which would break a loop running over it, so the matches are
    // collected first. The retained copies also keep each listener alive until its turn.
    std::vector<RefPtr<EventListener>> matching;
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (listener->node_ == node) matching.push_back(listener);
    }
    for (const RefPtr<EventListener>& listener : matching) detach(listener.get());
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<RefPtr<EventListener>> matching;
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (listener->kind_ == EventListener::Kind::Custom &&
            static_cast<const EventListenerCustom&>(*listener).getEventName() == eventName) {
            matching.push_back(listener);
        }
    }
    for (const RefPtr<EventListener>& listener : matching) detach(listener.get());
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> all = listeners_;
    for (const RefPtr<EventListener>& listener : all) detach(listener.get());
}

std::size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

bool EventDispatcher::canReceive(const EventListener& listener) {
    if (!listener.registered_ || !listener.enabled_) return false;
    const Node* node = listener.node_;
    return node == nullptr || (node->isRunning() && !node->isPaused());
}

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Kind kind) const {
    std::vector<RefPtr<EventListener>> result;
    bool anySceneGraph = false;
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (listener->kind_ != kind) continue;
        result.push_back(listener);
        anySceneGraph = anySceneGraph || listener->node_ != nullptr;
    }
    // Only the listeners' nodes need a place in the draw order: the rest of the tree is walked, not kept.
    std::unordered_map<const Node*, std::size_t> drawIndex;
    if (anySceneGraph) {
        std::vector<Node*> roots;
        for (const RefPtr<EventListener>& listener : result) {
            if (listener->node_ == nullptr || !listener->node_->isRunning()) continue;
            // The zero is a placeholder that marks the node as wanted; the walk below writes its
            // real place. Nodes that are not running are left out, and canReceive refuses their
            // listeners while that lasts.
            drawIndex.emplace(listener->node_, 0);
            Node* root = rootOf(listener->node_);
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
        // The count carries on from one root to the next, so nodes in separate trees do not share
        // a place. If the first root yields three nodes they take 0 to 2, and the second root
        // starts at 3, which puts its listeners ahead.
        std::size_t index = 0;
        for (Node* root : roots) {
            for (const Node* node : collectDrawOrder(root, true)) {
                if (const auto it = drawIndex.find(node); it != drawIndex.end()) it->second = index;
                ++index;
            }
        }
    }
    auto indexOf = [&drawIndex](const EventListener& listener) {
        const auto it = drawIndex.find(listener.node_);
        return it != drawIndex.end() ? it->second : 0;
    };
    std::stable_sort(result.begin(), result.end(),
                     [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                         const int bandA = band(*a);
                         const int bandB = band(*b);
                         if (bandA != bandB) return bandA < bandB;
                         if (bandA == 1) {
                             const std::size_t drawA = indexOf(*a);
                             const std::size_t drawB = indexOf(*b);
                             if (drawA != drawB) return drawA > drawB;  // drawn later = on top = first
                         } else if (a->fixedPriority_ != b->fixedPriority_) {
                             return a->fixedPriority_ < b->fixedPriority_;
                         }
                         // Decides between equal fixed priorities and between listeners on the
                         // same node: the earlier registration goes first.
                         return a->order_ < b->order_;
                     });
    return result;
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (!touchEnabled_) return;
    // Each touch sorts the listeners anew, so a change made while handling one touch already
    // counts for the next in the same call.
    for (Touch* touch : touches) {
        if (touch == nullptr) continue;
        if (phase == TouchPhase::Began) {
            dispatchTouchBegan(touch);
        } else {
            dispatchTouchFollowUp(phase, touch);
        }
    }
}

void EventDispatcher::dispatchTouchBegan(Touch* touch) {
    Event event(Event::Type::Touch);
    for (const RefPtr<EventListener>& entry : ordered(EventListener::Kind::TouchOneByOne)) {
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*entry);
        if (!canReceive(listener) || !listener.onTouchBegan) continue;
        RefPtr<Node> keepNode(listener.node_);  // the handler may remove its own node
        const bool claimed = listener.onTouchBegan(touch, &event);
        // The handler may have removed its own listener, and detach has then cleared the claims;
        // recording one now would leave a stale id behind.
        if (claimed && listener.registered_ && !listener.hasClaimed(touch->getId())) {
            listener.claimed_.push_back(touch->getId());
        }
        // A claim without swallowing lets later listeners claim the same touch too. A swallowing
        // listener that returns false does not end the loop.
        if ((claimed && listener.swallow_) || event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchFollowUp(TouchPhase phase, Touch* touch) {
    Event event(Event::Type::Touch);
    const int id = touch->getId();
    for (const RefPtr<EventListener>& entry : ordered(EventListener::Kind::TouchOneByOne)) {
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*entry);
        if (!listener.hasClaimed(id)) continue;
        // The claim goes before the canReceive test, so a disabled listener or one on a paused
        // node gives up the id even though it gets no callback. The erase relies on hasClaimed
        // having just found the id, since erasing end() is undefined.
        if (phase != TouchPhase::Moved) {
            listener.claimed_.erase(std::find(listener.claimed_.begin(), listener.claimed_.end(), id));
        }
        if (!canReceive(listener)) continue;
        const auto& handler = phase == TouchPhase::Moved   ? listener.onTouchMoved
                              : phase == TouchPhase::Ended ? listener.onTouchEnded
                                                           : listener.onTouchCancelled;
        if (!handler) continue;
        RefPtr<Node> keepNode(listener.node_);
        auto callback = handler;  // the handler may replace itself
        callback(touch, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    Event event(Event::Type::Keyboard);
    for (const RefPtr<EventListener>& entry : ordered(EventListener::Kind::Keyboard)) {
        auto& listener = static_cast<EventListenerKeyboard&>(*entry);
        if (!canReceive(listener)) continue;
        auto callback = pressed ? listener.onKeyPressed : listener.onKeyReleased;
        if (!callback) continue;
        RefPtr<Node> keepNode(listener.getSceneGraphNode());
        callback(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchAcceleration(const Acceleration& acceleration) {
    Event event(Event::Type::Acceleration);
    // One copy serves the whole loop: a handler that changes it through the pointer changes what
    // later handlers read, while the caller's value stays as it was.
    Acceleration value = acceleration;
    for (const RefPtr<EventListener>& entry : ordered(EventListener::Kind::Acceleration)) {
        auto& listener = static_cast<EventListenerAcceleration&>(*entry);
        if (!canReceive(listener) || !listener.onAcceleration) continue;
        RefPtr<Node> keepNode(listener.getSceneGraphNode());
        auto callback = listener.onAcceleration;
        callback(&value, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    // The event lives on this stack frame, so a handler must not keep its pointer after returning.
    dispatchCustomEvent(event);
}

void EventDispatcher::dispatchCustomEvent(EventCustom& event) {
    for (const RefPtr<EventListener>& entry : ordered(EventListener::Kind::Custom)) {
        auto& listener = static_cast<EventListenerCustom&>(*entry);
        // Custom listeners of all names are sorted together and the name is matched here, exactly
        // and by case.
        if (listener.getEventName() != event.getEventName() || !canReceive(listener) || !listener.onEvent)
            continue;
        RefPtr<Node> keepNode(listener.getSceneGraphNode());
        auto callback = listener.onEvent;
        callback(&event);
        if (event.isStopped()) break;
    }
}

}  // namespace easel

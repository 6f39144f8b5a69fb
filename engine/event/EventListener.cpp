/*
 * Builds listeners and stores their callbacks, while the dispatcher does the delivering. The
 * factories return autoreleased objects, so a caller that neither registers nor retains one must
 * not hold on to the pointer.
 */
#include "engine/event/EventListener.h"

#include <algorithm>

namespace easel {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return makeAutoreleased<EventListenerTouchOneByOne>();
}

// A linear search of claimed_, which the dispatcher can edit as a friend; an id absent from the
// list gives false.
bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

EventListenerKeyboard* EventListenerKeyboard::create() { return makeAutoreleased<EventListenerKeyboard>(); }

EventListenerAcceleration* EventListenerAcceleration::create(
    std::function<void(Acceleration*, Event*)> callback) {
    return makeAutoreleased<EventListenerAcceleration>(std::move(callback));
}

bool EventListenerAcceleration::init(std::function<void(Acceleration*, Event*)> callback) {
    onAcceleration = std::move(callback);
    return true;
}

EventListenerCustom* EventListenerCustom::create(std::string eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return makeAutoreleased<EventListenerCustom>(std::move(eventName), std::move(callback));
}

// An empty callback is stored as it is and init still succeeds.
bool EventListenerCustom::init(std::string eventName, std::function<void(EventCustom*)> callback) {
    eventName_ = std::move(eventName);
    onEvent = std::move(callback);
    return true;
}

}  // namespace easel

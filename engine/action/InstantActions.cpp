/*
 * Runs one-shot actions that change a target node or call a stored function when fire() is
 * invoked. Arguments given to create are kept by init until fire reads them. Show, Hide and
 * RemoveSelf do nothing without a target, while CallFunc does not use target_ at all.
 */
#include "engine/action/InstantActions.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace easel {

CallFunc* CallFunc::create(std::function<void()> callback) {
    return makeAutoreleased<CallFunc>(std::move(callback));
}

bool CallFunc::init(std::function<void()> callback) {
    callback_ = std::move(callback);
    return true;
}

void CallFunc::fire() {
    if (!callback_) return;
    // The callback may stop this very action and so drop the last reference to it.
    RefPtr<CallFunc> keep(this);
    // Running a copy keeps the function object alive even if the callback replaces callback_
    // through init.
    std::function<void()> callback = callback_;
    callback();
}

Show* Show::create() { return makeAutoreleased<Show>(); }

void Show::fire() {
    if (target_ != nullptr) target_->setVisible(true);
}

Hide* Hide::create() { return makeAutoreleased<Hide>(); }

void Hide::fire() {
    if (target_ != nullptr) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return makeAutoreleased<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::fire() {
    if (target_ != nullptr) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace easel

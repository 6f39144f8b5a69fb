#include "engine/base/AutoreleasePool.h"

#include <algorithm>
#include <utility>

#include "engine/base/Ref.h"

namespace easel {

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: objects freed during static destruction would otherwise find it gone.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) {
    if (object != nullptr) objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Releases may free objects whose destructors autorelease others: those wait for the next drain.
    std::vector<Ref*> pending = std::exchange(objects_, {});
    for (Ref* object : pending) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace easel

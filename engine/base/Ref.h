#pragma once
// Intrusive reference counting. An object starts with one reference owned by whoever made it; `create`
// functions hand that reference to the autorelease pool, so an object nobody retains by the end of the
// frame is freed. A parent retains its children, a running action its target, the cache its textures.

#include <cstdint>
#include <new>
#include <utility>

namespace easel {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Frees the object when the last reference goes.
    void release();
    // Hands one reference to the autorelease pool, which releases it when it is drained (end of frame).
    Ref* autorelease();
    std::uint32_t referenceCount() const { return referenceCount_; }

  protected:
    Ref() = default;

  private:
    std::uint32_t referenceCount_ = 1;
};

// Two-phase construction used by every `T::create(...)`: construct, run `init(args...)`, autorelease.
// A failed init deletes the object and yields nullptr.
template <typename T, typename... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object != nullptr && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace easel

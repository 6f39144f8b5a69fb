#pragma once
// The one autorelease pool. Each `autorelease()` adds one pending release; `drain()` (the director calls
// it at the end of every frame) performs them in order. Objects autoreleased while draining wait for
// the next drain.

#include <vector>

namespace easel {

class Ref;

class AutoreleasePool {
  public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

  private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

}  // namespace easel

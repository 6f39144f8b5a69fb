#pragma once
// One finger plays at a time: the newest finger takes over, and the touches of the finger it replaced
// are no longer followed. MiniGameFrame applies the rule to every activity.

namespace kit {

class OneFinger {
  public:
    // The finger `id` becomes the one that plays. True when another finger was down: what it held must
    // be let go.
    bool takeOver(int id) {
        const bool replaced = down_;
        down_ = true;
        id_ = id;
        return replaced;
    }
    bool owns(int id) const { return down_ && id == id_; }
    bool isDown() const { return down_; }
    void lift() { down_ = false; }

  private:
    bool down_ = false;
    int id_ = 0;
};

}  // namespace kit

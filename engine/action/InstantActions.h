#pragma once

#include <functional>

#include "engine/action/Action.h"

namespace easel {

// Calls a function once. The callback may stop this action, remove its node or change the scene.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> callback);
    bool init(std::function<void()> callback);

  protected:
    void fire() override;

  private:
    std::function<void()> callback_;
};

class Show : public ActionInstant {
  public:
    static Show* create();

  protected:
    void fire() override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();

  protected:
    void fire() override;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);

  protected:
    void fire() override;

  private:
    bool cleanup_ = true;
};

}  // namespace easel

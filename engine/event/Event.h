#pragma once
// What handlers receive besides their own arguments.

#include <string>

namespace easel {

enum class KeyCode {
    None,
    Escape,
    Back,  // the device's back key
    Backspace,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    Other,
};

// The keys that mean "back": the device's back key, and Escape or Backspace where a keyboard stands in.
inline bool isBackKey(KeyCode key) {
    return key == KeyCode::Escape || key == KeyCode::Back || key == KeyCode::Backspace;
}

struct Acceleration {
    double x = 0.0, y = 0.0, z = 0.0;
    double timestamp = 0.0;
};

class Event {
  public:
    enum class Type { Touch, Keyboard, Acceleration, Custom };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // A handler stops the event from reaching the listeners after it.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    Type type_;
    bool stopped_ = false;
};

class EventCustom : public Event {
  public:
    explicit EventCustom(std::string name) : Event(Type::Custom), name_(std::move(name)) {}
    const std::string& getEventName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    // Not owned; valid during dispatch.
    void* getUserData() const { return userData_; }

  private:
    std::string name_;
    void* userData_ = nullptr;
};

}  // namespace easel

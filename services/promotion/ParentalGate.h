#pragma once
// The grown-up gate in front of every way out of the game: the store pages (more games, the promotion
// slots, the exit panel's cells) and the privacy policy. Off by default: while "parentalGate" reads
// false, openAddress opens at once, exactly as if there were no gate.
//
// When on, a small panel over the screen shows three numbers written in words; a grown-up presses and
// holds their keys one after the other, each for kHoldSeconds, and only then is the address opened.
// A child who cannot read cannot do it by chance, and one finger (a mouse) is enough. A wrong key
// starts the task again. The panel swallows every touch while it is up, so nothing below reacts, and
// it never traps the player: its close button, a touch outside the panel and the back key close it
// and open nothing.

#include <array>
#include <string>

#include "engine/event/Event.h"
#include "engine/scene/Node.h"

namespace easel {
class ProgressBar;
class Sprite;
class Touch;
}  // namespace easel

class ParentalGate : public easel::Node {
  public:
    static constexpr const char* kName = "parentalGate";
    static constexpr int kNumberCount = 3;
    static constexpr int kKeyCount = 9;  // keys 1 to 9
    static constexpr float kHoldSeconds = 2.0f;
    // Above the promotion overlay's panels (20), so the gate is drawn and touched first.
    static constexpr float kGlobalZ = 40.0f;

    // Opens the address through the URL opener, first asking a grown-up when the gate is on. The panel
    // joins the scene `owner` is in (one at a time: a second request replaces the first). An empty
    // address opens nothing and asks nothing.
    static void openAddress(easel::Node* owner, const std::string& address);
    // The stored "parentalGate" (read each time, so the host can switch it at any moment), or on for
    // the whole run when the player was asked to (--parental-gate); the store is then left as it is, so
    // the next run without the flag behaves as before.
    static bool isOn();
    static void setOnForThisRun(bool on);
    // The gate open in the scene `owner` is in, or nullptr.
    static ParentalGate* openGate(const easel::Node* owner);

    // Autoreleased; picks its numbers with the platform's generator: three different keys that are
    // never neighbours in a row.
    static ParentalGate* create(const std::string& address);
    using easel::Node::init;
    bool init(const std::string& address);

    const std::string& getAddress() const { return address_; }
    // The numbers asked for, in order: 1 to 9, all different.
    const std::array<int, kNumberCount>& getNumbers() const { return numbers_; }
    // How many of them have been held long enough.
    int getNumbersDone() const { return done_; }
    // Closes the panel; nothing is opened.
    void close();

    void update(float dt) override;

  private:
    bool onTouchBegan(easel::Touch* touch, easel::Event* event);
    void onTouchMoved(easel::Touch* touch, easel::Event* event);
    void onTouchEnded(easel::Touch* touch, easel::Event* event);
    void onKeyReleased(easel::KeyCode key, easel::Event* event);

    void pickNumbers();
    void build();
    // The key (1-9) under the world point, or 0.
    int keyAt(const easel::Vec2& worldPoint) const;
    void press(int key, int touchId);
    void letGo();
    void startAgain();
    void numberHeld();

    std::string address_;
    std::array<int, kNumberCount> numbers_{};
    int done_ = 0;

    // The key being held, the finger holding it (the first finger on the panel), and since when.
    int heldKey_ = 0;
    int heldTouch_ = -1;
    double heldSince_ = 0.0;

    // Children of this node, which owns them.
    easel::Sprite* panel_ = nullptr;
    easel::Sprite* close_ = nullptr;
    std::array<easel::Sprite*, kKeyCount> keys_{};
    std::array<easel::ProgressBar*, kNumberCount> bars_{};
    std::array<easel::Sprite*, kNumberCount> ticks_{};
};

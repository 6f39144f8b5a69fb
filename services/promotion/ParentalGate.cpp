#include "services/promotion/ParentalGate.h"

#include <cstdlib>

#include "bridge/SettingsKeys.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/net/UrlOpener.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

namespace {

// The panel's pictures come from tools/art/family.py, which draws the bars' tracks and leaves room
// for the keys at these spots (panel units, from its bottom-left corner).
constexpr const char* kPanelImage = "panels/gatePanel.png";
constexpr const char* kCloseImage = "panels/cross.png";
constexpr const char* kBarImage = "panels/gateBar.png";
constexpr const char* kTickImage = "panels/gateTick.png";
constexpr const char* kShadeImage = "black.png";
constexpr const char* kDoneSound = "sounds/selection.mp3";

const easel::Vec2 kCentre(480.0f, 320.0f);
constexpr float kSlotX[ParentalGate::kNumberCount] = {150.0f, 320.0f, 490.0f};
constexpr float kWordY = 236.0f;
constexpr float kBarY = 186.0f;
const easel::Vec2 kTickOffset(68.0f, 18.0f);  // from the word's centre: its top-right end
constexpr float kKeyY = 84.0f;
constexpr float kKeyStep = 66.0f;  // key 5 sits in the middle
const easel::Vec2 kClosePosition(606.0f, 366.0f);
// The shade is black.png (100 x 100) stretched over the screen.
constexpr float kShadeScaleX = 9.6f;
constexpr float kShadeScaleY = 6.4f;
constexpr std::uint8_t kShadeOpacity = 120;

// A held key looks pressed.
constexpr float kPressedScale = 0.92f;
const easel::Color3B kPressedColor{255, 226, 140};
// Sixty frames of 1/30 s (in float steps) must reach two seconds.
constexpr double kHoldSlack = 1e-3;

easel::Node* sceneOf(const easel::Node* node) {
    const easel::Node* root = node;
    while (root != nullptr && root->getParent() != nullptr) root = root->getParent();
    return const_cast<easel::Node*>(root);
}

std::string numberImage(const char* kind, int number) {
    return "panels/gate" + std::string(kind) + std::to_string(number) + ".png";
}

bool& onForThisRun() {
    static bool on = false;
    return on;
}

}  // namespace

void ParentalGate::setOnForThisRun(bool on) { onForThisRun() = on; }

bool ParentalGate::isOn() {
    return onForThisRun() || easel::Settings::instance().getBoolForKey(keys::parentalGate, false);
}

ParentalGate* ParentalGate::openGate(const easel::Node* owner) {
    easel::Node* scene = sceneOf(owner);
    return scene != nullptr ? dynamic_cast<ParentalGate*>(scene->getChildByName(kName)) : nullptr;
}

void ParentalGate::openAddress(easel::Node* owner, const std::string& address) {
    if (address.empty()) return;
    if (!isOn()) {
        easel::UrlOpener::instance().openURL(address);
        return;
    }
    easel::Node* scene = sceneOf(owner);
    if (scene == nullptr) {
        easel::Log::error("parental gate: no screen to ask on; %s is not opened", address.c_str());
        return;
    }
    if (ParentalGate* earlier = openGate(owner)) earlier->close();
    ParentalGate* gate = create(address);
    if (gate == nullptr) return;
    scene->addChild(gate, 0, kName);
    easel::Log::info("parental gate: asking a grown-up before opening %s", address.c_str());
}

ParentalGate* ParentalGate::create(const std::string& address) {
    return easel::makeAutoreleased<ParentalGate>(address);
}

bool ParentalGate::init(const std::string& address) {
    if (!Node::init()) return false;
    address_ = address;
    pickNumbers();
    setContentSize(easel::Size(960.0f, 640.0f));
    setGlobalZOrder(kGlobalZ);
    build();

    easel::EventListenerTouchOneByOne* touches = easel::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](easel::Touch* touch, easel::Event* event) {
        return onTouchBegan(touch, event);
    };
    touches->onTouchMoved = [this](easel::Touch* touch, easel::Event* event) { onTouchMoved(touch, event); };
    touches->onTouchEnded = [this](easel::Touch* touch, easel::Event* event) { onTouchEnded(touch, event); };
    touches->onTouchCancelled = [this](easel::Touch* touch, easel::Event* event) {
        onTouchEnded(touch, event);
    };
    easel::EventDispatcher& dispatcher = easel::Director::instance().getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
    // Scene-graph keyboard listeners hear the key before the overlay's fixed-priority one.
    easel::EventListenerKeyboard* keys = easel::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](easel::KeyCode key, easel::Event* event) { onKeyReleased(key, event); };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);

    scheduleUpdate();
    return true;
}

void ParentalGate::pickNumbers() {
    // Three different keys, so no single press stands for two numbers, and never three neighbours in a
    // row, which a child pressing the keys one after another along the row would find.
    const auto isRun = [](const std::array<int, kNumberCount>& n) {
        const int step = n[1] - n[0];
        return (step == 1 || step == -1) && n[2] - n[1] == step;
    };
    do {
        for (int i = 0; i < kNumberCount; ++i) {
            int number = 0;
            bool taken = true;
            while (taken) {
                number = std::rand() % kKeyCount + 1;
                taken = false;
                for (int j = 0; j < i; ++j) taken = taken || numbers_[static_cast<std::size_t>(j)] == number;
            }
            numbers_[static_cast<std::size_t>(i)] = number;
        }
    } while (isRun(numbers_));
}

void ParentalGate::build() {
    easel::Sprite* shade = easel::Sprite::create(kShadeImage);
    shade->setPosition(kCentre);
    shade->setScale(kShadeScaleX, kShadeScaleY);
    shade->setOpacity(kShadeOpacity);
    addChild(shade, 0, "shade");

    panel_ = easel::Sprite::create(kPanelImage);
    panel_->setPosition(kCentre);
    addChild(panel_, 1, "gatePanel");

    for (int slot = 0; slot < kNumberCount; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        const std::string suffix = std::to_string(slot);
        easel::Sprite* word = easel::Sprite::create(numberImage("Word", numbers_[index]));
        word->setPosition(kSlotX[slot], kWordY);
        panel_->addChild(word, 1, "word" + suffix);

        bars_[index] = easel::ProgressBar::create(kBarImage);
        bars_[index]->setPosition(kSlotX[slot], kBarY);
        bars_[index]->setPercent(0.0f);
        panel_->addChild(bars_[index], 1, "bar" + suffix);

        ticks_[index] = easel::Sprite::create(kTickImage);
        ticks_[index]->setPosition(easel::Vec2(kSlotX[slot], kWordY) + kTickOffset);
        ticks_[index]->setVisible(false);
        panel_->addChild(ticks_[index], 2, "tick" + suffix);
    }

    for (int key = 1; key <= kKeyCount; ++key) {
        easel::Sprite* sprite = easel::Sprite::create(numberImage("Key", key));
        sprite->setPosition(panel_->getContentSize().width / 2.0f + static_cast<float>(key - 5) * kKeyStep,
                            kKeyY);
        panel_->addChild(sprite, 1, "key" + std::to_string(key));
        keys_[static_cast<std::size_t>(key - 1)] = sprite;
    }

    close_ = easel::Sprite::create(kCloseImage);
    close_->setPosition(kClosePosition);
    panel_->addChild(close_, 2, "close");
}

void ParentalGate::close() {
    letGo();
    // Safe inside this gate's own handlers: the dispatcher and the scheduler hold it while they run.
    if (getParent() != nullptr) removeFromParent();
}

int ParentalGate::keyAt(const easel::Vec2& worldPoint) const {
    for (int key = 1; key <= kKeyCount; ++key) {
        const easel::Sprite* sprite = keys_[static_cast<std::size_t>(key - 1)];
        if (sprite->getWorldBoundingBox().containsPoint(worldPoint)) return key;
    }
    return 0;
}

bool ParentalGate::onTouchBegan(easel::Touch* touch, easel::Event*) {
    // Every touch is claimed, so none reaches the screen below; a second finger changes nothing.
    if (heldTouch_ >= 0) return true;
    const easel::Vec2 point = touch->getLocation();
    if (close_->getWorldBoundingBox().containsPoint(point)) {
        easel::Log::info("parental gate: closed; %s is not opened", address_.c_str());
        close();
    } else if (!panel_->getWorldBoundingBox().containsPoint(point)) {
        easel::Log::info("parental gate: touched outside; %s is not opened", address_.c_str());
        close();
    } else if (const int key = keyAt(point); key != 0) {
        press(key, touch->getId());
    }
    return true;
}

void ParentalGate::onTouchMoved(easel::Touch* touch, easel::Event*) {
    if (touch->getId() != heldTouch_ || heldKey_ == 0) return;
    // Sliding off the key lets go of it.
    if (keyAt(touch->getLocation()) != heldKey_) letGo();
}

void ParentalGate::onTouchEnded(easel::Touch* touch, easel::Event*) {
    if (touch->getId() == heldTouch_) letGo();
}

void ParentalGate::onKeyReleased(easel::KeyCode key, easel::Event* event) {
    if (!easel::isBackKey(key)) return;
    // The back key closes the gate and nothing else (the exit panel does not open behind it).
    event->stopPropagation();
    easel::Log::info("parental gate: back key; %s is not opened", address_.c_str());
    close();
}

void ParentalGate::press(int key, int touchId) {
    heldTouch_ = touchId;
    heldKey_ = key;
    heldSince_ = easel::Director::instance().getTotalTime();
    easel::Sprite* sprite = keys_[static_cast<std::size_t>(key - 1)];
    sprite->setScale(kPressedScale);
    sprite->setColor(kPressedColor);
    if (key != numbers_[static_cast<std::size_t>(done_)]) startAgain();
}

void ParentalGate::letGo() {
    if (heldKey_ != 0) {
        easel::Sprite* sprite = keys_[static_cast<std::size_t>(heldKey_ - 1)];
        sprite->setScale(1.0f);
        sprite->setColor(easel::Color3B::white());
    }
    // A number let go too soon counts for nothing: its bar empties.
    if (done_ < kNumberCount) bars_[static_cast<std::size_t>(done_)]->setPercent(0.0f);
    heldKey_ = 0;
    heldTouch_ = -1;
}

void ParentalGate::startAgain() {
    for (int slot = 0; slot < kNumberCount; ++slot) {
        bars_[static_cast<std::size_t>(slot)]->setPercent(0.0f);
        ticks_[static_cast<std::size_t>(slot)]->setVisible(false);
    }
    done_ = 0;
}

void ParentalGate::update(float dt) {
    if (heldKey_ == 0 || done_ >= kNumberCount || heldKey_ != numbers_[static_cast<std::size_t>(done_)])
        return;
    // Timed on the director's clock, not by adding up this node's updates: the first frame of a gate
    // that has just appeared brings no update, and a hold must not take longer then.
    const double held = easel::Director::instance().getTotalTime() + dt - heldSince_;
    bars_[static_cast<std::size_t>(done_)]->setPercent(static_cast<float>(100.0 * held / kHoldSeconds));
    if (held + kHoldSlack >= kHoldSeconds) numberHeld();
}

void ParentalGate::numberHeld() {
    const auto slot = static_cast<std::size_t>(done_);
    bars_[slot]->setPercent(100.0f);
    ticks_[slot]->setVisible(true);
    ++done_;
    easel::Audio::instance().playEffect(kDoneSound);
    // The finger stays down; it must lift before the next number counts.
    const int finger = heldTouch_;
    letGo();
    heldTouch_ = finger;
    if (done_ < kNumberCount) return;

    easel::Log::info("parental gate: solved; opening %s", address_.c_str());
    const std::string address = address_;
    close();
    easel::UrlOpener::instance().openURL(address);
}

/*
 * Keeps the background music's volume, the stored sound setting and the sound button in step. The
 * setting is read once at construction; after that a press travels from the button's callback
 * through menuSoundCallback() to toggleSound(), which updates the setting, the volume and the
 * picture together. Sound off means volume 0, so music that is already playing is muted rather
 * than stopped.
 */
#include "services/Music.h"

#include "bridge/SettingsKeys.h"
#include "engine/action/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"

namespace {

constexpr float kPressScale = 0.8f;
// One half of the press: 0.2 s down to 0.8 and 0.2 s back, 0.4 s in all.
constexpr float kPressHalfSeconds = 0.2f;

float volumeFor(bool soundOn) { return soundOn ? 1.0f : 0.0f; }

}  // namespace

Music::Music() : soundOn_(easel::Settings::instance().getBoolForKey(keys::soundState)) {
    easel::Audio::instance().setBackgroundMusicVolume(volumeFor(soundOn_));
}

Music::~Music() {
    // The button may outlive this service (another holder, a pending autorelease); it must not call
    // back into it.
    if (soundButton_) soundButton_->setCallback(nullptr);
}

// A track asked for while sound is off is not remembered: toggleSound() changes only the volume
// and starts nothing.
void Music::playbackGroundMusic(const std::string& path) {
    if (soundOn_) easel::Audio::instance().playBackgroundMusic(path, true);
}

void Music::playEffect(const std::string& path, bool loop) {
    easel::Audio::instance().playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

void Music::stopAllEffect() { easel::Audio::instance().stopAllEffects(); }

void Music::addSoundButton(float x, float y, easel::Node* layer) {
    if (layer == nullptr) {
        easel::Log::error("addSoundButton: no layer to put the sound button on");
        return;
    }
    // A button from an earlier call may still be on its layer; detached, it can no longer switch
    // the sound.
    if (soundButton_) soundButton_->setCallback(nullptr);
    const char* picture = soundOn_ ? kSoundOnImage : kSoundOffImage;
    // The callback holds a bare `this`, which is why the destructor has to clear it.
    easel::MenuItemImage* button = easel::MenuItemImage::create(
        picture, picture, [this](easel::Ref* sender) { menuSoundCallback(sender); });
    easel::Menu* menu = easel::Menu::create(button);
    if (button == nullptr || menu == nullptr) {
        easel::Log::error("addSoundButton: cannot create the sound button");
        return;
    }
    // With the menu at the layer's origin, x and y work as layer coordinates.
    button->setPosition(x, y);
    menu->setPosition(0.0f, 0.0f);
    layer->addChild(menu, kSoundButtonZOrder);
    soundButton_ = button;
    buttonMenu_ = menu;
}

void Music::addSoundButton(const easel::Vec2& position, easel::Node* layer) {
    addSoundButton(position.x, position.y, layer);
}

// Only the current button may switch the sound; a null or different sender is ignored.
void Music::menuSoundCallback(easel::Ref* sender) {
    if (sender != nullptr && sender == soundButton_.get()) toggleSound();
}

void Music::toggleSound() {
    const bool touchesEnabled = easel::Settings::instance().getBoolForKey(keys::touchState, true);
    if (soundButton_) {
        soundButton_->runAction(easel::Sequence::create(
            easel::EaseCubicInOut::create(easel::ScaleTo::create(kPressHalfSeconds, kPressScale)),
            easel::EaseCubicInOut::create(easel::ScaleTo::create(kPressHalfSeconds, 1.0f))));
    }
    // The lock is the one Animations stores; while it is set, a press only animates.
    if (!touchesEnabled) return;

    soundOn_ = !soundOn_;
    // Stored at once, so the next Music constructed starts with the new choice.
    easel::Settings::instance().setBoolForKey(keys::soundState, soundOn_);
    easel::Audio::instance().setBackgroundMusicVolume(volumeFor(soundOn_));
    setButtonImage(soundOn_ ? kSoundOnImage : kSoundOffImage);
}

// Both states get the same picture, so the button does not change its look while held down.
void Music::setButtonImage(const char* file) {
    if (!soundButton_) return;
    soundButton_->setNormalImage(file);
    soundButton_->setSelectedImage(file);
}

void Music::showSoundBtn() {
    if (!buttonMenu_) return;
    buttonMenu_->setVisible(true);
    buttonMenu_->setEnabled(true);
}

void Music::hideSoundBtn() {
    if (!buttonMenu_) return;
    buttonMenu_->setVisible(false);
    buttonMenu_->setEnabled(false);
}

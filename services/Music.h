#pragma once
// The sound service every scene and panel carries: background music that obeys the stored "soundState",
// effects that always play, and the sound button that switches the setting.
//
// Holds no audio of its own; it steers the shared easel::Audio. The button and its menu belong to the
// node tree they were added to; the service keeps them retained so a button removed early never leaves
// it with a dangling pointer, and it detaches the button's callback when it is destroyed.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

namespace easel {
class Node;
class Ref;
}  // namespace easel

class Music {
  public:
    // Reads "soundState" (default false) and sets the music volume to 1.0 when on, else 0.0.
    Music();
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // Starts the file looping, only while sound is on.
    void playbackGroundMusic(const std::string& path);
    // Pitch 1, pan 0, gain 1, whatever the sound setting.
    void playEffect(const std::string& path, bool loop);
    void stopAllEffect();

    // A one-item menu at (0, 0) holding the button at (x, y), added to `layer` at z-order 2.
    void addSoundButton(float x, float y, easel::Node* layer);
    void addSoundButton(const easel::Vec2& position, easel::Node* layer);
    void menuSoundCallback(easel::Ref* sender);
    // The press animation always runs; the setting changes only while touches are unlocked.
    void toggleSound();
    // Both do nothing before addSoundButton.
    void showSoundBtn();
    void hideSoundBtn();

    bool isSoundOn() const { return soundOn_; }
    easel::MenuItemImage* getSoundButton() const { return soundButton_.get(); }
    easel::Menu* getSoundMenu() const { return buttonMenu_.get(); }

    static constexpr const char* kSoundOnImage = "soundOn.png";
    static constexpr const char* kSoundOffImage = "soundOff.png";
    static constexpr int kSoundButtonZOrder = 2;

  private:
    void setButtonImage(const char* file);

    bool soundOn_ = false;
    easel::RefPtr<easel::MenuItemImage> soundButton_;
    easel::RefPtr<easel::Menu> buttonMenu_;
};

// The sound service on a running scene: the music volume each construction applies, the button's taps
// with and without the touch lock, hiding the button, and which sounds obey the setting.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Sprite.h"
#include "tests/game/services/TestLayers.h"
#include "tests/game/support/GameDriver.h"

namespace {

using game_test::GameDriver;
using services_test::SoundButtonLayer;

// These tests run a layer or a bare Music without calling launch(), so the driver has to add the
// app's search folders itself. With appSearchPaths set, its constructor appends each of
// AppDelegate::kSearchPaths.
game_test::DriverOptions withSearchPaths() {
    game_test::DriverOptions options;
    options.appSearchPaths = true;
    return options;
}

const easel::Vec2 kButton(SoundButtonLayer::kButtonX, SoundButtonLayer::kButtonY);

// Puts a layer with the sound button on stage, with the sound stored as on and the audio record
// empty. Each test therefore starts from "soundOn.png" and sees only the calls its own touches
// cause.
class SoundButton : public ::testing::Test {
  protected:
    void SetUp() override {
        // Written before the layer is built, because the button takes its first state from the
        // stored value. Stored later, it would leave the button and the setting out of step.
        easel::Settings::instance().setBoolForKey("soundState", true);
        layer_ = SoundButtonLayer::create();
        driver_.runScene(services_test::sceneWith(layer_));
        // Drops the calls recorded while the layer was built and run, so volumes() starts empty in
        // every test of this fixture.
        driver_.host().sounds()->clear();
    }
    bool storedSound() const { return easel::Settings::instance().getBoolForKey("soundState"); }
    std::string picture() const { return layer_->getSoundButton()->getNormalImage()->imageName(); }
    std::string pressedPicture() const { return layer_->getSoundButton()->getSelectedImage()->imageName(); }

    // A member initialiser runs before SetUp, so the driver's constructor has already opened the
    // settings when SetUp writes to them.
    GameDriver driver_{withSearchPaths()};
    SoundButtonLayer* layer_ = nullptr;  // owned by the running scene
};

TEST_F(SoundButton, SitsInAOneItemMenuAtZOrder2) {
    const easel::Menu* menu = layer_->getSoundMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), layer_);
    EXPECT_EQ(menu->getLocalZOrder(), 2);
    EXPECT_EQ(menu->getPosition(), easel::Vec2(0.0f, 0.0f));
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    EXPECT_EQ(menu->getChildren().front(), layer_->getSoundButton());
    EXPECT_EQ(layer_->getSoundButton()->getPosition(), kButton);
    EXPECT_EQ(picture(), "soundOn.png");
    EXPECT_EQ(pressedPicture(), "soundOn.png");
}

// One row of the tap table. `volumes` lists every volume call expected after set-up, in order, one
// per tap: two taps give {0.0, 1.0}.
struct TapCase {
    const char* name;
    int taps;
    bool soundAfter;
    std::vector<float> volumes;
    const char* picture;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

class SoundButtonTaps : public SoundButton, public ::testing::WithParamInterface<TapCase> {};

TEST_P(SoundButtonTaps, EachTapTogglesTheSettingTheVolumeAndThePicture) {
    const TapCase& c = GetParam();
    for (int i = 0; i < c.taps; ++i) {
        driver_.tap(kButton);
        driver_.step();  // quick: one frame apart, while the press animation still runs
    }
    EXPECT_EQ(storedSound(), c.soundAfter);
    EXPECT_EQ(layer_->isSoundOn(), c.soundAfter);
    // The whole list is compared, so a repeated or missing volume call fails too, even when the
    // last volume is right.
    EXPECT_EQ(driver_.volumes(), c.volumes);
    EXPECT_EQ(picture(), c.picture);
    EXPECT_EQ(pressedPicture(), c.picture);
    EXPECT_EQ(layer_->touchesBelow, 0) << "the button let its touch through";
}

INSTANTIATE_TEST_SUITE_P(
    Music, SoundButtonTaps,
    ::testing::Values(TapCase{"OneTapSwitchesOff", 1, false, {0.0f}, "soundOff.png"},
                      TapCase{"TwoQuickTapsSwitchOffAndOn", 2, true, {0.0f, 1.0f}, "soundOn.png"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SoundButton, TappedWhileTouchesAreLockedOnlyPlaysThePressAnimation) {
    layer_->disableSceneTouch();
    driver_.tap(kButton);

    // The animation is sampled twice: about 0.2 s after the tap the button stands at 0.8 of its
    // size, and after 0.4 s it is back at 1.0. This shows that the locked tap did reach the
    // button.
    driver_.advance(0.2);
    EXPECT_NEAR(layer_->getSoundButton()->getScaleX(), 0.8f, 0.01f);
    driver_.advance(0.2);
    EXPECT_NEAR(layer_->getSoundButton()->getScaleX(), 1.0f, 0.01f);

    EXPECT_TRUE(storedSound());
    EXPECT_TRUE(layer_->isSoundOn());
    // SetUp emptied the record, so this rules out even a call that sets the same volume of 1.0
    // again.
    EXPECT_TRUE(driver_.volumes().empty());
    EXPECT_EQ(picture(), "soundOn.png");
}

TEST_F(SoundButton, HiddenItLetsTouchesThroughAndShownItTakesThemAgain) {
    // A touch the button doesn't take falls to the layer's own listener, which counts it in
    // touchesBelow. That counter tells the two halves of this test apart.
    layer_->hideSoundBtn();
    driver_.tap(kButton);
    EXPECT_EQ(layer_->touchesBelow, 1);
    EXPECT_TRUE(storedSound());
    EXPECT_FALSE(layer_->getSoundMenu()->isVisible());

    layer_->showSoundBtn();
    driver_.tap(kButton);
    // Still 1, counted from the first tap. The second tap went to the button, which switched the
    // sound off.
    EXPECT_EQ(layer_->touchesBelow, 1);
    EXPECT_FALSE(storedSound());
}

TEST(Music, ShowAndHideBeforeTheButtonExistsDoNothing) {
    // The driver comes first because constructing a Music already reads the stored setting and
    // sets the volume. No addSoundButton call follows, so the menu is still null when both methods
    // run.
    GameDriver driver(withSearchPaths());
    Music music;
    music.hideSoundBtn();
    music.showSoundBtn();
    EXPECT_EQ(music.getSoundMenu(), nullptr);
}

// `stored` is an int because there are three states to tell apart: a key never written, a stored
// false and a stored true. The first must act like false and give volume 0.
struct ConstructionCase {
    const char* name;
    int stored;  // -1: never written
    float volume;
};

void PrintTo(const ConstructionCase& c, std::ostream* out) { *out << c.name; }

class MusicConstruction : public ::testing::TestWithParam<ConstructionCase> {};

TEST_P(MusicConstruction, AppliesTheStoredSettingToTheMusicVolume) {
    const ConstructionCase& c = GetParam();
    GameDriver driver(withSearchPaths());
    // With -1 the write is skipped and the key stays absent; 0 stores false and 1 stores true.
    if (c.stored >= 0) easel::Settings::instance().setBoolForKey("soundState", c.stored == 1);
    // Cleared just before the construction, so the comparison below demands exactly one volume
    // call, the constructor's own.
    driver.host().sounds()->clear();
    const Music music;
    EXPECT_EQ(driver.volumes(), std::vector<float>{c.volume});
}

INSTANTIATE_TEST_SUITE_P(Music, MusicConstruction,
                         ::testing::Values(ConstructionCase{"NeverStored", -1, 0.0f},
                                           ConstructionCase{"StoredOff", 0, 0.0f},
                                           ConstructionCase{"StoredOn", 1, 1.0f}),
                         [](const auto& info) { return info.param.name; });

TEST(Music, OnlyTheBackgroundMusicObeysTheSetting) {
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        // Each pass builds its own driver, so no setting or recorded call carries over from the
        // pass with the sound on to the one with it off.
        GameDriver driver(withSearchPaths());
        easel::Settings::instance().setBoolForKey("soundState", soundOn);
        Music music;
        // Clearing after the construction keeps the constructor's volume call out of the list
        // compared below.
        driver.host().sounds()->clear();
        music.playbackGroundMusic("bg.mp3");
        music.playEffect("sounds/selection.mp3", false);
        music.stopAllEffect();

        std::vector<std::string> calls;
        for (const easel::AudioCallRecord& call : driver.sounds()) {
            // The call and its file are joined by a space. A stop-all has no file, so it becomes
            // "stop-all " with a trailing space, which the expected list repeats.
            calls.push_back(call.call + " " + call.file);
            EXPECT_FALSE(call.missing) << call.file;
            if (call.call == "music") {
                EXPECT_EQ(call.loop, std::optional<bool>(true));
            }
            if (call.call == "effect") {
                EXPECT_EQ(call.volume, std::optional<float>(1.0f));
            }
        }
        std::vector<std::string> expected = {"effect sounds/selection.mp3", "stop-all "};
        // With the sound on, the music call comes first and three calls are expected. With it off,
        // only the effect and the stop remain, and the effect still plays at volume 1.0.
        if (soundOn) expected.insert(expected.begin(), "music bg.mp3");
        EXPECT_EQ(calls, expected);
    }
}

}  // namespace

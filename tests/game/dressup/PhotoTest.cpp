// The photo: a real PNG of the window without the controls, the banner fit undone for it and restored,
// the frame with save and cross, a second photo, a failed capture and leaving while a capture is written.

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/director/Director.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"
#include "shell/GamePlaySceneSelection.h"
#include "tests/game/dressup/DressUpFixture.h"

namespace dressup_test {
namespace {

// Points of the design area where a control stands; in the photo the room behind them shows.
const easel::Vec2 kControlSpots[] = {{40.0f, 40.0f}, {110.0f, 40.0f}, {50.15f, 464.66f}, {51.01f, 160.8f}};

easel::ImagePixels decode(const std::string& path) {
    std::optional<easel::ImagePixels> image = easel::decodeImageFile(path);
    EXPECT_TRUE(image.has_value()) << path;
    return image.value_or(easel::ImagePixels{});
}

// RGBA of the image at a design point, the image stretched over the whole design area.
std::array<int, 4> pixelAt(const easel::ImagePixels& image, const easel::Vec2& design) {
    const int x = std::clamp(static_cast<int>(design.x / 960.0f * image.width), 0, image.width - 1);
    const int y =
        std::clamp(static_cast<int>((640.0f - design.y) / 640.0f * image.height), 0, image.height - 1);
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    if (image.rgba.size() < at + 4) return {};
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

bool near(const std::array<int, 4>& a, const std::array<int, 4>& b, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

struct Screen {
    const char* name;
    easel::Size window;
    int banner;  // device pixels; 0: none
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

class PhotoOnScreen : public DressUpFixture, public ::testing::WithParamInterface<Screen> {
  protected:
    PhotoOnScreen() : DressUpFixture(dressUpOptions(GetParam().window)) {}
    void SetUp() override {
        if (GetParam().banner > 0) {
            easel::Settings& settings = easel::Settings::instance();
            settings.setBoolForKey("scaleY", true);
            settings.setBoolForKey("bannerAllowed", true);
            settings.setIntegerForKey("adData", GetParam().banner);
        }
        startDressUp();
    }
};

TEST_P(PhotoOnScreen, IsTheWindowsSizeShowsTheSceneWithoutControlsAndOneSaveMakesOneGalleryCopy) {
    const Screen& screen = GetParam();
    chooseAndWait(2);
    putOn(8, 3);
    driver_.advance(4.0);  // the landing's confetti has settled
    const float fitted = scene_->getScaleY();
    EXPECT_EQ(fitted<1.0f, screen.banner> 0);
    driver_.clearMessages();

    const std::size_t before = driver_.sounds().size();
    tapAt(centre(scene_->getCameraButton()));
    EXPECT_EQ(driver_.messagesNamed("loadChartBoostInterstitial").size(), 1u);
    EXPECT_FALSE(touchesWork());
    EXPECT_FLOAT_EQ(scene_->getScaleY(), 1.0f);
    EXPECT_EQ(effectsSince(before), std::vector<std::string>{"sounds/camera.mp3"});
    finishCapture();
    EXPECT_TRUE(touchesWork());
    EXPECT_FLOAT_EQ(scene_->getScaleY(), fitted);
    EXPECT_EQ(effectsSince(before), (std::vector<std::string>{"sounds/camera.mp3", "sounds/completion.mp3"}));

    const easel::ImagePixels photo = decode(photoPath());
    EXPECT_EQ(photo.width, static_cast<int>(screen.window.width));
    EXPECT_EQ(photo.height, static_cast<int>(screen.window.height));
    const easel::ImagePixels room = decode(easel::Files::instance().fullPath("dressUp/bg.png"));
    for (const easel::Vec2& spot : kControlSpots)
        EXPECT_TRUE(near(pixelAt(photo, spot), pixelAt(room, spot), 24)) << spot.x << ", " << spot.y;
    // The dressed pupil is in it: the stage is not the bare room.
    EXPECT_FALSE(near(pixelAt(photo, {450.0f, 250.0f}), pixelAt(room, {450.0f, 250.0f}), 24));

    // Save answers only once the frame is in: a tap while it slides in, then a double tap.
    tapAt(centre("frame/save"));
    EXPECT_TRUE(driver_.messagesNamed("savePhoto").empty());
    waitForPhotoShown();
    EXPECT_EQ(scene_->getPhotoTimeline()->getCurrentAnimationName(), "snap");
    tapAt(centre("frame/save"));
    tapAt(centre("frame/save"));
    EXPECT_EQ(driver_.messagesNamed("savePhoto").size(), 1u);
    driver_.advance(1.0);
    ASSERT_EQ(driver_.phone().galleryFiles().size(), 1u);
    EXPECT_EQ(fileBytes(driver_.phone().galleryFiles()[0]), fileBytes(photoPath()));
    EXPECT_EQ(effects("sounds/save.mp3"), 1);
    EXPECT_TRUE(node("btn8")->isVisible());
    EXPECT_TRUE(scene_->getCameraButton()->isVisible());
    EXPECT_EQ(scene_->getPhotoState(), Photo::Dressing);
}

INSTANTIATE_TEST_SUITE_P(DressUp, PhotoOnScreen,
                         ::testing::Values(Screen{"DesignScreen", {960.0f, 640.0f}, 0},
                                           Screen{"WidePhoneWithABanner", {1280.0f, 720.0f}, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

using Photo_ = DressUpFixture;

TEST_F(Photo_, TheCrossClosesWithoutAMessageOrSoundAndStaysLarger) {
    chooseAndWait(0);
    takePhoto();
    waitForPhotoShown();
    driver_.clearMessages();
    const std::size_t before = driver_.sounds().size();
    tapAt(centre("frame/cross"));
    driver_.advance(1.0);
    EXPECT_TRUE(driver_.messages().empty());
    EXPECT_TRUE(effectsSince(before).empty());
    EXPECT_FLOAT_EQ(node("frame/cross")->getScaleX(), 1.2f);
    EXPECT_TRUE(node("buttonGrid")->isVisible());
    EXPECT_EQ(node("handP1")->getOpacity(), 255);
    EXPECT_FALSE(node("grid")->isVisible());
    // Gone: a tap where save was does nothing.
    tapAt(centre("frame/save"));
    EXPECT_TRUE(driver_.messagesNamed("savePhoto").empty());
}

// Before the host has reported a banner, every banner fit asks for one: the capture's answer fits twice.
TEST_F(Photo_, BeforeTheBannerIsKnownTheCapturesAnswerAsksForItTwice) {
    easel::Settings& settings = easel::Settings::instance();
    settings.setBoolForKey("scaleY", false);
    settings.setBoolForKey("bannerAllowed", true);
    chooseAndWait(0);
    driver_.clearMessages();
    tapAt(centre(scene_->getCameraButton()));
    EXPECT_TRUE(driver_.messagesNamed("loadAdMobBanner").empty());
    finishCapture();
    EXPECT_EQ(driver_.messagesNamed("loadAdMobBanner").size(), 2u);
    EXPECT_EQ(driver_.messagesNamed("loadChartBoostInterstitial").size(), 1u);
    EXPECT_FLOAT_EQ(scene_->getScaleY(), 1.0f);
}

TEST_F(Photo_, ASecondPhotoWhileTheFrameShowsIsTakenWithoutTheOldFrame) {
    chooseAndWait(0);
    takePhoto();
    waitForPhotoShown();
    const easel::ImagePixels first = decode(photoPath());
    auto* pic = dynamic_cast<easel::Sprite*>(node("frame/pic"));
    ASSERT_NE(pic, nullptr);
    const easel::Texture* firstShown = pic->getTexture();
    // The hidden camera still answers at its place.
    tapAt(centre(scene_->getCameraButton()));
    EXPECT_GT(node("frame")->getPositionY() - node("frame")->getContentSize().height / 2, 640.0f)
        << "the frame is out of view before the capture";
    finishCapture();
    const easel::ImagePixels second = decode(photoPath());
    for (const easel::Vec2& spot :
         {easel::Vec2(480.0f, 320.0f), easel::Vec2(480.0f, 555.0f), easel::Vec2(200.0f, 120.0f)})
        EXPECT_TRUE(near(pixelAt(first, spot), pixelAt(second, spot), 24)) << spot.x << ", " << spot.y;
    waitForPhotoShown();
    EXPECT_NE(pic->getTexture(), firstShown)
        << "the frame shows the new file, read anew, not the first photo";
}

TEST_F(Photo_, AFailedCaptureBringsTheControlsBackWithoutTheCompletionSoundAndKeepsTheEarlierPhoto) {
    chooseAndWait(0);
    takePhoto();
    waitForPhotoShown();
    tapAt(centre("frame/cross"));
    driver_.advance(1.0);
    const std::vector<unsigned char> earlier = fileBytes(photoPath());
    ASSERT_FALSE(earlier.empty());
    const std::string folder = easel::Files::instance().writableFolder();

    // A writable folder that cannot take a file: the capture's write fails.
    const std::filesystem::path blocker = driver_.stateFolder() / "blocker";
    std::ofstream(blocker) << "a file where a folder should be";
    easel::Files::instance().setWritableFolder((blocker / "photos").string());
    const int completions = effects("sounds/completion.mp3");
    takePhoto();
    easel::Files::instance().setWritableFolder(folder);

    EXPECT_TRUE(touchesWork());
    EXPECT_EQ(effects("sounds/completion.mp3"), completions);
    EXPECT_EQ(scene_->getPhotoState(), Photo::Dressing);
    EXPECT_TRUE(driver_.logged("the photo could not be taken"));
    for (const char* control : {"buttonGrid", "btn0", "btn3"})
        EXPECT_TRUE(node(control)->isVisible()) << control;
    EXPECT_TRUE(scene_->getCameraButton()->isVisible());
    EXPECT_TRUE(scene_->getHomeButton()->isVisible());
    EXPECT_EQ(node("handP2")->getOpacity(), 255);
    EXPECT_EQ(fileBytes(photoPath()), earlier);
    // The child goes on: the wardrobe answers.
    openCategory(1);
    EXPECT_TRUE(node("grid")->isVisible());
}

TEST_F(Photo_, LeavingWhileTheCaptureIsWrittenLeavesNothingBehind) {
    chooseAndWait(0);
    tapAt(centre(scene_->getCameraButton()));
    // The scene goes before its capture answers.
    easel::Director::instance().replaceScene(GamePlaySceneSelection::createScene());
    for (int i = 0; i < 3; ++i) driver_.step();
    scene_ = nullptr;
    easel::waitForScreenCaptures();
    driver_.advance(0.5);
    EXPECT_EQ(driver_.sceneClass(), "GamePlaySceneSelection");
}

}  // namespace
}  // namespace dressup_test

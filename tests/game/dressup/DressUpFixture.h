#pragma once
// The dress-up scene on the real assets, run as the first scene (so its intro starts at once), with a
// child's moves: choose a pupil, open a category, turn pages, pick an item, take and handle a photo.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "activities/dressup/GamePlaySceneDressUp.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/game/support/ActivityFixture.h"

namespace dressup_test {

using dressup::kKindCount;
using dressup::kSlotCount;
using Photo = GamePlaySceneDressUp::PhotoState;

constexpr double kFrame = game_test::kFrameSeconds;
constexpr double kSlack = game_test::kStepSlack;
constexpr double kFlight = 0.7;
constexpr double kUnlock = 0.5;
// From the choice of a pupil until every pupil can be chosen again.
constexpr double kChoiceOver = 0.7;
constexpr int kKid = 0;
constexpr int kDressing = 1;

inline game_test::DriverOptions dressUpOptions(easel::Size window = {960.0f, 640.0f}) {
    game_test::DriverOptions options = game_test::activityOptions();
    options.windowPixels = window;
    return options;
}

inline std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DressUpFixture : public game_test::ActivityFixture {
  protected:
    explicit DressUpFixture(game_test::DriverOptions options = dressUpOptions())
        : ActivityFixture(std::move(options)) {}

    void SetUp() override { startDressUp(); }
    void startDressUp() {
        scene_ = startScene<GamePlaySceneDressUp>(GamePlaySceneDressUp::createScene());
        ASSERT_NE(scene_, nullptr);
    }

    std::string part(int copy, int pupil, dressup::Part which) const {
        const easel::Sprite* sprite = scene_->getPart(copy, pupil, which);
        return sprite != nullptr ? sprite->imageName() : "";
    }

    // --- the child's moves -----------------------------------------------------------------------
    void tapAt(const easel::Vec2& point) {
        host().tap(point);
        driver_.step();
    }
    void choosePupil(int pupil) { tapAt(centre("rect" + std::to_string(pupil + 1))); }
    void chooseAndWait(int pupil) {
        choosePupil(pupil);
        driver_.advance(kChoiceOver + kSlack);
    }
    void openCategory(int category) { tapAt(centre("btn" + std::to_string(category))); }
    void pressUp() { tapAt(centre("grid/up")); }
    void pressDown() { tapAt(centre("grid/down")); }
    void turnTo(int page) {
        while (scene_->getCurrentPage() != page) pressUp();
    }
    // Taps the thumbnail of item n of the open category (on its page), without waiting.
    void tapThumbnail(int category, int item) {
        tapAt(centre(scene_->getThumbnail(category, item / kSlotCount, item % kSlotCount)));
    }
    // Opens the category, turns to the item's page and picks it; returns when touches work again.
    void putOn(int category, int item) {
        openCategory(category);
        turnTo(item / kSlotCount);
        tapThumbnail(category, item);
        driver_.advance(kFlight + kUnlock + kSlack);
    }
    bool touchesWork() { return easel::Settings::instance().getBoolForKey("touchState", false); }

    // The camera, then the capture written and its answer delivered (the write runs off the main thread).
    void takePhoto() {
        tapAt(centre(scene_->getCameraButton()));
        finishCapture();
    }
    void finishCapture() {
        driver_.step();  // the capture renders and is written (the host waits for it)
        driver_.step();  // its answer runs on the main thread
    }
    void waitForPhotoShown() {
        ASSERT_TRUE(driver_.advanceUntil([&] { return scene_->getPhotoState() == Photo::Shown; }, 3.0));
    }
    std::string photoPath() const {
        return (std::filesystem::path(easel::Files::instance().writableFolder()) / "GalleryImageName.png")
            .string();
    }

    GamePlaySceneDressUp* scene_ = nullptr;
};

}  // namespace dressup_test

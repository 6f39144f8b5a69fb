#pragma once
// The drawing scene on the real assets, run as the first scene (so its intro starts at once), with a
// child's moves for each step of a request: tests play the steps before the one they look at. One
// DrawingPlay is one fresh game, so a table of cases can start each case anew.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "activities/drawing/GamePlaySceneDrawing.h"
#include "bridge/SettingsKeys.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"
#include "tests/game/support/ActivityFixture.h"

namespace drawing_test {

constexpr double kFrame = game_test::kFrameSeconds;
constexpr double kSlack = game_test::kStepSlack;
// Just before a moment: the control must still refuse.
constexpr double kEarly = 2 * kFrame;

// Seconds from a move of the child until the next control takes touches.
constexpr double kIntroToPopup = 3.0 + 0.5;
constexpr double kPopupToDesigns = 0.5 + 1.0;
constexpr double kDesignToBrushes = 1.0 + 1.5 + 1.0 + 1.0;
constexpr double kFullToNextBrush = 1.0;
constexpr double kLastFullToDecorating = 1.0 + 1.0 + 1.5;
constexpr double kDoneToNextPopup = 2.0 + 1.0 + 0.5;

// From opacity 0: 240 moves reach 240, the next one fills the region.
constexpr int kMovesToFill = GamePlaySceneDrawing::kFullOpacity + 1;

class DrawingPlay : public game_test::ActivityPlay {
  public:
    // `knownBanner` > 0: the store already holds a banner of that height from an earlier run, so the
    // scene is squashed under it when it enters.
    explicit DrawingPlay(game_test::DriverOptions options = game_test::activityOptions(), int knownBanner = 0)
        : ActivityPlay(std::move(options)) {
        if (knownBanner > 0) {
            easel::Settings::instance().setBoolForKey(keys::scaleY, true);
            easel::Settings::instance().setIntegerForKey(keys::adData, knownBanner);
        }
        scene = startScene<GamePlaySceneDrawing>(GamePlaySceneDrawing::createScene());
    }

    bool shown(const std::string& path) const { return visible(path); }
    std::string animation(easel::Timeline* timeline) const { return timeline->getCurrentAnimationName(); }
    bool pulsing(int b) { return node(brush(b))->getNumberOfRunningActions() > 0; }

    static std::string popup(int p) { return "PopUpBg/PopUp" + std::to_string(p + 1); }
    static std::string design(int d) { return "DrawingSelectionBg/frame/sele" + std::to_string(d); }
    static std::string tick(int d) { return "DrawingSelectionBg/frame/tick" + std::to_string(d); }
    static std::string brush(int b) { return "DrawingMakingBg/Brush" + std::to_string(b); }
    static std::string region(int b) { return "DrawingMakingBg/frame/colouritem" + std::to_string(b); }
    static std::string decoration(int i) { return "DrawingMakingBg/frame/Decoritem" + std::to_string(i); }
    static std::string decorationButton(int i) { return "DrawingMakingBg/dressupbtn" + std::to_string(i); }
    static std::string choice(int k) { return "DrawingMakingBg/grid/item" + std::to_string(k); }
    static constexpr const char* kGrid = "DrawingMakingBg/grid";
    static constexpr const char* kDone = "DrawingMakingBg/DoneButton";
    static constexpr const char* kRubArea = "DrawingMakingBg/dummy";
    static constexpr const char* kWhitePicture = "DrawingMakingBg/frame/whiteBackGroud";

    // Touches down on the brush and rubs over `over` `moves` times, finger still down.
    void rub(int b, int moves, const easel::Vec2& over) { ActivityPlay::rub(centre(brush(b)), over, moves); }
    void rubPicture(int b, int moves) { rub(b, moves, centre(kRubArea)); }

    // Each plays one step of a request, up to the moment the next control takes touches.
    void playIntro() { driver_.advance(kIntroToPopup + kSlack); }
    void answerPopup(int p) {
        host().tap(centre(popup(p)));
        driver_.advance(kPopupToDesigns + kSlack);
    }
    void chooseDesign(int d) {
        host().tap(centre(design(d)));
        driver_.advance(kDesignToBrushes + kSlack);
    }
    void fillRegion(int b) {
        rubPicture(b, kMovesToFill);
        lift();
        driver_.advance(
            (b + 1 < GamePlaySceneDrawing::kBrushCount ? kFullToNextBrush : kLastFullToDecorating) + kSlack);
    }
    void colourIn() {
        for (int b = 0; b < GamePlaySceneDrawing::kBrushCount; ++b) fillRegion(b);
    }
    void pressDone() {
        host().tap(centre(kDone));
        driver_.advance(kDoneToNextPopup + kSlack);
    }
    // A whole request without decorations, from its popup waiting to the next popup waiting.
    void playRequest(int p, int d) {
        answerPopup(p);
        chooseDesign(d);
        colourIn();
        pressDone();
    }

    GamePlaySceneDrawing* scene = nullptr;
};

}  // namespace drawing_test

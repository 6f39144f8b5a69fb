// The four requests: each control waits for its moment, the right pupil asks, a popup is tapped once,
// a request may reuse a design, and the whole request plays right under a banner.

#include <functional>

#include "tests/game/drawing/DrawingPlay.h"

namespace drawing_test {
namespace {

constexpr const char* kHandsUp = "sounds/hands-up.mp3";

// Every control is refused just before its moment and accepted just after, each case on a new game.
TEST(DrawingGating, EachControlWaitsForItsMomentAndWorksRightAfter) {
    // One control and the moment it opens. The loop calls arrive, attempt, accepted (must be
    // false), cross, attempt, accepted (must be true), so a case fails both when the control opens
    // too early and when it opens too late.
    struct Case {
        const char* control;
        // Plays up to just before the moment.
        std::function<void(DrawingPlay&)> arrive;
        // Crosses the moment (the rest of the wait, or the move that opens the control).
        std::function<void(DrawingPlay&)> cross;
        // The child's touch on the control. It runs twice in the same game, so it must not wait or
        // depend on the first try having worked.
        std::function<void(DrawingPlay&)> attempt;
        // Only reads the state, looking for something that a touch on this control alone brings
        // about at this point.
        std::function<bool(DrawingPlay&)> accepted;
    };
    // Returns the wait as a step to run later. The seconds are captured by value because the
    // parameter is gone when the step runs.
    const auto waitRest = [](double seconds) {
        return [seconds](DrawingPlay& g) { g.driver_.advance(seconds); };
    };
    // The upto helpers end with the move that starts the wait and do not wait themselves.
    // answerPopup() and chooseDesign() would run past the moment a case wants to stop short of.
    const auto uptoDesigns = [](DrawingPlay& g) {
        g.playIntro();
        g.host().tap(g.centre(DrawingPlay::popup(0)));
    };
    const auto uptoBrushes = [](DrawingPlay& g) {
        g.playIntro();
        g.answerPopup(0);
        g.host().tap(g.centre(DrawingPlay::design(1)));
    };
    // The first five regions go through fillRegion(), with its waits. The last one is rubbed by
    // hand, since fillRegion(5) would also wait the 3.5 s until the decoration buttons open.
    const auto uptoDecorating = [](DrawingPlay& g) {
        g.playIntro();
        g.answerPopup(0);
        g.chooseDesign(1);
        for (int b = 0; b < GamePlaySceneDrawing::kBrushCount - 1; ++b) g.fillRegion(b);
        g.rubPicture(5, kMovesToFill);
        g.lift();
    };
    // The finger stays down for the check; the loop lifts it.
    const auto touchBrush = [](int b) {
        // A plain touch down and not a tap: a tap would lift the finger and the brush would no
        // longer be dragging when accepted looks.
        return [b](DrawingPlay& g) { g.host().touchDown(g.centre(DrawingPlay::brush(b))); };
    };
    // The timed cases stop kEarly, two frames, before the moment and then advance kEarly + kSlack.
    // For popup 0 that is 3.5 s less two frames for the refused tap, and just over 3.5 s for the
    // accepted one. The arrive steps capture the helpers above by reference, so the table must not
    // outlive them.
    const Case cases[] = {
        {"popup 0, 3.5 s into the intro", [](DrawingPlay& g) { g.driver_.advance(kIntroToPopup - kEarly); },
         waitRest(kEarly + kSlack), [](DrawingPlay& g) { g.host().tap(g.centre(DrawingPlay::popup(0))); },
         [](DrawingPlay& g) { return g.animation(g.scene->getPopupTimeline()) == "PopUpOut0"; }},
        {"the designs, 1.5 s after the popup",
         [&](DrawingPlay& g) {
             uptoDesigns(g);
             g.driver_.advance(kPopupToDesigns - kEarly);
         },
         waitRest(kEarly + kSlack), [](DrawingPlay& g) { g.host().tap(g.centre(DrawingPlay::design(2))); },
         [](DrawingPlay& g) { return g.shown(DrawingPlay::tick(2)) && g.scene->getChosenDesign() == 2; }},
        {"brush 0, 4.5 s after the design",
         [&](DrawingPlay& g) {
             uptoBrushes(g);
             g.driver_.advance(kDesignToBrushes - kEarly);
         },
         waitRest(kEarly + kSlack), touchBrush(0),
         [](DrawingPlay& g) { return g.scene->isBrushDragging(0); }},
        {"brush 1, 1 s after region 0 is full",
         [&](DrawingPlay& g) {
             uptoBrushes(g);
             // Brush 0 has to be ready before it can fill region 0. The one-second wait for brush
             // 1 counts from the filling move, so only the part up to kEarly before its end is
             // played here.
             g.driver_.advance(kDesignToBrushes + kSlack);
             g.rubPicture(0, kMovesToFill);
             g.lift();
             g.driver_.advance(kFullToNextBrush - kEarly);
         },
         waitRest(kEarly + kSlack), touchBrush(1),
         [](DrawingPlay& g) { return g.scene->isBrushDragging(1); }},
        {"the pattern button, 3.5 s after the last region is full",
         [&](DrawingPlay& g) {
             uptoDecorating(g);
             g.driver_.advance(kLastFullToDecorating - kEarly);
         },
         waitRest(kEarly + kSlack),
         [](DrawingPlay& g) { g.host().tap(g.centre(DrawingPlay::decorationButton(0))); },
         [](DrawingPlay& g) { return g.shown(DrawingPlay::kGrid); }},
        {"Done, 3.5 s after the last region is full",
         [&](DrawingPlay& g) {
             uptoDecorating(g);
             g.driver_.advance(kLastFullToDecorating - kEarly);
         },
         waitRest(kEarly + kSlack), [](DrawingPlay& g) { g.host().tap(g.centre(DrawingPlay::kDone)); },
         [](DrawingPlay& g) { return g.animation(g.scene->getMakingTimeline()) == "RemoveGrid"; }},
        {"a grid choice, once a decoration button filled the grid",
         [&](DrawingPlay& g) {
             uptoDecorating(g);
             // No wait opens the choices. The decoration buttons already work here, so the first
             // attempt meets a grid that has not been filled, and cross is the button press
             // instead of a pause.
             g.driver_.advance(kLastFullToDecorating + kSlack);
         },
         [](DrawingPlay& g) { g.host().tap(g.centre(DrawingPlay::decorationButton(0))); },
         [](DrawingPlay& g) { g.host().tap(g.centre(DrawingPlay::choice(3))); },
         [](DrawingPlay& g) { return g.shown(DrawingPlay::decoration(0)); }},
        {"popup 1, 3.5 s after Done",
         [&](DrawingPlay& g) {
             uptoDecorating(g);
             g.driver_.advance(kLastFullToDecorating + kSlack);
             // Tapped directly because pressDone() would wait until popup 1 is already open.
             g.host().tap(g.centre(DrawingPlay::kDone));
             g.driver_.advance(kDoneToNextPopup - kEarly);
         },
         waitRest(kEarly + kSlack), [](DrawingPlay& g) { g.host().tap(g.centre(DrawingPlay::popup(1))); },
         [](DrawingPlay& g) { return g.animation(g.scene->getPopupTimeline()) == "PopUpOut1"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // A fresh game for each case keeps the clock and the state left by one control out of the
        // next.
        DrawingPlay game;
        c.arrive(game);
        c.attempt(game);
        EXPECT_FALSE(c.accepted(game)) << "accepted too early";
        // Ends the touch that touchBrush leaves down, so the second attempt is a new touch and not
        // a finger that was already resting on the brush.
        game.lift();
        c.cross(game);
        c.attempt(game);
        EXPECT_TRUE(c.accepted(game)) << "refused after its moment";
        game.lift();
    }
}

// Plays all four requests in one game, checking at each popup who asks, which popup is open and
// what a tap on it does.
TEST(DrawingRequests, EachRequestHasItsPupilAndPopupInTheFixedOrder) {
    DrawingPlay game;
    // The order is written out here and not taken from the scene, so a change to pupilOfRequest()
    // shows up as a failure.
    const int pupils[GamePlaySceneDrawing::kRequestCount] = {2, 4, 1, 3};
    game.playIntro();
    for (int p = 0; p < GamePlaySceneDrawing::kRequestCount; ++p) {
        SCOPED_TRACE("request " + std::to_string(p));
        EXPECT_EQ(GamePlaySceneDrawing::pupilOfRequest(p), pupils[p]);
        easel::Timeline* pupil = game.scene->getActingTimeline(pupils[p]);
        EXPECT_EQ(game.animation(pupil), "HandRase1");
        EXPECT_EQ(game.animation(game.scene->getPopupTimeline()), "PopUPAni" + std::to_string(p));
        EXPECT_TRUE(game.shown(DrawingPlay::popup(p)));
        // Exactly one popup may be open and visible at a time, or a child could answer a request
        // out of turn.
        for (int q = 0; q < GamePlaySceneDrawing::kRequestCount; ++q) {
            EXPECT_EQ(game.scene->isPopupEnabled(q), q == p) << "popup " << q;
            if (q != p) {
                EXPECT_FALSE(game.shown(DrawingPlay::popup(q))) << "popup " << q;
            }
        }
        // The sound is counted over the whole game: one call for each request so far, so the third
        // popup expects 3.
        EXPECT_EQ(game.effects(kHandsUp), p + 1);

        // Taken just before the tap because the count covers the whole game; only the difference
        // belongs to this popup.
        const int clicks = game.effects("sounds/selection.mp3");
        game.host().tap(game.centre(DrawingPlay::popup(p)));
        EXPECT_EQ(game.scene->getCurrentRequest(), p);
        EXPECT_EQ(game.animation(pupil), "HandRase2");
        EXPECT_EQ(game.animation(game.scene->getPopupTimeline()), "PopUpOut" + std::to_string(p));
        // A popup can be tapped only once.
        EXPECT_FALSE(game.scene->isPopupEnabled(p));
        // The second tap follows at once, with no time advanced, so the popup must close in the
        // handling of the first tap. One more click in total, not two, shows that the second was
        // ignored.
        game.host().tap(game.centre(DrawingPlay::popup(p)));
        EXPECT_EQ(game.effects("sounds/selection.mp3"), clicks + 1);

        // The wait that answerPopup() would do, written out because the tap above was made by
        // hand.
        game.driver_.advance(kPopupToDesigns + kSlack);
        game.chooseDesign(p);
        game.colourIn();
        game.pressDone();
    }
    // After the fourth request the home button calls and no fifth popup comes.
    EXPECT_TRUE(game.scene->isOver());
    EXPECT_TRUE(game.scene->isCallingHome());
    EXPECT_GT(game.scene->getHomeButton()->getNumberOfRunningActions(), 0u);
    for (int q = 0; q < GamePlaySceneDrawing::kRequestCount; ++q) EXPECT_FALSE(game.scene->isPopupEnabled(q));
    // Still four: the last Done called no further pupil.
    EXPECT_EQ(game.effects(kHandsUp), 4);
}

// Anything the first request leaves behind, such as colour, decorations, the tick or enabled
// buttons, would show in the second one, most plainly when the design is the same.
TEST(DrawingRequests, ASecondRequestWithTheSameDesignStartsClean) {
    DrawingPlay game;
    game.playIntro();
    game.answerPopup(0);
    game.chooseDesign(4);
    game.colourIn();
    game.host().tap(game.centre(DrawingPlay::decorationButton(0)));
    game.host().tap(game.centre(DrawingPlay::choice(2)));
    game.host().tap(game.centre(DrawingPlay::decorationButton(1)));
    game.host().tap(game.centre(DrawingPlay::choice(5)));
    // Both decorations must really be on the drawing first, otherwise finding them hidden in the
    // second request would say nothing about the reset.
    ASSERT_TRUE(game.shown(DrawingPlay::decoration(0)));
    ASSERT_TRUE(game.shown(DrawingPlay::decoration(1)));
    game.pressDone();

    game.answerPopup(1);
    // The design used before, 4, must be on offer again along with the others.
    for (int d = 0; d < GamePlaySceneDrawing::kDesignCount; ++d) EXPECT_TRUE(game.scene->isDesignEnabled(d));
    game.chooseDesign(4);
    for (int b = 0; b < GamePlaySceneDrawing::kBrushCount; ++b) {
        SCOPED_TRACE("region " + std::to_string(b));
        EXPECT_EQ(game.opacity(DrawingPlay::region(b)), 0);
        // Design 4 uses folder 5 and region b uses picture b + 1, so region 0 shows
        // ColorChanges/5/1.png.
        EXPECT_EQ(game.image(DrawingPlay::region(b)), "ColorChanges/5/" + std::to_string(b + 1) + ".png");
        // Only the first brush may be enabled, although all six were used up in the request
        // before.
        EXPECT_EQ(game.scene->isBrushEnabled(b), b == 0);
    }
    EXPECT_FALSE(game.scene->isDecorationEnabled(0));
    EXPECT_FALSE(game.scene->isDoneEnabled());
    EXPECT_FALSE(game.shown(DrawingPlay::decoration(0)));
    EXPECT_FALSE(game.shown(DrawingPlay::decoration(1)));
    EXPECT_FALSE(game.shown(DrawingPlay::kGrid));
    EXPECT_FALSE(game.shown(DrawingPlay::tick(4)));
    // The brushes came back with the panel and start from there again.
    game.fillRegion(0);
    // rub() touches the brush where its node stands now, so a full region shows that the brush can
    // be picked up again and still reaches the picture.
    EXPECT_EQ(game.opacity(DrawingPlay::region(0)), 255);
    EXPECT_TRUE(game.scene->isBrushEnabled(1));
}

TEST(DrawingRequests, ChoosingADesignGivesTheDrawingItsPicturesAndHidesTheDecorations) {
    DrawingPlay game;
    game.playIntro();
    game.answerPopup(0);
    // Tapped directly because chooseDesign() would also wait until the brushes are ready, and by
    // then the tick is hidden again.
    game.host().tap(game.centre(DrawingPlay::design(3)));
    EXPECT_EQ(game.effects("sounds/DrawingselectSound/3.mp3"), 1);
    EXPECT_TRUE(game.shown(DrawingPlay::tick(3)));
    // The sound is numbered from 0 like the design, the picture folders and the white picture from
    // 1: design 3 plays 3.mp3 but shows Whitepic/4.png.
    EXPECT_EQ(game.image(DrawingPlay::kWhitePicture), "ColorChanges/Whitepic/4.png");
    EXPECT_EQ(game.image(DrawingPlay::decoration(0)), "ColorChanges/4/Texture/4.png");
    EXPECT_EQ(game.image(DrawingPlay::decoration(1)), "ColorChanges/4/title/4.png");
    for (int d = 0; d < GamePlaySceneDrawing::kDesignCount; ++d) EXPECT_FALSE(game.scene->isDesignEnabled(d));

    game.driver_.advance(1.0 + kSlack);
    // Counted by folder, so the test accepts any one of the numbered sounds but not two of them.
    EXPECT_EQ(game.effectsStartingWith("sounds/DrawingGridSound/"), 1);
    // With the second already played this adds up to kDesignToBrushes plus the slack, 4.5 s after
    // the tap, when the first brush calls.
    game.driver_.advance(kDesignToBrushes - 1.0);
    EXPECT_FALSE(game.shown(DrawingPlay::tick(3)));
    EXPECT_TRUE(game.pulsing(0));
    EXPECT_TRUE(game.shown("Handpointer"));
}

// The layer is squashed under a banner and the window is wider than the design: every control is
// tested in its parent's space, so the child's taps still land.
TEST(DrawingRequests, AWholeRequestPlaysOnAWidePhoneUnderABanner) {
    game_test::DriverOptions options = game_test::activityOptions();
    options.windowPixels = {1280.0f, 720.0f};
    // The banner height of 100 is in the settings before the scene is created, so the layout is
    // squashed from the start and not in the middle of play.
    DrawingPlay game(options, 100);
    // Guards the test itself: without a real squash the rest would only repeat the ordinary
    // layout.
    ASSERT_LT(game.scene->getScaleY(), 0.9f);
    game.playIntro();
    game.answerPopup(0);
    EXPECT_TRUE(game.scene->isDesignEnabled(0));
    game.chooseDesign(5);
    // Checks which design was chosen and not just that one was, since a touch mapped wrongly could
    // land on a neighbour.
    EXPECT_EQ(game.scene->getChosenDesign(), 5);
    game.colourIn();
    EXPECT_EQ(game.opacity(DrawingPlay::region(5)), 255);
    game.host().tap(game.centre(DrawingPlay::decorationButton(1)));
    game.host().tap(game.centre(DrawingPlay::choice(1)));
    // Design 5 and choice 1 give folder 6 and picture 2, so both taps reached the intended
    // controls.
    EXPECT_EQ(game.image(DrawingPlay::decoration(1)), "ColorChanges/6/title/2.png");
    game.pressDone();
    EXPECT_TRUE(game.scene->isPopupEnabled(1));
}

}  // namespace
}  // namespace drawing_test

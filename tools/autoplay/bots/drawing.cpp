/*
 * Serves four picture requests one after the other, each passing through popup, design, colouring,
 * optional decoration and Done before the next begins. The request index p is handed down through
 * the steps and selects one entry from each of the parallel choice tables. Progress is read from
 * node visibility, opacity, image names and, for the Done button, position. A step that fails ends
 * the whole routine.
 */
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Node.h"
#include "tools/autoplay/Autoplay.h"
#include "tools/autoplay/BotKit.h"

namespace {

// Sizes the choice tables below. If it grows, give each table a new entry: a missing one becomes
// 0, which is a real choice and not "none".
constexpr int kRequestCount = 4;
constexpr int kBrushCount = 6;
constexpr float kScreenWidth = 960.0f;
// A different design for each pupil; the third picture gets no decoration (Done straight away).
constexpr int kDesigns[kRequestCount] = {0, 2, 5, 3};
// A negative entry skips the decoration; other values are cell numbers counted from 0.
constexpr int kPatterns[kRequestCount] = {0, 2, -1, 5};
constexpr int kTitles[kRequestCount] = {1, 3, -1, 0};
// Strokes of a small hand: a region needs 241 moves, so several strokes, each ending in a release.
constexpr int kMovesPerStroke = 90;

const std::string kMaking = "DrawingMakingBg/";

std::string number(int n) { return std::to_string(n); }

class DrawingBot : BotKit {
  public:
    DrawingBot(easel::HeadlessHost& host, std::string& notes) : BotKit(host, notes, "drawing") {}

    bool play() {
        for (int p = 0; p < kRequestCount; ++p) {
            if (!(answerThePupil(p) && chooseTheDesign(p) && colourIn(p) && decorate(p) && pressDone(p)))
                return false;
        }
        return waitFor("the home button calling", [] { return homeButtonCalls(); });
    }

  private:
    // Waiting for the popup first makes the later hidden check mean that it was dismissed, not
    // that it has yet to appear.
    bool answerThePupil(int p) {
        const std::string popup = "PopUpBg/PopUp" + number(p + 1);
        return waitFor("popup " + number(p + 1), [&] { return shown(popup); }) &&
               keepTrying(
                   "popup " + number(p + 1) + " tapped", [&] { return hidden(popup); }, [&] { tap(popup); });
    }

    bool chooseTheDesign(int p) {
        const std::string d = number(kDesigns[p]);
        return keepTrying(
                   "design " + d + " chosen", [&] { return shown("DrawingSelectionBg/frame/tick" + d); },
                   [&] { tap("DrawingSelectionBg/frame/sele" + d); }) &&
               done("request " + number(p + 1) + ": design " + d);
    }

    bool colourIn(int p) {
        for (int b = 0; b < kBrushCount; ++b) {
            const std::string region = kMaking + "frame/colouritem" + number(b);
            // The region must reach full opacity. One rub makes at most 90 moves, so 241 moves
            // take three strokes (90, 90 and 61), and the repeats supply them. The rubbing area is
            // the same for all brushes; the brush number is what changes with the region.
            if (!keepTrying(
                    "region " + number(b) + " coloured", [&] { return opacity(region) == 255; },
                    [&] { rub(kMaking + "Brush" + number(b), kMaking + "dummy", kMovesPerStroke); }))
                return false;
        }
        return done("request " + number(p + 1) + ": coloured in");
    }

    bool decorate(int p) {
        const int d = kDesigns[p];
        // Title pictures depend on the design, texture pictures do not. Request 1 has design 2 and
        // title 3, so its cell must show ColorChanges/Grid/Title/3/4.png.
        return (kPatterns[p] < 0 || applyChoice(0, kPatterns[p], "ColorChanges/Grid/Texture/")) &&
               (kTitles[p] < 0 ||
                applyChoice(1, kTitles[p], "ColorChanges/Grid/Title/" + number(d + 1) + "/"));
    }

    // The grid shows the kind's pictures (`folder`), then the choice lies over the drawing.
    bool applyChoice(int kind, int choice, const std::string& folder) {
        const std::string node = kMaking + "frame/Decoritem" + number(kind);
        const std::string cell = kMaking + "grid/item" + number(choice);
        const std::string picture = folder + number(choice + 1) + ".png";
        // Both kinds use the same grid, so its being visible is not enough: the chosen cell must
        // already carry this kind's picture before it is tapped.
        return keepTrying(
                   "grid for decoration " + number(kind),
                   [&] { return shown(kMaking + "grid") && image(cell) == picture; },
                   [&] { tap(kMaking + "dressupbtn" + number(kind)); }) &&
               keepTrying(
                   "decoration " + number(kind) + " applied", [&] { return shown(node); },
                   [&] { tap(cell); });
    }

    bool pressDone(int p) {
        // The button leaves the screen after each request. Without this wait, a button still away
        // from the last one would count as pressed at once.
        return waitFor("Done on stage", [&] { return !doneHasGone(); }) &&
               keepTrying(
                   "Done pressed", [&] { return doneHasGone(); }, [&] { tap(kMaking + "DoneButton"); }) &&
               done("request " + number(p + 1) + ": picture given");
    }

    bool doneHasGone() const {
        const easel::Node* button = find(kMaking + "DoneButton");
        // A missing button counts as not gone, so its absence cannot pass for a press. The centre
        // must lie beyond 960; exactly 960 is still on stage.
        return button != nullptr && easel::HeadlessHost::worldCentre(button).x > kScreenWidth;
    }
};

// Known to autoplay under its activity's name from the start of the program.
[[maybe_unused]] const bool kRegistered = registerActivityBot(
    "drawing", [](easel::HeadlessHost& host, std::string& notes) { return DrawingBot(host, notes).play(); });

}  // namespace

// The puzzle activity's bot: taps each question card as it pops up, fits the twelve jigsaw pieces, finds
// the five differences of both pictures and carries the five toys onto their shadows, then returns when
// the home button calls.

#include <string>

#include "tools/autoplay/Autoplay.h"
#include "tools/autoplay/BotKit.h"

namespace {

constexpr int kPieceCount = 12;
constexpr int kSpotCount = 5;
constexpr int kToyCount = 5;
constexpr const char* kPictures[] = {"itemfindingBg", "itemfindingBg1"};

class PuzzleBot : BotKit {
  public:
    PuzzleBot(easel::HeadlessHost& host, std::string& notes) : BotKit(host, notes, "puzzle") {}

    bool play() {
        return openCard(1, "puzzleslovingBg") && fitThePieces() && openCard(2, kPictures[0]) &&
               findTheDifferences(0) && openCard(3, kPictures[1]) && findTheDifferences(1) &&
               openCard(4, "toymatchingBg") && matchTheToys() &&
               waitFor("the home button calling", [] { return homeButtonCalls(); });
    }

  private:
    // The card answers once its pupil's hand is up; its puzzle then starts to fade in.
    bool openCard(int card, const std::string& puzzle) {
        const std::string name = "PopUp" + std::to_string(card);
        return keepTrying(
                   name + " opened", [&] { return opacity(puzzle) > 0; }, [&] { tap(name); }) &&
               done(name + " tapped");
    }

    bool fitThePieces() {
        for (int i = 0; i < kPieceCount; ++i) {
            const std::string n = std::to_string(i);
            if (!keepTrying(
                    "piece " + n + " in its slot", [&] { return hidden("puzzleslovingBg/item" + n); },
                    [&] { drag("puzzleslovingBg/item" + n, "puzzleslovingBg/dummy" + n); }))
                return false;
        }
        return done("both jigsaw grids fitted");
    }

    bool findTheDifferences(int picture) {
        const std::string root = std::string(kPictures[picture]) + "/";
        for (int k = 0; k < kSpotCount; ++k) {
            const std::string n = std::to_string(k);
            if (!keepTrying(
                    "difference " + n + " of picture " + std::to_string(picture + 1),
                    [&] { return shown(root + "differcircle" + n); }, [&] { tap(root + "click" + n); }))
                return false;
        }
        return done("five differences in picture " + std::to_string(picture + 1));
    }

    bool matchTheToys() {
        for (int t = 1; t <= kToyCount; ++t) {
            const std::string n = std::to_string(t);
            if (!keepTrying(
                    "toy " + n + " on its shadow", [&] { return opacity("toymatchingBg/line" + n) > 0; },
                    // One quick move: a toy stays where it is matched, so it lands right on its shadow.
                    [&] { drag("toymatchingBg/toy" + n, "toymatchingBg/Shadow" + n, 1); }))
                return false;
        }
        return done("every toy on its shadow");
    }
};

// Known to autoplay under its activity's name from the start of the program.
[[maybe_unused]] const bool kRegistered = registerActivityBot(
    "puzzle", [](easel::HeadlessHost& host, std::string& notes) { return PuzzleBot(host, notes).play(); });

}  // namespace

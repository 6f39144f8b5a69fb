// The instrument-repairing bot: mends the four instruments in button order (guitar, drum, saxophone,
// piano), each on its panel as a child would, then the music book, and returns when home calls.

#include <string>

#include "tools/autoplay/Autoplay.h"
#include "tools/autoplay/BotKit.h"

namespace {

// Pieces per panel for fitPieces(), numbered item0 to item3. The guitar and piano routines name
// their pieces themselves.
constexpr int kPieceCount = 4;
// Indexed by button number, in step with kMendedOnPupil: button 2 opens SaxRepairBg and its result
// appears at Ch1's saxBone. Reordering one table means reordering the other.
constexpr const char* kButtonPanel[] = {"GuitarBg", "DrumRepairBg", "SaxRepairBg", "PainoRepair"};
constexpr const char* kMendedOnPupil[] = {"Ch4/MainBone/BodyBone/GuitarBone1",
                                          "Ch2/MainBone/BodyBone/DrumBone", "Ch1/MainBone/BodyBone/saxBone",
                                          "Ch3/PainoBone"};

// Drives the repairs through one frame, mend(), which opens a panel, runs the repair passed to it
// and waits for the panel to close. The drum and saxophone share fitPieces() with the book; the
// guitar and piano have their own routines. No progress is stored here, as each check reads the
// scene.
class InstrumentsBot : BotKit {
  public:
    InstrumentsBot(easel::HeadlessHost& host, std::string& notes) : BotKit(host, notes, "instruments") {}

    bool play() {
        // The repairs are passed as lambdas so that mend() can start them after the panel has
        // opened, not while the arguments are being evaluated.
        return mend(0, [this] { return guitar(); }) &&
               mend(1, [this] { return fitPieces("DrumRepairBg", "placeditem"); }) &&
               mend(2, [this] { return fitPieces("SaxRepairBg", "placeditem"); }) &&
               mend(3, [this] { return piano(); }) && book() &&
               waitFor("the home button calling", [] { return homeButtonCalls(); });
    }

  private:
    std::string at(const std::string& panel, const std::string& name) { return panel + "/" + name; }
    std::string piece(const std::string& panel, int k) { return at(panel, "item" + std::to_string(k)); }

    template <typename Repair>
    bool mend(int button, Repair repair) {
        const std::string name = "btn" + std::to_string(button);
        // Any opacity above 0 counts as open, so the repair may begin while the panel is still
        // fading in.
        return keepTrying(
                   "instrument " + name + " chosen", [&] { return opacity(kButtonPanel[button]) > 0; },
                   [&] { tap(name); }) &&
               repair() &&
               waitFor(std::string(kButtonPanel[button]) + " mended and played",
                       [&] { return shown(kMendedOnPupil[button]) && opacity(kButtonPanel[button]) == 0; }) &&
               done(std::string(kButtonPanel[button]) + " mended");
    }

    // Drum, saxophone and book: each piece dragged until it is gone from the tray.
    bool fitPieces(const std::string& panel, const std::string& place) {
        // The place prefix sets the target: piece 2 goes to placeditem2 on the drum and saxophone
        // panels, and to shadow2 in the book.
        for (int k = 0; k < kPieceCount; ++k) {
            const std::string n = std::to_string(k);
            if (!keepTrying(
                    panel + " piece " + n + " fitted", [&] { return hidden(piece(panel, k)); },
                    [&] { drag(piece(panel, k), at(panel, place + n)); }))
                return false;
        }
        return true;
    }

    bool guitar() {
        const std::string panel = "GuitarBg";
        // Pieces 0, 1 and 3 all go to the same target, dummy, unlike fitPieces(), where each has
        // its own.
        auto fit = [&](int k) {
            return keepTrying(
                "guitar piece " + std::to_string(k) + " fitted", [&] { return hidden(piece(panel, k)); },
                [&] { drag(piece(panel, k), at(panel, "dummy")); });
        };
        // Piece 2 is the patch: it is tapped, not dragged, and judged by patchOn appearing. It has
        // its turn between pieces 1 and 3.
        return fit(0) && fit(1) &&
               keepTrying(
                   "guitar patch stuck on", [&] { return shown(at(panel, "patchOn")); },
                   [&] { tap(piece(panel, 2)); }) &&
               fit(3);
    }

    // Here the item numbers cover tools as well as parts: item0 sprays, item1 rubs, and item2 and
    // item3 are fitted. That is why fitPieces() cannot be used for this panel.
    bool piano() {
        const std::string panel = "PainoRepair";
        for (int b = 0; b < 2; ++b) {
            const std::string item = at(panel, "dustbinitem" + std::to_string(b));
            if (!keepTrying(
                    "rubbish " + std::to_string(b) + " binned", [&] { return hidden(item); },
                    [&] { drag(item, at(panel, "dustbin")); }))
                return false;
        }
        if (!keepTrying(
                "piano sprayed", [&] { return opacity(at(panel, "mist")) > 0; },
                [&] { tap(piece(panel, 0)); }))
            return false;
        // Patches are numbered from 1, unlike the rubbish above, and item1 rubs both. Each must
        // fade to exactly 0.
        for (int b = 1; b <= 2; ++b) {
            const std::string patch = at(panel, "dust" + std::to_string(b));
            if (!keepTrying(
                    "dust patch " + std::to_string(b) + " rubbed away", [&] { return opacity(patch) == 0; },
                    [&] { rub(piece(panel, 1), patch); }))
                return false;
        }
        for (int k = 2; k <= 3; ++k) {
            // Targets count from 0 while these pieces start at 2, so item2 goes to Applyitem0 and
            // item3 to Applyitem1.
            if (!keepTrying(
                    "piano piece " + std::to_string(k) + " fitted", [&] { return hidden(piece(panel, k)); },
                    [&] { drag(piece(panel, k), at(panel, "Applyitem" + std::to_string(k - 2))); }))
                return false;
        }
        return true;
    }

    // The book has no entry in the panel tables, so it bypasses mend() and does not wait for its
    // panel to close. play() goes straight on to waiting for the home button.
    bool book() {
        return keepTrying(
                   "music book opened", [&] { return opacity("musiceBg11") > 0; }, [&] { tap("btn4"); }) &&
               fitPieces("musiceBg11", "shadow") && done("music book mended");
    }
};

// Known to autoplay under its activity's name from the start of the program.
[[maybe_unused]] const bool kRegistered = registerActivityBot(
    "instruments",
    [](easel::HeadlessHost& host, std::string& notes) { return InstrumentsBot(host, notes).play(); });

}  // namespace

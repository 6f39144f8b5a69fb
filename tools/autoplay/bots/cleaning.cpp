/*
 * Plays the cleaning activity by repeating a touch until the scene graph shows its effect. play()
 * chains the stages with &&, so the first one to return false ends the run. The loops share one
 * pattern: build node paths from an index, give keepTrying a check that reads the scene and an
 * action that touches it, and stop if that fails. The bot keeps no progress of its own, so the
 * state of the nodes decides when a step is over.
 */
#include "tools/autoplay/Autoplay.h"
#include "tools/autoplay/BotKit.h"

namespace {

// These counts bound the loops that build numbered node paths: three pieces of rubbish means
// cleanitem0 to cleanitem2.
constexpr int kTrashCount = 3;
constexpr int kBrushCount = 2;
constexpr int kItemCount = 10;
constexpr int kCategoryCount = 3;
constexpr int kBagCount = 2;
// The first piece of furniture each category repaints.
constexpr const char* kFirstFurniture[kCategoryCount] = {"Dressupitem0", "table2", "chair1"};

// Both arguments count from 0 but the folders and files count from 1, so smallPicture(1, 2) gives
// DressUpOfClassRoom/Appleditem2/Small/3.png. decorate() compares the whole string with a cell's
// image name.
std::string smallPicture(int category, int choice) {
    return "DressUpOfClassRoom/Appleditem" + std::to_string(category + 1) + "/Small/" +
           std::to_string(choice + 1) + ".png";
}

std::string largePicture(int category, int choice) {
    return "DressUpOfClassRoom/Appleditem" + std::to_string(category + 1) + "/" + std::to_string(choice + 1) +
           ".png";
}

class CleaningBot : BotKit {
  public:
    CleaningBot(easel::HeadlessHost& host, std::string& notes) : BotKit(host, notes, "cleaning") {}

    bool play() {
        return emptyTheRubbish() && scrubThePatches() && tidyUp() && decorate() && hangTheBags() &&
               waitForTheEnd();
    }

  private:
    bool emptyTheRubbish() {
        for (int i = 0; i < kTrashCount; ++i) {
            const std::string item = "cleaningDustBg/cleanitem" + std::to_string(i);
            // The lambdas refer to the loop's local strings, so they must not be kept beyond this
            // call.
            if (!keepTrying(
                    "rubbish " + std::to_string(i) + " into the bin", [&] { return hidden(item); },
                    [&] { drag(item, "cleaningDustBg/dustbin"); }))
                return false;
        }
        return done("rubbish in the bin");
    }

    bool scrubThePatches() {
        for (int b = 0; b < kBrushCount; ++b) {
            // Brushes are numbered from 1 and patches from 0: the first pass rubs bruhs1 over
            // cleandust0.
            const std::string brush = "cleaningDustBg/bruhs" + std::to_string(b + 1);
            const std::string patch = "cleaningDustBg/cleandust" + std::to_string(b);
            // Only an opacity of exactly 0 passes, so a half-faded patch is not enough.
            if (!keepTrying(
                    "patch " + std::to_string(b) + " scrubbed", [&] { return opacity(patch) == 0; },
                    [&] { rub(brush, patch); }))
                return false;
        }
        return done("floor and board scrubbed");
    }

    bool tidyUp() {
        for (int j = 0; j < kItemCount; ++j) {
            const std::string n = std::to_string(j);
            // The check looks at a different node from the one dragged: item4 goes to shadow4, and
            // applyitem4 must then appear.
            if (!keepTrying(
                    "item " + n + " on its outline", [&] { return shown("cleaningRoot/applyitem" + n); },
                    [&] { drag("cleaningRoot/item" + n, "cleaningRoot/shadow" + n); }))
                return false;
        }
        return done("items on the shelf");
    }

    bool decorate() {
        for (int c = 0; c < kCategoryCount; ++c) {
            const std::string button = "DressUpBg/btn" + std::to_string(c);
            // Each category takes a different cell: category 0 uses item1 with picture 2.png, and
            // category 2 uses item3 with picture 4.png.
            const int choice = c + 1;
            const std::string cell = "DressUpBg/btngrid/item" + std::to_string(choice);
            // A visible grid proves nothing about which category it holds, since it may still show
            // the one before. The cell's image ties it to this category.
            if (!keepTrying(
                    "category " + std::to_string(c) + " opened",
                    [&] { return shown("DressUpBg/btngrid") && image(cell) == smallPicture(c, choice); },
                    [&] { tap(button); }) ||
                !keepTrying(
                    "a new picture in category " + std::to_string(c),
                    [&] {
                        // One piece of furniture stands for the whole category: for category 1,
                        // table2 must carry Appleditem2/3.png.
                        return image(std::string("cleaningRoot/") + kFirstFurniture[c]) ==
                               largePicture(c, choice);
                    },
                    [&] { tap(cell); }))
                return false;
        }
        // Done comes after the last category because the grid, which the loop above needs, goes
        // away with it.
        if (!keepTrying(
                "Done pressed", [&] { return hidden("DressUpBg/btngrid"); },
                [&] { tap("DressUpBg/DoneButton"); }))
            return false;
        return done("furniture redecorated");
    }

    bool hangTheBags() {
        for (int k = 0; k < kBagCount; ++k) {
            const std::string n = std::to_string(k + 1);
            if (!keepTrying(
                    "bag " + n + " on its hook", [&] { return hidden("cleaningRoot/bag" + n); },
                    [&] { drag("cleaningRoot/bag" + n, "cleaningRoot/BagApply" + n); }))
                return false;
        }
        return done("bags hung up");
    }

    bool waitForTheEnd() {
        return waitFor("the home button calling", [] { return homeButtonCalls(); });
    }
};

// Known to autoplay under its activity's name from the start of the program.
[[maybe_unused]] const bool kRegistered = registerActivityBot(
    "cleaning",
    [](easel::HeadlessHost& host, std::string& notes) { return CleaningBot(host, notes).play(); });

}  // namespace

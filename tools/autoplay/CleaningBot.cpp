/*
 * Plays the cleaning activity through its six stages, from rubbish to the pulsing home button, by
 * finding nodes by path and dragging, rubbing or tapping them. Each stage pairs a condition read
 * from the scene with a move, and keepTrying repeats the move until the condition holds or
 * simulated time runs out. The stages run in a fixed order and the first failure ends the play.
 * Progress and the goal that got stuck are appended to the caller's notes.
 */
#include "tools/autoplay/CleaningBot.h"

#include <functional>

#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "services/frame/MiniGameFrame.h"

namespace {

// How long a child waits before trying again, and how long it keeps trying one thing.
constexpr double kRetrySeconds = 0.25;
// The limit applies to each goal separately, not to the activity. If an attempt takes no simulated
// time, 30 seconds at 0.25 a try allow about 120 tries.
constexpr double kGiveUpSeconds = 30.0;
constexpr int kDragSteps = 8;
constexpr int kRubsPerTry = 40;
constexpr float kWiggle = 6.0f;

// These counts have to agree with the numbered nodes in the scene. A count too high makes the bot
// wait for a node that does not exist until it gives up; one too low leaves work undone.
constexpr int kTrashCount = 3;
constexpr int kBrushCount = 2;
constexpr int kItemCount = 10;
constexpr int kCategoryCount = 3;
constexpr int kBagCount = 2;
// The first piece of furniture each category repaints.
constexpr const char* kFirstFurniture[kCategoryCount] = {"Dressupitem0", "table2", "chair1"};

// Both numbers count from 0 here and from 1 in the file names: category 0, choice 1 gives
// DressUpOfClassRoom/Appleditem1/Small/2.png.
std::string smallPicture(int category, int choice) {
    return "DressUpOfClassRoom/Appleditem" + std::to_string(category + 1) + "/Small/" +
           std::to_string(choice + 1) + ".png";
}

// The same choice as it appears on the furniture: the path differs from the small one only by the
// missing Small folder, so the two can be matched by category and choice.
std::string largePicture(int category, int choice) {
    return "DressUpOfClassRoom/Appleditem" + std::to_string(category + 1) + "/" + std::to_string(choice + 1) +
           ".png";
}

class CleaningBot {
  public:
    CleaningBot(easel::HeadlessHost& host, std::string& notes) : host_(host), notes_(notes) {}

    // The && chain stops at the first stage that fails, so no later stage is tried on a scene that
    // is not ready for it.
    bool play() {
        return emptyTheRubbish() && scrubThePatches() && tidyUp() && decorate() && hangTheBags() &&
               waitForTheEnd();
    }

  private:
    bool emptyTheRubbish() {
        for (int i = 0; i < kTrashCount; ++i) {
            const std::string item = "cleaningDustBg/cleanitem" + std::to_string(i);
            // Success is judged by the item being hidden, not by the drag having been made, so a
            // drag the game ignored is simply repeated.
            if (!keepTrying(
                    "rubbish " + std::to_string(i) + " into the bin", [&] { return hidden(item); },
                    [&] { drag(item, "cleaningDustBg/dustbin"); }))
                return false;
        }
        return done("rubbish in the bin");
    }

    bool scrubThePatches() {
        for (int b = 0; b < kBrushCount; ++b) {
            // Brushes are numbered from 1 and patches from 0, so b = 0 rubs bruhs1 over
            // cleandust0. The spelling is part of the path used to find the node.
            const std::string brush = "cleaningDustBg/bruhs" + std::to_string(b + 1);
            const std::string patch = "cleaningDustBg/cleandust" + std::to_string(b);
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
            // Watches applyitem, a different node from the one dragged: its appearing is what
            // shows that the item was accepted.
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
            // Each category takes a different cell: c = 0 taps item1 and expects picture 2.png, c
            // = 2 taps item3 and expects 4.png. Cell 0 is never used.
            const int choice = c + 1;
            const std::string cell = "DressUpBg/btngrid/item" + std::to_string(choice);
            if (!keepTrying(
                    "category " + std::to_string(c) + " opened",
                    [&] { return shown("DressUpBg/btngrid") && image(cell) == smallPicture(c, choice); },
                    [&] { tap(button); }) ||
                !keepTrying(
                    "a new picture in category " + std::to_string(c),
                    [&] {
                        // Checks the furniture itself, so the stage passes only when the choice
                        // has reached the room. One piece per category stands for the rest.
                        return image(std::string("cleaningRoot/") + kFirstFurniture[c]) ==
                               largePicture(c, choice);
                    },
                    [&] { tap(cell); }))
                return false;
        }
        // Pressing Done is confirmed by the grid closing, which comes before the bags are tried.
        if (!keepTrying(
                "Done pressed", [&] { return hidden("DressUpBg/btngrid"); },
                [&] { tap("DressUpBg/DoneButton"); }))
            return false;
        return done("furniture redecorated");
    }

    bool hangTheBags() {
        for (int k = 0; k < kBagCount; ++k) {
            // Bags and hooks count from 1, unlike the shelf items, which count from 0.
            const std::string n = std::to_string(k + 1);
            if (!keepTrying(
                    "bag " + n + " on its hook", [&] { return hidden("cleaningRoot/bag" + n); },
                    [&] { drag("cleaningRoot/bag" + n, "cleaningRoot/BagApply" + n); }))
                return false;
        }
        return done("bags hung up");
    }

    // The attempt is empty because nothing is left to do; keepTrying only lets time pass until the
    // button starts to move.
    bool waitForTheEnd() {
        return keepTrying(
            "the home button calling", [&] { return homeButtonPulses(); }, [] {});
    }

    // Tries, looks, waits a moment, tries again, until the thing is done or the child gives up.
    bool keepTrying(const std::string& goal, const std::function<bool()>& achieved,
                    const std::function<void()>& attempt) {
        const double giveUp = host_.time() + kGiveUpSeconds;
        while (host_.time() < giveUp) {
            // Looking before acting avoids repeating a move whose effect came during the wait, and
            // looking again afterwards saves a wait when it worked at once.
            if (achieved()) return true;
            attempt();
            if (achieved()) return true;
            // Also guarantees an end: a drag with a missing node takes no time, so without this
            // the clock would stand still and the loop would never finish.
            host_.advance(kRetrySeconds);
        }
        notes_ += "cleaning: stuck waiting for " + goal + "\n";
        return false;
    }

    // Returns true so that a stage can finish with it and the chain in play goes on.
    bool done(const std::string& stage) {
        notes_ += "cleaning: " + stage + " (t=" + std::to_string(host_.time()) + " s)\n";
        return true;
    }

    easel::Node* find(const std::string& path) const { return host_.findNode(path); }
    // A missing node counts as neither hidden nor shown, so a wrong path cannot be taken for
    // success.
    bool hidden(const std::string& path) const {
        const easel::Node* node = find(path);
        return node != nullptr && !node->isVisible();
    }
    bool shown(const std::string& path) const {
        const easel::Node* node = find(path);
        return node != nullptr && node->isVisible();
    }
    int opacity(const std::string& path) const {
        const easel::Node* node = find(path);
        return node != nullptr ? node->getOpacity() : -1;
    }
    std::string image(const std::string& path) const {
        // The cast gives null both for a missing node and for one that is not a sprite, and either
        // yields an empty name.
        const auto* sprite = dynamic_cast<const easel::Sprite*>(find(path));
        return sprite != nullptr ? sprite->imageName() : "";
    }

    void tap(const std::string& path) {
        if (const easel::Node* node = find(path)) host_.tap(easel::HeadlessHost::worldCentre(node));
        // The frame is stepped even when there was no node to tap.
        host_.step();
    }
    void drag(const std::string& from, const std::string& to) {
        const easel::Node* source = find(from);
        const easel::Node* target = find(to);
        if (source == nullptr || target == nullptr) return;
        // Both centres are worked out before the drag begins, so a target that moves meanwhile is
        // not followed.
        host_.drag(easel::HeadlessHost::worldCentre(source), easel::HeadlessHost::worldCentre(target),
                   kDragSteps);
    }
    // One move a frame, back and forth over the patch, as a small hand scrubs.
    void rub(const std::string& brush, const std::string& patch) {
        const easel::Node* tool = find(brush);
        const easel::Node* dirt = find(patch);
        if (tool == nullptr || dirt == nullptr) return;
        const easel::Vec2 centre = easel::HeadlessHost::worldCentre(dirt);
        host_.touchDown(easel::HeadlessHost::worldCentre(tool));
        // Even moves go 6 to the right of the patch's centre and odd ones 6 to the left, so
        // successive positions are 12 apart. Stepping before each move gives the touch-down, and
        // then every position but the last, a frame of its own.
        for (int move = 0; move < kRubsPerTry; ++move) {
            host_.step();
            host_.touchMove(centre + easel::Vec2(move % 2 == 0 ? kWiggle : -kWiggle, 0.0f));
        }
        host_.touchUp(centre);
    }

    // Any running action on the button counts as its call. The first child that is a MiniGameFrame
    // with a home button decides the answer; with no scene or no such child it is false.
    bool homeButtonPulses() const {
        const easel::Scene* scene = easel::Director::instance().getRunningScene();
        if (scene == nullptr) return false;
        for (const easel::Node* child : scene->getChildren()) {
            const auto* frame = dynamic_cast<const MiniGameFrame*>(child);
            if (frame != nullptr && frame->getHomeButton() != nullptr)
                return frame->getHomeButton()->getNumberOfRunningActions() > 0;
        }
        return false;
    }

    easel::HeadlessHost& host_;
    std::string& notes_;
};

}  // namespace

// The bot lives only for this call; the notes it appended stay with the caller, whether it
// succeeded or not.
bool playCleaning(easel::HeadlessHost& host, std::string& notes) { return CleaningBot(host, notes).play(); }

/*
 * Plays the eating activity in a fixed order: juice, the first serving, pizza, the second serving,
 * then the wait for the home button. The pizza has to come before the second serving, whose first
 * row is a slice. Both servings run through one loop fed by tables of node paths, while the
 * cooking steps are written out because each has its own sign of success. Hint nodes serve as
 * signals: one appearing means the next touch is due, and its vanishing means the touch worked.
 */
#include "engine/scene/Node.h"
#include "tools/autoplay/Autoplay.h"
#include "tools/autoplay/BotKit.h"

namespace {

// The three fruits the bot chooses, and a spot to tap that is on nothing at all.
constexpr const char* kChosenFruits[] = {"frame/strawberry", "frame/orange", "frame/banana"};
// Used for running the juicer and for pouring, where the tap is aimed at no node.
const easel::Vec2 kEmptySpot(480.0f, 600.0f);

// One row per thing to serve, holding node paths. The rows are served in table order.
struct Serving {
    const char* pick;  // where the finger goes down
    // The node whose visibility is watched: shown means ready to serve, hidden means served. It
    // differs from pick for the sweet, where the finger lands on sweetTouch but sweet is what
    // disappears.
    const char* moved;
    // Where the drag ends; several rows may share one tray.
    const char* tray;
};
constexpr Serving kBoyItems[] = {
    {"juiceMaking/glass", "juiceMaking/glass", "charTray1"},
    {"eatingRoot/spoon", "eatingRoot/spoon", "charTray1"},
    {"eatingRoot/bottle3", "eatingRoot/bottle3", "charTray2"},
    {"eatingRoot/sweetTouch", "eatingRoot/sweet", "charTray2"},
};
constexpr Serving kGirlItems[] = {
    {"plateForPizza/pizza1", "plateForPizza/pizza1", "pizzaRect"},
    {"eatingRoot/lemon", "eatingRoot/lemon", "charTray3"},
    {"eatingRoot/apple", "eatingRoot/apple", "charTray4"},
    {"eatingRoot/banana", "eatingRoot/banana", "charTray4"},
};

class EatingBot : BotKit {
  public:
    EatingBot(easel::HeadlessHost& host, std::string& notes) : BotKit(host, notes, "eating") {}

    bool play() {
        return makeJuice() && serve(kBoyItems) && makePizza() && serve(kGirlItems) && waitForTheEnd();
    }

  private:
    bool makeJuice() {
        if (!waitFor("the juicer's hint", [&] { return shown("handPMachineOn"); }) ||
            !keepTrying(
                "juicer opened", [&] { return hidden("handPMachineOn"); }, [&] { tap("eatingRoot/rect"); }))
            return false;
        // The run hint is awaited only after all three fruits have gone in.
        for (const char* fruit : kChosenFruits) {
            if (!keepTrying(
                    std::string(fruit) + " in the juicer", [&] { return hidden(fruit); },
                    [&] { drag(fruit, "juiceMaking/rect"); }))
                return false;
        }
        // Running and pouring use the same tap on the same spot, so only the hints tell them
        // apart. Each is seen to appear before its disappearance is taken as success; otherwise a
        // hint not yet up would pass for a finished step.
        return waitFor("the run hint", [&] { return shown("handPForRun"); }) &&
               keepTrying(
                   "juicer run", [&] { return hidden("handPForRun"); }, [&] { tapAt(kEmptySpot); }) &&
               waitFor("the pour hint", [&] { return shown("handPRunMachine"); }) &&
               keepTrying(
                   "juice poured", [&] { return hidden("handPRunMachine"); }, [&] { tapAt(kEmptySpot); }) &&
               done("juice made");
    }

    // Taking the array by reference keeps its length in the type, so tables of different sizes
    // need no separate count.
    template <std::size_t N>
    bool serve(const Serving (&items)[N]) {
        for (const Serving& item : items) {
            // The slices and the girls' fruit come to the table only when their turn comes.
            if (!waitFor(std::string(item.moved) + " on the table", [&] { return shown(item.moved); }) ||
                !keepTrying(
                    std::string(item.moved) + " served", [&] { return hidden(item.moved); },
                    [&] { drag(item.pick, item.tray); }))
                return false;
        }
        return done("served");
    }

    bool makePizza() {
        for (const char* tool : {"pizza/btn0", "pizza/btn1", "pizza/btn2"}) {
            if (!keepTrying(
                    std::string(tool) + " on the dough", [&] { return hidden(tool); },
                    [&] { drag(tool, "pizza/rect"); }))
                return false;
        }
        // Each tap has its own proof, and && keeps the order. The cut needs two signs together:
        // btn4 gone and cutterUse visible.
        return keepTrying(
                   "tomatoes on", [&] { return shown("pizza/tomatoes"); }, [&] { tap("pizza/tomato"); }) &&
               keepTrying(
                   "oven down", [&] { return ovenDown(); }, [&] { tap("pizza/btn3"); }) &&
               keepTrying(
                   "baking", [&] { return opacity("pizza/handPPizza") == 0; },
                   [&] { tap("pizza/fullPizza"); }) &&
               keepTrying(
                   "cut", [&] { return hidden("pizza/btn4") && shown("pizza/cutterUse"); },
                   [&] { tap("pizza/btn4"); }) &&
               done("pizza made");
    }

    bool ovenDown() const {
        const easel::Node* oven = find("pizza/oven");
        // The height is relative to the oven's parent, and 800 itself does not count as down. A
        // missing oven gives false, so the step cannot pass without it.
        return oven != nullptr && oven->getPosition().y < 800.0f;
    }

    bool waitForTheEnd() {
        return waitFor("the home button calling", [] { return homeButtonCalls(); });
    }
};

// Known to autoplay under its activity's name from the start of the program.
[[maybe_unused]] const bool kRegistered = registerActivityBot(
    "eating", [](easel::HeadlessHost& host, std::string& notes) { return EatingBot(host, notes).play(); });

}  // namespace

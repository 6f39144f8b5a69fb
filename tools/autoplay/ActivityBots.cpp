#include "tools/autoplay/ActivityBots.h"

namespace {

// An activity's bot plugs in by naming its routine in its row (and its file in CMakeLists.txt).
// One row a line, in hub order.
// clang-format off
constexpr ActivityBotRow kBots[] = {
    {"cleaning", &playCleaning},
    {"drawing", &playDrawing},
    {"instruments", &playInstruments},
    {"puzzle", &playPuzzle},
    {"eating", &playEating},
    {"dressup", &playDressUp},
};
// clang-format on

}  // namespace

std::span<const ActivityBotRow> activityBots() { return kBots; }

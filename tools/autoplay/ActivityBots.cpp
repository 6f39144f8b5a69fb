#include "tools/autoplay/ActivityBots.h"

namespace {

// An activity's bot plugs in by naming its routine in its row (and its file in CMakeLists.txt).
constexpr ActivityBotRow kBots[] = {
    {"cleaning", &playCleaning}, {"drawing", nullptr},    {"instruments", &playInstruments},
    {"puzzle", nullptr},         {"eating", &playEating}, {"dressup", &playDressUp},
};

}  // namespace

std::span<const ActivityBotRow> activityBots() { return kBots; }

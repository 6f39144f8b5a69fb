/*
 * Keeps the fixed rows that tie each mini-game's hub button, scene class, ring marker and factory
 * together, and finds rows in them. The three lookups share one linear search and differ only in
 * the field they compare. They return pointers into the static array, so a row stays valid for the
 * whole run and nobody frees it. A miss gives nullptr, which the caller must check before reading
 * the row.
 */
#include "activities/ActivityTable.h"

#include "activities/cleaning/GamePlaySceneCleaning.h"
#include "activities/drawing/GamePlaySceneDrawing.h"
#include "activities/dressup/GamePlaySceneDressUp.h"
#include "activities/eating/GamePlaySceneEating.h"
#include "activities/instruments/GamePlaySceneInstrumentRepairing.h"
#include "activities/puzzle/GamePlayScenePuzzleSloving.h"

namespace {

// The markers are the ones the shipped game has always stored: the main menu's 0 puts the ring on the
// dress-up button.
constexpr ActivityRow kActivities[] = {
    {"cleaning", "btn1", GamePlaySceneCleaning::kClassName, 1, HubEntry::AfterInterstitial,
     &GamePlaySceneCleaning::createScene},
    {"drawing", "btn2", GamePlaySceneDrawing::kClassName, 2, HubEntry::AfterInterstitial,
     &GamePlaySceneDrawing::createScene},
    {"instruments", "btn3", GamePlaySceneInstrumentRepairing::kClassName, 3, HubEntry::AfterInterstitial,
     &GamePlaySceneInstrumentRepairing::createScene},
    {"puzzle", "btn4", GamePlayScenePuzzleSloving::kClassName, 4, HubEntry::AfterInterstitial,
     &GamePlayScenePuzzleSloving::createScene},
    {"eating", "btn5", GamePlaySceneEating::kClassName, 5, HubEntry::AfterInterstitial,
     &GamePlaySceneEating::createScene},
    {"dressup", "btn6", GamePlaySceneDressUp::kClassName, 0, HubEntry::LockedUntilRewardVideo,
     &GamePlaySceneDressUp::createScene},
};

// Returns the first row the predicate accepts, so the searched field must be unique across rows.
// Marker 0, for example, passes five rows and returns the last, "dressup".
template <typename Matches>
const ActivityRow* findRow(Matches matches) {
    for (const ActivityRow& row : kActivities)
        if (matches(row)) return &row;
    return nullptr;
}

}  // namespace

std::span<const ActivityRow> activityTable() { return kActivities; }

const ActivityRow* findActivity(std::string_view name) {
    return findRow([name](const ActivityRow& row) { return name == row.name; });
}

const ActivityRow* findActivityByClass(std::string_view className) {
    return findRow([className](const ActivityRow& row) { return className == row.className; });
}

const ActivityRow* findActivityByMarker(int marker) {
    return findRow([marker](const ActivityRow& row) { return marker == row.marker; });
}

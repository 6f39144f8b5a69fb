#pragma once
// The instrument-repairing game's files and the numbers its stages share.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/timeline/Timeline.h"
#include "services/frame/DragGroup.h"

namespace instruments {

constexpr const char* kRootFile = "InstrumentRepairing.csb";
constexpr const char* kDrumFile = "instrumentDrumRepair.csb";
constexpr const char* kSaxFile = "instrumentSaxRepair.csb";
constexpr const char* kMusicFile = "instrumentMusiceRepair.csb";
constexpr const char* kGuitarFile = "instrumentGuitarRepair.csb";
constexpr const char* kPianoFile = "instrumentPainoRepair.csb";

// Where a released piece goes back to: the trays' fixed places, not where the scene file put it. The
// guitar's and piano's first place sits a little higher than the piece-fitting panels'.
constexpr int kTrayPlaces = 4;
const easel::Vec2 kFitTrayHome[kTrayPlaces] = {
    {217.24f, 440.25f}, {212.31f, 340.76f}, {210.88f, 237.72f}, {212.12f, 139.62f}};
const easel::Vec2 kGuitarPianoTrayHome[kTrayPlaces] = {
    {213.43f, 447.87f}, {212.31f, 340.76f}, {210.88f, 237.72f}, {212.12f, 139.62f}};

// The guitar's and piano's idle hint for the piece that comes next.
inline std::string idleAnimation(int piece) { return "itemAni" + std::to_string(piece); }
// The guitar's or piano's next piece: its idle hint on the panel, and its record open for picking.
inline void offerPiece(easel::Timeline& panel, kit::DragGroup& pieces, int piece) {
    panel.play(idleAnimation(piece), true);
    pieces.arm(piece);
}

// A panel fades in and out over this long.
constexpr float kPanelFade = 1.0f;
// A released piece's idle animation comes back this long after.
constexpr float kIdleDelay = 0.5f;

constexpr const char* kJoinSound1 = "sounds/joinpieces1.mp3";
constexpr const char* kJoinSound2 = "sounds/joinpieces2.mp3";
// One of these at random ("sounds/instrumentRepair/" + r + ".mp3").
constexpr int kRepairSoundCount = 5;

}  // namespace instruments

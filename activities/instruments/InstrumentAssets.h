#pragma once
// The instrument-repairing game's files and the numbers its stages share.

namespace instruments {

constexpr const char* kRootFile = "InstrumentRepairing.csb";
constexpr const char* kDrumFile = "instrumentDrumRepair.csb";
constexpr const char* kSaxFile = "instrumentSaxRepair.csb";
constexpr const char* kMusicFile = "instrumentMusiceRepair.csb";
constexpr const char* kGuitarFile = "instrumentGuitarRepair.csb";
constexpr const char* kPianoFile = "instrumentPainoRepair.csb";

// The pupils (0-based "Ch" + (n + 1)) who play the instruments.
constexpr int kSaxPupil = 0;
constexpr int kDrumPupil = 1;
constexpr int kPianoPupil = 2;
constexpr int kGuitarPupil = 3;

// A panel fades in and out over this long.
constexpr float kPanelFade = 1.0f;
// A released piece's idle animation comes back this long after.
constexpr float kIdleDelay = 0.5f;

constexpr const char* kJoinSound1 = "sounds/joinpieces1.mp3";
constexpr const char* kJoinSound2 = "sounds/joinpieces2.mp3";
// One of these at random ("sounds/instrumentRepair/" + r + ".mp3").
constexpr int kRepairSoundCount = 5;

}  // namespace instruments

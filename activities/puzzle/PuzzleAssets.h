#pragma once
// The files, sounds and timings the puzzle activity's stages share. Numbers that belong to one stage
// live beside that stage's code.

namespace puzzle {

inline constexpr const char* kRootFile = "puzzleSloving.csb";
inline constexpr const char* kBackFile = "PuzzleSlovingBack.csb";
inline constexpr const char* kCardFile = "PuzzlePopUp.csb";
inline constexpr const char* kBoardFile = "puzzleSlovingBg.csb";
inline constexpr const char* kPictureFiles[] = {"puzzlematchfinding.csb", "puzzlematchfinding1.csb"};
inline constexpr const char* kToyFile = "puzzlematchfinding2.csb";

// A puzzle fades in and out over this long.
inline constexpr float kFadeSeconds = 1.0f;
// The pause between a drop or a find and the check that may end the puzzle.
inline constexpr float kCheckDelay = 1.0f;
// The hint comes back this long after a piece or a toy went home.
inline constexpr float kHintDelay = 1.0f;

}  // namespace puzzle

#pragma once
// The files and names the cleaning activity's stages share. Numbers that belong to one stage live
// beside that stage's code.

namespace cleaning {

inline constexpr const char* kRootFile = "cleaning.csb";
inline constexpr const char* kBackFile = "cleaningBack.csb";
inline constexpr const char* kDustFile = "cleaningDust.csb";
inline constexpr const char* kDecorationFile = "cleanDressUpBg.csb";

inline constexpr const char* kStarSound = "sounds/star-particles-2.mp3";

// The pause between a drop and the check that may end the stage.
inline constexpr float kCheckDelay = 1.0f;

}  // namespace cleaning

#pragma once
// The files, sounds and waits the eating activity's stages share. Numbers that belong to one stage
// live beside that stage's code.

namespace eating {

inline constexpr const char* kRootFile = "eating.csb";
inline constexpr const char* kPopupFile = "eatingPopUp.csb";
inline constexpr const char* kJuiceFile = "eatingJuice.csb";
inline constexpr const char* kPizzaFile = "eatingPizza.csb";

inline constexpr const char* kDraggedSound = "sounds/eating-scene/item-dragged.mp3";
inline constexpr const char* kBowlSound = "sounds/eating-scene/drag-item-to-bowl.mp3";
inline constexpr const char* kPiecesSound = "sounds/eating-scene/join-burger-pieces.mp3";
inline constexpr const char* kCompletionSound = "sounds/completion.mp3";

// A thing let go short of its place glides home in this time and can be picked again after it.
inline constexpr float kGlideHome = 0.5f;

}  // namespace eating

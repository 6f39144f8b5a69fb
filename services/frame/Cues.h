#pragma once
// The numbers every activity shares for drawing a child's eye and answering a tap, kept once.

namespace kit {

// The click of every choice, button and pick.
inline constexpr const char* kClickSound = "sounds/selection.mp3";

// An invitation to tap: scaleUpDown(node, time, up, down), as on the home button at the end.
struct Pulse {
    float time = 0.0f;
    float up = 1.0f;
    float down = 1.0f;
};
inline constexpr Pulse kPulse{0.3f, 1.1f, 1.0f};

// A shiver: shakeNode(node, 0, distance, time) or (distance, 0, time), as on eating's home button.
struct Shiver {
    float distance = 0.0f;
    float time = 0.0f;
};
inline constexpr Shiver kShiver{7.0f, 0.25f};

// Rubbing plays its sound on every this-many-th move (see Rubbing.h).
inline constexpr int kMovesPerRubSound = 40;

}  // namespace kit

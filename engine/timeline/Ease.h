#pragma once
// Keyframe easing curves of timelines: time 0..1 in, progress out (the Back curves overshoot 0..1 on
// the way).

namespace easel {

enum class Ease {
    Linear,
    Constant,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    SineIn,
    SineOut,
    SineInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

// Constant holds 0 until t reaches 1.
float applyEase(Ease ease, float t);

}  // namespace easel

#pragma once
// The files and names the drawing activity's stages share. Numbers that belong to one stage live
// beside that stage's code.

#include <string>

namespace drawing {

inline constexpr const char* kRootFile = "DrawingScene.csb";
inline constexpr const char* kPopupFile = "DrawingPopUp.csb";
inline constexpr const char* kSelectionFile = "DrawingSelection.csb";
inline constexpr const char* kMakingFile = "DrawingMaking.csb";

// Pictures by chosen design d, brush or region b and grid choice k (all 0-based here; the files count
// from 1).
inline std::string regionPicture(int d, int b) {
    return "ColorChanges/" + std::to_string(d + 1) + "/" + std::to_string(b + 1) + ".png";
}
inline std::string lineDrawing(int d) { return "ColorChanges/Whitepic/" + std::to_string(d + 1) + ".png"; }
inline std::string patternChoicePicture(int k) {
    return "ColorChanges/Grid/Texture/" + std::to_string(k + 1) + ".png";
}
inline std::string titleChoicePicture(int d, int k) {
    return "ColorChanges/Grid/Title/" + std::to_string(d + 1) + "/" + std::to_string(k + 1) + ".png";
}
inline std::string patternPicture(int d, int k) {
    return "ColorChanges/" + std::to_string(d + 1) + "/Texture/" + std::to_string(k + 1) + ".png";
}
inline std::string titlePicture(int d, int k) {
    return "ColorChanges/" + std::to_string(d + 1) + "/title/" + std::to_string(k + 1) + ".png";
}

}  // namespace drawing

#pragma once
// `scenetool dump FILE`: the node tree (kind, name, position, size, image), the animations with their
// frame ranges and the tracks, as text.

#include <ostream>

#include "engine/timeline/SceneFileData.h"

namespace scenetool {

void dumpScene(const easel::SceneFileData& file, std::ostream& out);

}  // namespace scenetool

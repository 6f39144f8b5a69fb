#pragma once
// Where scenetool finds what scene files name: the asset root with the game's own search folders, then
// the compiled scene files.

#include <string>

namespace scenetool {

// Replaces Files' asset root and search paths. compiledDir "" = none.
void useAssetFolders(const std::string& assetRoot, const std::string& compiledDir);

}  // namespace scenetool

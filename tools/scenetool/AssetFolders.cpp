/*
 * Points the shared Files instance at one asset root and rebuilds its search list from empty, so a
 * repeated call leaves no folders from the last.
 */
#include "tools/scenetool/AssetFolders.h"

#include "app/AppDelegate.h"
#include "engine/platform/Files.h"

namespace scenetool {

void useAssetFolders(const std::string& assetRoot, const std::string& compiledDir) {
    easel::Files& files = easel::Files::instance();
    files.setAssetRoot(assetRoot);
    files.clearSearchPaths();
    for (const char* folder : AppDelegate::kSearchPaths) files.addSearchPath(folder);
    if (!compiledDir.empty()) files.addSearchPath(compiledDir);
}

}  // namespace scenetool

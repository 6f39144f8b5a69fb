#pragma once
// Every scene file scenetool looks at, read into data: sources compiled in memory and compiled .csb
// files, by the name the game uses ("Foo.csb"). Lookups through references follow the set first, then
// easel::Files.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/timeline/SceneFileData.h"

namespace scenetool {

class SceneSet {
  public:
    // Problems (files that do not compile or load) are appended to problems.
    void addSources(const std::string& folder, const std::string& schemaPath,
                    std::vector<std::string>& problems);
    void addCompiled(const std::string& folder, std::vector<std::string>& problems);

    // nullptr when neither the set nor Files has it (or it does not load).
    const easel::SceneFileData* find(std::string_view name);
    const std::map<std::string, std::unique_ptr<easel::SceneFileData>>& files() const { return files_; }

    // The node at a path of names below `root` of `file`, seeing through references as the node builder
    // does; nullptr when absent.
    const easel::SceneNodeData* resolve(const easel::SceneNodeData& root, std::string_view path);

  private:
    const easel::SceneNodeData* childNamed(const easel::SceneNodeData& node, std::string_view name,
                                           int depth);

    std::map<std::string, std::unique_ptr<easel::SceneFileData>> files_;
    std::map<std::string, std::unique_ptr<easel::SceneFileData>> loadedThroughFiles_;
};

}  // namespace scenetool

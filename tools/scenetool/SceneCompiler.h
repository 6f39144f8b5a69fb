#pragma once
// Compiles scene sources (flatc JSON) in memory, exactly as the build does with flatc, so scenetool can
// check sources without a build and name the file and line of a JSON mistake.

#include <optional>
#include <string>
#include <vector>

namespace scenetool {

class SceneCompiler {
  public:
    // schemaPath: the filled-in engine/timeline/scene.fbs.in (CHALKWICK_SCENE_SCHEMA). Check ok() before use.
    explicit SceneCompiler(const std::string& schemaPath);
    bool ok() const { return !schema_.empty(); }

    // The size-prefixed binary, or nullopt with the parser's message in error.
    std::optional<std::vector<unsigned char>> compile(const std::string& json, std::string& error) const;

  private:
    std::string schema_;
};

}  // namespace scenetool

#pragma once
// Reads binary scene files (.csb, compiled from assets-src/scenes) into SceneFileData. A file that is
// missing, truncated, corrupted or fails verification is refused with one log line naming it and gives
// nullptr; nothing in a file's bytes can crash the reader.

#include <memory>
#include <string_view>

#include "engine/timeline/SceneFileData.h"

namespace easel {

class SceneFileReader {
  public:
    // Found through easel::Files (asset root and search paths).
    static std::unique_ptr<SceneFileData> load(std::string_view fileName);
    // fileName only names the data in log lines.
    static std::unique_ptr<SceneFileData> parse(const unsigned char* bytes, std::size_t size,
                                                std::string_view fileName);
};

}  // namespace easel

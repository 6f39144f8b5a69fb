#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/LogCapture.h"

namespace easel::test {

// A particle-designer style plist from key/value pairs; values are written as <real>, strings as <string>.
inline std::string plist(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : entries) {
        const bool text = key == "textureFileName";
        xml += "<key>" + key + "</key>" + (text ? "<string>" : "<real>") + value +
               (text ? "</string>" : "</real>") + "\n";
    }
    return xml + "</dict></plist>\n";
}

}  // namespace easel::test

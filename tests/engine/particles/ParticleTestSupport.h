#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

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

class ParticleLogCapture {
  public:
    ParticleLogCapture() {
        Log::setSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Warning) lines_.push_back(line);
        });
    }
    ~ParticleLogCapture() { Log::setSink(nullptr); }
    ParticleLogCapture(const ParticleLogCapture&) = delete;
    ParticleLogCapture& operator=(const ParticleLogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
};

}  // namespace easel::test

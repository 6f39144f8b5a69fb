#pragma once
// The JSON state dump of a headless run: what tests, benchmarks and bug reports read back.

#include <string>
#include <vector>

namespace easel {

struct DumpSetting {
    std::string key;
    std::string type;      // "bool" | "int" | "text"
    std::string text;      // for "text"
    long long number = 0;  // for "bool" (0/1) and "int"
};

struct DumpSound {
    double t = 0;
    std::string call;  // "effect" | "music" | "volume" | "stop-all" | ...
    std::string file;
    bool missing = false;  // the file does not exist, so nothing was heard ("missing": true)
};

struct DumpNode {
    std::string path;
    bool visible = true;
    int opacity = 255;
    float box[4] = {0, 0, 0, 0};  // x, y, w, h in world units
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    std::string image;
};

struct DumpState {
    double time = 0;
    std::string scene;
    std::vector<DumpSetting> settings;
    std::vector<std::string> messages;  // exact envelope texts
    std::vector<DumpSound> sounds;
    std::vector<std::string> urls;
    std::vector<std::string> logs;
    std::vector<DumpNode> nodes;
};

// Pretty-printed JSON text; never fails (invalid UTF-8 in names is replaced).
std::string writeDumpJson(const DumpState& state);

}  // namespace easel

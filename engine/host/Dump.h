#pragma once
// The JSON state dump of a headless run: what tests, benchmarks and bug reports read back.

#include <cstddef>
#include <optional>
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

// The timeline running on a node: what it plays, where it stands.
struct DumpTimeline {
    std::string animation;  // "" (written as null) while no named animation was played
    int frame = 0;
    bool playing = false;
    bool loop = false;
};

struct DumpParticles {
    bool active = false;  // still emitting
    int count = 0;        // particles alive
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
    // Every timeline running on the node, in the order they were run. "timeline" is the first one
    // playing (else the first); "timelines" lists them all when there are several (a pupil breathes
    // and acts at once).
    std::vector<DumpTimeline> timelines;
    std::optional<DumpParticles> particles;  // written only for a particle system
    std::size_t actions = 0;                 // running actions, a timeline included; written when > 0
};

// How many of the oldest records each list left out to stay within its limit (engine/base/RecordLimit.h).
struct DumpDropped {
    std::size_t messages = 0;
    std::size_t sounds = 0;
    std::size_t urls = 0;
    std::size_t logs = 0;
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
    DumpDropped dropped;  // written only when something was left out
};

// Pretty-printed JSON text; never fails (invalid UTF-8 in names is replaced).
std::string writeDumpJson(const DumpState& state);

}  // namespace easel

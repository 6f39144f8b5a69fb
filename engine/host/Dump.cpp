/*
 * Turns a DumpState into JSON text with the jansson library. writeDumpJson() builds one tree under
 * a single root object, in a fixed order from time and scene down to nodes and dropped counts,
 * then prints the whole tree at once. The small helpers make the leaf values, and strings that may
 * hold bad bytes go through stringValue(). Values that carry no news, such as an absent particle
 * system or zero dropped records, get no key at all, so a reader has to treat a missing key as the
 * default.
 */
#include "engine/host/Dump.h"

#include <jansson.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace easel {
namespace {

// Only the root is held by a JsonPtr. The values below it stay bare pointers, because the "_new"
// calls of jansson take over the reference they are given; releasing the root then frees the whole
// tree, and releasing a child separately would free it twice.
struct JsonDeleter {
    void operator()(json_t* value) const { json_decref(value); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

// Jansson refuses invalid UTF-8; a log line or node name must never make the dump fail.
json_t* stringValue(const std::string& text) {
    // The length is passed along, so a text with a zero byte inside is not cut short there. Null
    // comes back for invalid UTF-8, and only then does the cleaning below run.
    if (json_t* value = json_stringn(text.data(), text.size())) return value;
    std::string cleaned;
    cleaned.reserve(text.size());
    for (unsigned char c : text) cleaned.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return json_stringn(cleaned.data(), cleaned.size());
}

json_t* realValue(double value) { return json_real(value); }

// An empty list gives an empty array, not null, so the key is present either way.
json_t* stringArray(const std::vector<std::string>& texts) {
    json_t* array = json_array();
    for (const std::string& text : texts) json_array_append_new(array, stringValue(text));
    return array;
}

// Returns a new reference that the caller has to hand on to a parent value.
json_t* timelineValue(const DumpTimeline& timeline) {
    json_t* value = json_object();
    json_object_set_new(value, "animation",
                        timeline.animation.empty() ? json_null() : stringValue(timeline.animation));
    json_object_set_new(value, "frame", json_integer(timeline.frame));
    json_object_set_new(value, "playing", json_boolean(timeline.playing));
    json_object_set_new(value, "loop", json_boolean(timeline.loop));
    return value;
}

}  // namespace

std::string writeDumpJson(const DumpState& state) {
    JsonPtr root(json_object());
    json_object_set_new(root.get(), "time", realValue(state.time));
    json_object_set_new(root.get(), "scene", stringValue(state.scene));

    json_t* settings = json_object();
    // Settings become an object keyed by name, so if two entries shared a key the later one would
    // replace the earlier.
    for (const DumpSetting& setting : state.settings) {
        json_t* entry = json_object();
        json_object_set_new(entry, "type", json_string(setting.type.c_str()));
        // The type string decides which field is read: number for "bool" and "int", text for
        // anything else. A bool stored as 1 is written as true, not as 1.
        if (setting.type == "bool")
            json_object_set_new(entry, "value", json_boolean(setting.number != 0));
        else if (setting.type == "int")
            json_object_set_new(entry, "value", json_integer(setting.number));
        else
            json_object_set_new(entry, "value", stringValue(setting.text));
        json_object_set_new(settings, setting.key.c_str(), entry);
    }
    json_object_set_new(root.get(), "settings", settings);

    json_object_set_new(root.get(), "messages", stringArray(state.messages));

    json_t* sounds = json_array();
    for (const DumpSound& sound : state.sounds) {
        json_t* entry = json_object();
        json_object_set_new(entry, "t", realValue(sound.t));
        json_object_set_new(entry, "call", stringValue(sound.call));
        json_object_set_new(entry, "file", stringValue(sound.file));
        // Written only when true; a sound without this key had its file.
        if (sound.missing) json_object_set_new(entry, "missing", json_true());
        json_array_append_new(sounds, entry);
    }
    json_object_set_new(root.get(), "sounds", sounds);

    json_object_set_new(root.get(), "urls", stringArray(state.urls));
    json_object_set_new(root.get(), "logs", stringArray(state.logs));

    json_t* nodes = json_array();
    for (const DumpNode& node : state.nodes) {
        json_t* entry = json_object();
        json_object_set_new(entry, "path", stringValue(node.path));
        json_object_set_new(entry, "visible", json_boolean(node.visible));
        json_object_set_new(entry, "opacity", json_integer(node.opacity));
        json_t* box = json_array();
        for (float v : node.box) json_array_append_new(box, realValue(v));
        json_object_set_new(entry, "box", box);
        json_t* scale = json_array();
        json_array_append_new(scale, realValue(node.scaleX));
        json_array_append_new(scale, realValue(node.scaleY));
        json_object_set_new(entry, "scale", scale);
        json_object_set_new(entry, "rotation", realValue(node.rotation));
        json_object_set_new(entry, "image", stringValue(node.image));
        if (!node.timelines.empty()) {
            // The first playing timeline wins, in stored order: with a stopped one, then two
            // playing, the second is written. If none is playing, find_if returns end() and the
            // first one is used, which exists because of the check for an empty list.
            const auto playing = std::find_if(node.timelines.begin(), node.timelines.end(),
                                              [](const DumpTimeline& timeline) { return timeline.playing; });
            json_object_set_new(
                entry, "timeline",
                timelineValue(playing != node.timelines.end() ? *playing : node.timelines[0]));
        }
        // A single timeline is already complete under "timeline", so the list appears from two
        // upwards and then repeats the chosen one among the others.
        if (node.timelines.size() > 1) {
            json_t* all = json_array();
            for (const DumpTimeline& timeline : node.timelines)
                json_array_append_new(all, timelineValue(timeline));
            json_object_set_new(entry, "timelines", all);
        }
        if (node.particles) {
            // This name hides the function's DumpState parameter until the end of the block.
            json_t* state = json_object();
            json_object_set_new(state, "active", json_boolean(node.particles->active));
            json_object_set_new(state, "count", json_integer(node.particles->count));
            json_object_set_new(entry, "particles", state);
        }
        if (node.actions > 0)
            json_object_set_new(entry, "actions", json_integer(static_cast<json_int_t>(node.actions)));
        json_array_append_new(nodes, entry);
    }
    json_object_set_new(root.get(), "nodes", nodes);

    const DumpDropped& dropped = state.dropped;
    // One sum decides for the whole object: if only three sounds were dropped, all four counts are
    // written, three of them as 0.
    if (dropped.messages + dropped.sounds + dropped.urls + dropped.logs > 0) {
        json_t* counts = json_object();
        json_object_set_new(counts, "messages", json_integer(static_cast<json_int_t>(dropped.messages)));
        json_object_set_new(counts, "sounds", json_integer(static_cast<json_int_t>(dropped.sounds)));
        json_object_set_new(counts, "urls", json_integer(static_cast<json_int_t>(dropped.urls)));
        json_object_set_new(counts, "logs", json_integer(static_cast<json_int_t>(dropped.logs)));
        json_object_set_new(root.get(), "dropped", counts);
    }

    // Reals are printed with six significant digits, so 1234.5678 becomes 1234.57 and the tail
    // that a float gains when widened to double, as in 0.100000001, disappears. The one-space
    // indent puts values on separate lines, which keeps two dumps easy to compare.
    char* text = json_dumps(root.get(), JSON_INDENT(1) | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(6));
    // json_dumps() returns null on failure, and an empty object then stands in. The text is copied
    // before it is freed, and free() accepts null.
    std::string out = text ? text : "{}";
    std::free(text);
    out.push_back('\n');
    return out;
}

}  // namespace easel

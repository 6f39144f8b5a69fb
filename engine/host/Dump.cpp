/*
 * Turns a DumpState into indented JSON text with Jansson. writeDumpJson builds one tree section by
 * section, and the calls ending in _new take over the reference of the value they are given. Only
 * the root therefore sits in a smart pointer: releasing it releases what hangs below it. Text
 * values such as log lines and node paths pass through stringValue, which swaps refused bytes for
 * question marks.
 */
#include "engine/host/Dump.h"

#include <jansson.h>

#include <cstdlib>
#include <memory>

namespace easel {
namespace {

struct JsonDeleter {
    void operator()(json_t* value) const { json_decref(value); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

// Jansson refuses invalid UTF-8; a log line or node name must never make the dump fail.
json_t* stringValue(const std::string& text) {
    // The size is passed along, so a zero byte inside the text does not cut it short.
    if (json_t* value = json_stringn(text.data(), text.size())) return value;
    std::string cleaned;
    cleaned.reserve(text.size());
    for (unsigned char c : text) cleaned.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return json_stringn(cleaned.data(), cleaned.size());
}

json_t* realValue(double value) { return json_real(value); }

json_t* stringArray(const std::vector<std::string>& texts) {
    json_t* array = json_array();
    for (const std::string& text : texts) json_array_append_new(array, stringValue(text));
    return array;
}

}  // namespace

std::string writeDumpJson(const DumpState& state) {
    JsonPtr root(json_object());
    json_object_set_new(root.get(), "time", realValue(state.time));
    json_object_set_new(root.get(), "scene", stringValue(state.scene));

    json_t* settings = json_object();
    for (const DumpSetting& setting : state.settings) {
        json_t* entry = json_object();
        json_object_set_new(entry, "type", json_string(setting.type.c_str()));
        // The type string decides which field is read: number for "bool" and "int", text for any
        // other type name. A bool becomes true for any non-zero number.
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
        // Written only when true, so a reader must take an absent "missing" as false.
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
        json_array_append_new(nodes, entry);
    }
    json_object_set_new(root.get(), "nodes", nodes);

    // Reals keep six significant digits, not six decimals: 1234.5678 is written as 1234.57.
    char* text = json_dumps(root.get(), JSON_INDENT(1) | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(6));
    std::string out = text ? text : "{}";
    // json_dumps hands over a malloc'd string, or null on failure, which gives "{}" above; free
    // accepts both.
    std::free(text);
    out.push_back('\n');
    return out;
}

}  // namespace easel

/*
 * Builds the JSON text of a bridge message with Jansson. The two converters call each other to
 * walk nested maps and vectors, and the envelope builder puts their result beside the message name
 * and serialises the whole. A value that cannot be converted is left out and the rest still goes
 * through, while a bad name yields an empty text.
 */
#include "bridge/Envelope.h"

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"

namespace {

struct JsonRelease {
    void operator()(json_t* json) const { json_decref(json); }
};
using JsonPtr = std::unique_ptr<json_t, JsonRelease>;

// Sorted keys keep the text of a map parameter the same from run to run (the dump compares it).
constexpr size_t kDumpFlags = JSON_COMPACT | JSON_ENSURE_ASCII | JSON_SORT_KEYS;

}  // namespace

json_t* convertToJson(const easel::ValueMap& map) {
    json_t* object = json_object();
    if (object == nullptr) return nullptr;
    for (const auto& [key, member] : map) {
        json_t* converted = convertToJson(member);
        // Unsupported members vanish without a log line: a map of "a" = 5 and "b" = "x" becomes
        // {"b":"x"}.
        if (converted == nullptr) continue;
        // Steals the reference even on failure (a key that is not UTF-8 is refused).
        if (json_object_set_new(object, key.c_str(), converted) != 0)
            easel::Log::warning("bridge: parameter key \"%s\" is not valid UTF-8, left out", key.c_str());
    }
    return object;
}

json_t* convertToJson(const easel::Value& value) {
    switch (value.type()) {
        case easel::Value::Type::Map:
            return convertToJson(value.asValueMap());
        case easel::Value::Type::Vector: {
            json_t* array = json_array();
            if (array == nullptr) return nullptr;
            for (const easel::Value& element : value.asValueVector()) {
                json_t* converted = convertToJson(element);
                // Skipped elements leave no gap, so later ones move up: "a", 5, "b" becomes
                // ["a","b"].
                if (converted != nullptr) json_array_append_new(array, converted);
            }
            return array;
        }
        case easel::Value::Type::String: {
            const std::string text = value.asString();
            // The length is passed along, so text with an embedded zero byte is not cut short.
            // Jansson returns null for invalid UTF-8.
            json_t* string = json_stringn(text.data(), text.size());
            if (string == nullptr) easel::Log::warning("bridge: parameter text is not valid UTF-8, left out");
            return string;
        }
        default:
            return nullptr;
    }
}

std::string buildEnvelope(const std::string& name, const easel::ValueMap* params) {
    JsonPtr envelope(json_object());
    json_t* nameJson = json_stringn(name.data(), name.size());
    // The set call takes over the reference to the name, so it must not be released here
    // afterwards.
    if (!envelope || nameJson == nullptr ||
        json_object_set_new(envelope.get(), "calling_method_name", nameJson) != 0) {
        easel::Log::error("bridge: cannot build the envelope of \"%s\"", name.c_str());
        return "";
    }
    if (params != nullptr) {
        json_t* converted = convertToJson(*params);
        // An empty map still adds the member, as {}; only a null pointer leaves it out by design.
        if (converted != nullptr) json_object_set_new(envelope.get(), "calling_method_params", converted);
    }
    char* text = json_dumps(envelope.get(), kDumpFlags);
    if (text == nullptr) {
        easel::Log::error("bridge: cannot serialise the envelope of \"%s\"", name.c_str());
        return "";
    }
    std::string result(text);
    // json_dumps allocates the text with malloc by default, so it is copied and then released with
    // free.
    std::free(text);
    return result;
}

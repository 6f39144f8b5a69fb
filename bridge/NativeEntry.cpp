/*
 * Parses one envelope, pulls out the name and parameters and hands them to the reply handler.
 */
#include "bridge/NativeEntry.h"

#include <jansson.h>

#include <cstdio>

#include "bridge/NDKHelper.h"
#include "engine/base/Log.h"

void CPPNativeCallHandler(std::string_view json) {
    json_error_t error{};
    // Jansson refuses a null buffer even when it is empty; an empty view may carry one.
    const char* text = json.data() != nullptr ? json.data() : "";
    json_t* root = json_loadb(text, json.size(), 0, &error);
    if (root == nullptr) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
        return;
    }
    // Both lookups return borrowed references, and null when the root is an array; the name then
    // stays empty and the handler ignores the reply.
    const json_t* nameJson = json_object_get(root, "calling_method_name");
    const json_t* params = json_object_get(root, "calling_method_params");
    std::string name;
    if (json_is_string(nameJson)) {
        name.assign(json_string_value(nameJson), json_string_length(nameJson));
    } else if (nameJson != nullptr) {
        easel::Log::warning("bridge: reply whose \"calling_method_name\" is not a string, ignored");
    }
    NDKHelper::HandleMessage(name, params);
    // Releasing the root also ends the life of params, so the handler must not keep that pointer.
    json_decref(root);
}

#pragma once
// The bridge's message envelope: {"calling_method_name": name, "calling_method_params": params}, serialised
// compact with every non-ASCII character escaped.

#include <jansson.h>

#include <string>

#include "engine/base/Value.h"

// A map becomes an object (members that convert to nothing are left out), a vector an array, a string a
// string; anything else, numbers included, converts to nothing (nullptr). The caller owns the result.
json_t* convertToJson(const easel::Value& value);
json_t* convertToJson(const easel::ValueMap& map);

// The envelope's JSON text; params may be null (no "calling_method_params" member). "" only when Jansson
// itself fails (out of memory, or a name or key that is not valid UTF-8).
std::string buildEnvelope(const std::string& name, const easel::ValueMap* params);

#pragma once
// Scene files for tests, compiled in memory from flatc JSON against the real schema, plus a temporary
// folder and a log capture.

#include <flatbuffers/idl.h>
#include <flatbuffers/util.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace easel::test {

inline std::vector<unsigned char> compileScene(const std::string& json) {
    static const std::string schema = [] {
        std::string text;
        if (!flatbuffers::LoadFile(CHALKWICK_SCENE_SCHEMA, false, &text)) ADD_FAILURE() << "no schema";
        return text;
    }();
    flatbuffers::IDLOptions options;
    options.size_prefixed = true;
    flatbuffers::Parser parser(options);
    if (!parser.Parse(schema.c_str()) || !parser.Parse(json.c_str())) {
        ADD_FAILURE() << "scene JSON does not compile: " << parser.error_;
        return {};
    }
    const unsigned char* data = parser.builder_.GetBufferPointer();
    return {data, data + parser.builder_.GetSize()};
}

}  // namespace easel::test

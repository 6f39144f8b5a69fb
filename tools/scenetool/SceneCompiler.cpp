/*
 * Turns JSON text into a size-prefixed FlatBuffers binary; the schema text is read once at
 * construction and parsed again by a fresh parser for each compile.
 */
#include "tools/scenetool/SceneCompiler.h"

#include <flatbuffers/idl.h>
#include <flatbuffers/util.h>

namespace scenetool {

SceneCompiler::SceneCompiler(const std::string& schemaPath) {
    if (!flatbuffers::LoadFile(schemaPath.c_str(), false, &schema_)) schema_.clear();
}

std::optional<std::vector<unsigned char>> SceneCompiler::compile(const std::string& json,
                                                                 std::string& error) const {
    flatbuffers::IDLOptions options;
    options.size_prefixed = true;
    flatbuffers::Parser parser(options);
    if (!parser.Parse(schema_.c_str())) {
        error = "schema: " + parser.error_;
        return std::nullopt;
    }
    if (!parser.Parse(json.c_str())) {
        error = parser.error_;
        return std::nullopt;
    }
    const unsigned char* data = parser.builder_.GetBufferPointer();
    // The bytes are copied out because the builder's buffer is destroyed with the local parser.
    return std::vector<unsigned char>(data, data + parser.builder_.GetSize());
}

}  // namespace scenetool

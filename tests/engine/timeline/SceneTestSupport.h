#pragma once
// Scene files for tests, compiled in memory from flatc JSON against the real schema, plus a temporary
// folder and a log capture.

#include <flatbuffers/idl.h>
#include <flatbuffers/util.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"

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

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "easel-timeline-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }
    std::string write(const std::string& name, const std::string& text) const {
        return write(name, std::vector<unsigned char>(text.begin(), text.end()));
    }

  private:
    std::filesystem::path path_;
};

class LogCapture {
  public:
    LogCapture() {
        Log::setSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Warning) lines_.push_back(line);
        });
    }
    ~LogCapture() { Log::setSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Warnings and errors.
    const std::vector<std::string>& lines() const { return lines_; }
    bool mentions(const std::string& text) const {
        for (const std::string& line : lines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

  private:
    std::vector<std::string> lines_;
};

}  // namespace easel::test

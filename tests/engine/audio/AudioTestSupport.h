#pragma once
// Shared by the audio tests: a temporary asset root, log capture, and a scoped SDL_AUDIODRIVER.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace easel::test {

// A fresh asset root with the given search folders; Files gets its previous set-up back afterwards.
class TempAssets {
  public:
    explicit TempAssets(const std::vector<std::string>& searchFolders = {}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "easel-audio-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        root_ = pattern;
        Files& files = Files::instance();
        oldRoot_ = files.assetRoot();
        oldSearch_ = files.searchPaths();
        files.setAssetRoot(root_.string());
        files.clearSearchPaths();
        for (const std::string& folder : searchFolders) {
            std::filesystem::create_directories(root_ / folder);
            files.addSearchPath(folder);
        }
    }
    ~TempAssets() {
        Files& files = Files::instance();
        files.setAssetRoot(oldRoot_);
        files.clearSearchPaths();
        for (const std::string& folder : oldSearch_) files.addSearchPath(folder);
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    std::string path(const std::string& name) const { return (root_ / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = root_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

  private:
    std::filesystem::path root_;
    std::string oldRoot_;
    std::vector<std::string> oldSearch_;
};

class LogCapture {
  public:
    LogCapture() {
        Log::setSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Warning) warnings_.push_back(line);
        });
    }
    ~LogCapture() { Log::setSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Warnings and errors, in order.
    const std::vector<std::string>& warnings() const { return warnings_; }
    int countContaining(const std::string& text) const {
        int count = 0;
        for (const std::string& line : warnings_) count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

  private:
    std::vector<std::string> warnings_;
};

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace easel::test

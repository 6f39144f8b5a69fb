/*
 * Scoped helpers that change process-wide state for a test and put it back when they are
 * destroyed. One redirects asset lookup to a temporary folder, the other sets or unsets an
 * environment variable. Both save the old state in the constructor, so nested uses must end in
 * reverse order.
 */
#pragma once
// Shared by the audio tests: a temporary asset root, log capture, and a scoped SDL_AUDIODRIVER.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace easel::test {

// A fresh asset root with the given search folders; Files gets its previous set-up back afterwards.
class TempAssets {
  public:
    explicit TempAssets(const std::vector<std::string>& searchFolders = {}) {
        Files& files = Files::instance();
        oldRoot_ = files.assetRoot();
        oldSearch_ = files.searchPaths();
        files.setAssetRoot(root_.path().string());
        files.clearSearchPaths();
        for (const std::string& folder : searchFolders) {
            std::filesystem::create_directories(root_.path() / folder);
            files.addSearchPath(folder);
        }
    }
    // Runs before the members are destroyed, so Files has stopped pointing at the temporary folder
    // by the time root_ goes.
    ~TempAssets() {
        Files& files = Files::instance();
        files.setAssetRoot(oldRoot_);
        files.clearSearchPaths();
        for (const std::string& folder : oldSearch_) files.addSearchPath(folder);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Names are relative to the root and the search folders are not consulted, so a file in one
    // needs its folder in the name.
    std::string path(const std::string& name) const { return root_.file(name); }
    std::string write(const std::string& name, const std::string& bytes) const {
        return root_.write(name, bytes);
    }

  private:
    TempFolder root_;
    std::string oldRoot_;
    std::vector<std::string> oldSearch_;
};

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied at once, because the pointer from getenv may not survive the change below.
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
    // Empty means the variable was unset, which differs from being set to an empty string.
    std::optional<std::string> old_;
};

}  // namespace easel::test

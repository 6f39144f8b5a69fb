#pragma once
// Where files live: the read-only asset root with its ordered search folders, and the one writable
// folder (settings store, saved pictures). A single instance, set up by the host before the game starts.

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace easel {

class Files {
  public:
    static Files& instance();

    void setAssetRoot(std::string directory);
    const std::string& assetRoot() const { return assetRoot_; }

    // A folder relative to the asset root (or absolute). Lookups try the root first, then these in order.
    // A folder already listed keeps its place (a second launch or tool set-up does not stack them up).
    void addSearchPath(std::string folder);
    void clearSearchPaths() { searchPaths_.clear(); }
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The full path of an existing regular file, or "" when no folder has it (counted as missing). An
    // absolute name is returned as it is when it exists.
    std::string fullPath(std::string_view name) const;
    // Counted like fullPath: the game asks whether a file it needs is there.
    bool exists(std::string_view name) const { return !fullPath(name).empty(); }

    std::optional<std::vector<unsigned char>> readBytes(std::string_view name) const;
    std::optional<std::string> readText(std::string_view name) const;
    // Files asked for (exists, fullPath, reads) and not found or not readable since start, from any
    // thread: lets a player tell a run that failed for a missing asset from one that failed on its own.
    std::size_t missingFiles() const { return missingFiles_.load(); }

    // Created (with its parents) when set. Defaults to defaultWritableFolder().
    void setWritableFolder(std::string directory);
    const std::string& writableFolder() const;
    // The program's name for its own folder; set before the writable folder is first asked for.
    void setAppName(std::string name) { appName_ = std::move(name); }
    // $XDG_DATA_HOME/<app name>, else ~/.local/share/<app name>, else ./<app name>-data.
    std::string defaultWritableFolder() const;

  private:
    std::string find(std::string_view name) const;

    std::string assetRoot_ = ".";
    std::string appName_ = "easel";
    std::vector<std::string> searchPaths_;
    mutable std::string writableFolder_;
    mutable std::atomic<std::size_t> missingFiles_{0};
};

}  // namespace easel

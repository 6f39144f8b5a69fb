/*
 * Turns an asset name into the path of an existing file, reads it whole, and settles where the
 * program may write. Reads go through fullPath and then find, so folder order and the count of
 * failed lookups are decided in one place. The writable folder is worked out on first request and
 * then kept, so an app name set later no longer changes it.
 */
#include "engine/platform/Files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace easel {

Files& Files::instance() {
    static Files files;
    return files;
}

void Files::setAssetRoot(std::string directory) { assetRoot_ = std::move(directory); }

void Files::addSearchPath(std::string folder) {
    if (std::find(searchPaths_.begin(), searchPaths_.end(), folder) != searchPaths_.end()) return;
    searchPaths_.push_back(std::move(folder));
}

std::string Files::fullPath(std::string_view name) const {
    std::string path = find(name);
    // One miss per failed lookup. readBytes relies on this and adds its own only when a file that
    // was found will not open.
    if (path.empty()) ++missingFiles_;
    return path;
}

std::string Files::find(std::string_view name) const {
    if (name.empty()) return {};
    // With an error code passed in, the file checks below return false instead of throwing, so a
    // folder that cannot be searched is simply no match.
    std::error_code error;
    const fs::path asked(name);
    if (asked.is_absolute()) return fs::is_regular_file(asked, error) ? asked.string() : std::string();

    const fs::path root(assetRoot_);
    if (fs::path candidate = root / asked; fs::is_regular_file(candidate, error)) return candidate.string();
    // With root "assets", folder "hd" and name "a.png", the tries are assets/a.png, then
    // assets/hd/a.png.
    for (const std::string& folder : searchPaths_) {
        const fs::path base = fs::path(folder).is_absolute() ? fs::path(folder) : root / folder;
        if (fs::path candidate = base / asked; fs::is_regular_file(candidate, error))
            return candidate.string();
    }
    return {};
}

std::optional<std::vector<unsigned char>> Files::readBytes(std::string_view name) const {
    const std::string path = fullPath(name);
    if (path.empty()) {
        Log::warning("file not found: %.*s", static_cast<int>(name.size()), name.data());
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::warning("cannot read file: %s", path.c_str());
        ++missingFiles_;
        return std::nullopt;
    }
    // One read of the whole file: scene files and pictures are read at every screen change.
    std::vector<unsigned char> bytes;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    // An empty file skips this block and ends as an empty vector, which callers can tell from the
    // nullopt of a failed read.
    if (!error && size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (in.gcount() != static_cast<std::streamsize>(size)) return bytes;  // shrank meanwhile
        in.clear();
    }
    // Whatever the size said (a file still growing, or one whose size is not known), read to the end.
    bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return bytes;
}

std::optional<std::string> Files::readText(std::string_view name) const {
    auto bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void Files::setWritableFolder(std::string directory) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) Log::error("cannot create writable folder %s: %s", directory.c_str(), error.message().c_str());
    // Kept even when creation failed: writableFolder() turns to the default only while this string
    // is empty.
    writableFolder_ = std::move(directory);
}

const std::string& Files::writableFolder() const {
    if (writableFolder_.empty()) {
        writableFolder_ = defaultWritableFolder();
        std::error_code error;
        fs::create_directories(writableFolder_, error);
    }
    return writableFolder_;
}

std::string Files::defaultWritableFolder() const {
    // A variable set to nothing counts as unset. With only HOME=/home/u and the app name "easel",
    // the result is /home/u/.local/share/easel.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / appName_).string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / appName_).string();
    return appName_ + "-data";
}

}  // namespace easel

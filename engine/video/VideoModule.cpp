/*
 * Loads the video library on the first request for a recording and asks its entry point for a
 * recorder. The search starts from the running executable's own path, so the working directory
 * plays no part. The handle is kept in a function static: once loaded, later calls go straight to
 * the symbol lookup, while a failed search leaves it null and the next call searches again. Each
 * null return comes with a reason in `error`.
 */
#include "engine/video/VideoModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace easel {
namespace {

std::filesystem::path programPath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program;
}

}  // namespace

std::unique_ptr<VideoRecorder> startVideoRecording(const std::string& path, const RecordingBackend* sounds,
                                                   int width, int height, std::string& error) {
    static void* module = nullptr;
    if (module == nullptr) {
        const std::filesystem::path program = programPath();
        // A program at /opt/game/bin/play is searched for in /opt/game/lib/play, /opt/game/lib and
        // /opt/game/bin, in that order.
        const std::filesystem::path folder = program.parent_path();
        if (program.empty()) {
            error = "cannot tell where the program is, so not where its video module is";
            return nullptr;
        }
        // Installed: the program's private library folder (`lib/<program>/`); built: the build's `lib/`.
        const std::vector<std::filesystem::path> candidates = {
            folder.parent_path() / "lib" / program.filename() / kVideoModuleFile,
            folder.parent_path() / "lib" / kVideoModuleFile, folder / kVideoModuleFile};
        std::string tried;
        for (const std::filesystem::path& candidate : candidates) {
            std::error_code missing;
            // With an error code passed in, a path that cannot be checked counts as missing
            // instead of throwing.
            if (!std::filesystem::exists(candidate, missing)) {
                tried += (tried.empty() ? "" : ", ") + candidate.string();
                continue;
            }
            // RTLD_NOW: a module that does not fit this program fails here, not in the middle of a run.
            module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
            // The first file that exists settles the search: if it does not load, the later
            // candidates are not tried.
            if (module == nullptr) {
                const char* why = ::dlerror();
                error = "cannot load the video module " + candidate.string() + ": " +
                        (why != nullptr ? why : "unknown error");
                return nullptr;
            }
            break;
        }
        if (module == nullptr) {
            error = "the video module is missing (looked for " + tried + ")";
            return nullptr;
        }
    }
    auto entry = reinterpret_cast<VideoModuleEntry>(::dlsym(module, kVideoModuleEntry));
    if (entry == nullptr) {
        error = std::string("the video module has no ") + kVideoModuleEntry;
        return nullptr;
    }
    std::unique_ptr<VideoRecorder> recording(entry(path.c_str(), sounds, width, height));
    if (!recording) error = "the video module could not start a recording";
    return recording;
}

}  // namespace easel

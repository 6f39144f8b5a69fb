#pragma once
// Loading the video module on demand. The ffmpeg libraries map tens of megabytes and pull in a long
// chain of codecs; a run that writes no video never loads them.
//
// The module is found beside the program: `<program folder>/../lib/<program name>/libeasel_video.so`
// (installed), `<program folder>/../lib/libeasel_video.so` (the build tree), then the program's own folder. It takes the engine (Graphics, Files, Log, the recorder) from the program,
// which exports its symbols for it, so both share one director and one GL context.

#include <memory>
#include <string>

#include "engine/video/VideoRecorder.h"

namespace easel {

class RecordingBackend;

// The module's one entry point, by this name; it returns a new recording (VideoRecording) that the
// caller owns, or nullptr.
inline constexpr const char* kVideoModuleEntry = "easelStartVideoRecording";
inline constexpr const char* kVideoModuleFile = "libeasel_video.so";
extern "C" {
using VideoModuleEntry = VideoRecorder* (*)(const char* path, const RecordingBackend* sounds, int width,
                                            int height);
}

// A recording of `path` (see VideoRecording.h for the arguments), or nullptr with `error` saying which
// module file was missing or could not be loaded. The module stays loaded for the rest of the process.
std::unique_ptr<VideoRecorder> startVideoRecording(const std::string& path, const RecordingBackend* sounds,
                                                   int width, int height, std::string& error);

}  // namespace easel

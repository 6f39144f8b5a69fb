// The entry point of libeasel_video.so, which players load for --video (VideoModule.h).

#include "engine/video/VideoModule.h"
#include "engine/video/VideoRecording.h"

extern "C" __attribute__((visibility("default"))) easel::VideoRecorder* easelStartVideoRecording(
    const char* path, const easel::RecordingBackend* sounds, int width, int height) {
    return new easel::VideoRecording(path != nullptr ? path : "", sounds, width, height);
}

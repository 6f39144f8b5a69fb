#pragma once
// What a player sees of a headless run being recorded as a video. The recording itself lives in the
// video module (libeasel_video.so, the ffmpeg libraries behind it), which a player loads only when a
// video is asked for: see VideoModule.h.

#include <string>

#include "engine/render/Graphics.h"

namespace easel {

class VideoRecorder {
  public:
    virtual ~VideoRecorder() = default;
    // Laid over every frame recorded, on top of the scene and the fade, as the host's window shows it
    // (the phone's banner view); none by default.
    virtual void setOverlay(FrameOverlay overlay) = 0;
    // Call after every frame with the simulated time (HostHooks::afterFrame).
    virtual void afterFrame(double time) = 0;
    // Writes what is queued and closes the file; true when a complete video is in place.
    virtual bool finish() = 0;
    virtual long long framesWritten() const = 0;
    virtual const std::string& path() const = 0;
    // "H.264 + AAC in mp4", once the file is open.
    virtual std::string description() const = 0;
};

}  // namespace easel

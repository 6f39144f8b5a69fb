#pragma once
// Frame output for the headless runner (--frames DIR --every S): after each frame the host reports
// the simulated time, and whenever it crosses the next multiple of `every` the director's drawn scene
// is rendered off screen (EGL surfaceless) and written as DIR/frame_00000.png, frame_00001.png, ...
// (atomically, on a few worker threads, with fast compression, from recycled pixel buffers). GL starts with
// the first frame written; when it cannot, one line is logged and the run goes on without frames.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"

namespace easel {

class WorkerThread;

class OffscreenFrames {
  public:
    // width x height: the frame size when the director has no view (else the view's frame size,
    // so a resized window gives resized frames).
    OffscreenFrames(std::string dir, double everySeconds, int width, int height);
    // Waits for the frames still being written.
    ~OffscreenFrames();
    OffscreenFrames(const OffscreenFrames&) = delete;
    OffscreenFrames& operator=(const OffscreenFrames&) = delete;

    // Laid over every frame written, on top of the scene and the fade, as the host's window shows it
    // (the phone's banner view); none by default.
    void setOverlay(FrameOverlay overlay) { overlay_ = std::move(overlay); }
    // Call after every frame with the simulated time (HostHooks::afterFrame).
    void afterFrame(double time);

    int framesWritten() const { return written_; }
    // False once frames have been given up (no GL, the folder cannot be made).
    bool isActive() const { return active_; }
    // "DIR/frame_00042.png".
    std::string framePath(int index) const;
    // Blocks until the frames handed to the writer so far are on disk.
    void flush();

  private:
    std::string dir_;
    double every_ = 1.0;
    int width_ = 960;
    int height_ = 640;
    double next_ = 0.0;
    int written_ = 0;
    bool active_ = true;
    bool folderReady_ = false;
    FrameOverlay overlay_;
    struct BufferPool;
    std::shared_ptr<BufferPool> buffers_;  // shared with the writers' jobs
    // Frames go to the writers in turn; each writes its own in order.
    std::vector<std::unique_ptr<WorkerThread>> writers_;
};

}  // namespace easel

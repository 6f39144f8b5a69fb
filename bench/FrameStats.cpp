/*
 * Renders one frame off screen, times it, and adds the figures to a screen's samples together with
 * its memory peaks.
 */
#include "bench/FrameStats.h"

#include <unistd.h>

#include <fstream>

#include "engine/render/Graphics.h"

namespace bench {
namespace {

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // The figure is in pages: with 4096-byte pages, 1000 of them make 4000 KiB. The 0 of a failed
    // read cannot raise the caller's maximum.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

void renderAndRecordFrame(ScreenTimes& times, double updateMs, int width, int height) {
    easel::Graphics& graphics = easel::Graphics::instance();
    const Clock::time_point renderStart = Clock::now();
    const easel::FrameInfo frame = easel::Graphics::directorFrame(width, height);
    graphics.drawOffscreen(frame);
    const double renderMs = millisecondsSince(renderStart);
    times.updateMs.push_back(updateMs);
    times.renderMs.push_back(renderMs);
    times.frameMs.push_back(updateMs + renderMs);
    // Without a renderer no fill sample is added, so that list can be shorter than the three time
    // lists, which grow together.
    if (easel::Renderer* renderer = graphics.renderer()) {
        times.textureBytes = std::max(times.textureBytes, renderer->textureBytes());
        const double screenArea = static_cast<double>(frame.designSize.width) * frame.designSize.height;
        times.fill.push_back(renderer->lastFrameStats().coveredArea / screenArea);
    }
    times.residentKiB = std::max(times.residentKiB, residentKilobytes());
}

}  // namespace bench

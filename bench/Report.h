#pragma once
// Prints the frame-time tables and the bars, each as met or missed. A missed bar is reported, not
// fatal: benchmarks measure, they do not fail the build.

#include <iosfwd>
#include <string>
#include <vector>

#include "bench/FrameStats.h"

namespace bench {

struct Bars {
    double setupMs = 10.0;
    double maxFrameMs = 16.0;  // one frame at 60 Hz
    double p99FrameMs = 5.0;
    double peakMemoryMiB = 64.0;
    double simulationSpeed = 2000.0;       // simulated seconds per wall second
    double outputFramesPerSecond = 200.0;  // --frames and --video, per wall second
    double peerRatio = 0.5;                // our time over the peer's
};

struct BarResult {
    std::string bar;     // "every set-up under 10 ms"
    std::string figure;  // "3.2 ms (MainMenu)"
    bool met = false;
};

void printScreenTable(std::ostream& out, const std::string& title, const std::vector<ScreenTimes>& screens);
// The screens whose worst frame or p99 misses its bar.
std::vector<std::string> screensMissingFrameBars(const std::vector<ScreenTimes>& screens, const Bars& bars);
// The frame bars over every screen: set-up, worst frame, worst p99. A screen also in `repeated` (toured
// again) counts with the better of its two runs for each figure.
std::vector<BarResult> frameBars(const std::vector<ScreenTimes>& screens, const Bars& bars,
                                 const std::vector<ScreenTimes>& repeated = {});
void printBars(std::ostream& out, const std::vector<BarResult>& results);
// Peak resident memory of the process so far, from getrusage.
long peakMemoryKilobytes();
// Starts the kernel's high-water mark of resident memory again from the present (/proc/self/clear_refs);
// peakMemoryDuringKilobytes() then tells the peak since (VmHWM), or the process's whole peak when the
// kernel does not allow that.
void resetPeakMemory();
long peakMemoryDuringKilobytes();

}  // namespace bench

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
    double peakMemoryMiB = 128.0;
    double simulationSpeed = 1000.0;  // simulated seconds per wall second
    double peerRatio = 1.0;           // our time over the peer's
};

struct BarResult {
    std::string bar;     // "every set-up under 10 ms"
    std::string figure;  // "3.2 ms (MainMenu)"
    bool met = false;
};

void printScreenTable(std::ostream& out, const std::string& title, const std::vector<ScreenTimes>& screens);
// The frame bars over every screen: set-up, worst frame, worst p99.
std::vector<BarResult> frameBars(const std::vector<ScreenTimes>& screens, const Bars& bars);
void printBars(std::ostream& out, const std::vector<BarResult>& results);
// Peak resident memory of the process so far, from getrusage.
long peakMemoryKilobytes();

}  // namespace bench

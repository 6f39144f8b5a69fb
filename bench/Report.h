#pragma once
// Prints the frame-time table and checks the figures against the targets (a missed target is
// reported, not fatal: benchmarks measure, they do not fail the build).

#include <iosfwd>
#include <vector>

#include "bench/FrameStats.h"

namespace bench {

struct Targets {
    double setupMs = 10.0;
    double maxFrameMs = 33.0;
    double p99FrameMs = 8.0;
};

// Returns the number of targets missed.
int printReport(std::ostream& out, const char* title, const std::vector<ScreenTimes>& screens,
                const Targets& targets);
// Peak resident memory of the process so far, from getrusage.
long peakMemoryKilobytes();

}  // namespace bench

#pragma once
// Timing samples of one screen and the figures the report prints.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Summary {
    double median = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};

// Nearest-rank percentiles.
inline Summary summarise(std::vector<double> samples) {
    Summary summary;
    if (samples.empty()) return summary;
    std::sort(samples.begin(), samples.end());
    auto rank = [&samples](double fraction) {
        const auto index =
            static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size()))) - 1;
        return samples[std::min(index, samples.size() - 1)];
    };
    summary.median = rank(0.5);
    summary.p99 = rank(0.99);
    summary.max = samples.back();
    return summary;
}

struct ScreenTimes {
    std::string name;
    double setupMs = -1.0;  // < 0: not measured
    std::vector<double> updateMs;
    std::vector<double> renderMs;
    std::vector<double> frameMs;   // update + render
    std::vector<double> fill;      // area drawn over the screen's area: 1 is every pixel once
    std::size_t textureBytes = 0;  // most held on the GPU while the screen ran
    long residentKiB = 0;          // the process's most resident memory seen after one of its frames
};

// Draws the director's frame off screen (waiting for the GPU) and adds the frame to `times`: the
// update time given, the render time measured here, and the GPU's texture memory now.
void renderAndRecordFrame(ScreenTimes& times, double updateMs, int width, int height);

}  // namespace bench

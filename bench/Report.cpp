/*
 * Turns collected screen timings into a printed table and a list of pass or fail bars. frameBars
 * reduces the screens to the worst set-up, frame and p99, each with the screen it came from, and
 * printBars writes those results and counts the misses. Both it and printScreenTable work from
 * summarise, so the bars judge the same figures the table shows.
 */
#include "bench/Report.h"

#include <sys/resource.h>

#include <cstdio>
#include <ostream>

namespace bench {
namespace {

// The pattern must take exactly one double. "%.2f ms" with 12.5 and "Hub" gives "12.50 ms (Hub)";
// an empty place leaves the brackets out.
std::string format(const char* pattern, double value, const std::string& where) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, value);
    return where.empty() ? std::string(text) : std::string(text) + " (" + where + ")";
}

}  // namespace

long peakMemoryKilobytes() {
    // The figure is the highest the process has reached so far and never falls, so it covers
    // everything that ran before the call.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

void printScreenTable(std::ostream& out, const std::string& title, const std::vector<ScreenTimes>& screens) {
    char line[256];
    out << "\n" << title << "\n";
    std::snprintf(line, sizeof line, "%-30s %7s %6s  %-20s  %-20s  %-20s %8s\n", "screen", "set-up", "frames",
                  "update med/p99/max", "render med/p99/max", "frame med/p99/max", "tex KiB");
    out << line;
    for (const ScreenTimes& screen : screens) {
        // Percentiles are real samples: of 150 frames, p99 is the 149th smallest, since 148.5
        // rounds up. A screen without frames shows zeros.
        const Summary update = summarise(screen.updateMs);
        const Summary render = summarise(screen.renderMs);
        const Summary frame = summarise(screen.frameMs);
        // The dash stays for a screen whose set-up was never measured, which is stored as a
        // negative time.
        char setup[16] = "-";
        if (screen.setupMs >= 0.0) std::snprintf(setup, sizeof setup, "%.2f", screen.setupMs);
        std::snprintf(line, sizeof line,
                      "%-30s %7s %6zu  %6.2f %6.2f %6.2f  %6.2f %6.2f %6.2f  %6.2f %6.2f %6.2f %8zu\n",
                      screen.name.c_str(), setup, screen.frameMs.size(), update.median, update.p99,
                      update.max, render.median, render.p99, render.max, frame.median, frame.p99, frame.max,
                      screen.textureBytes / 1024);
        out << line;
    }
}

std::vector<BarResult> frameBars(const std::vector<ScreenTimes>& screens, const Bars& bars) {
    // Starting from 0 keeps the -1 of an unmeasured set-up from being picked. On a tie the earlier
    // screen keeps its name.
    double setup = 0.0, worst = 0.0, p99 = 0.0;
    std::string setupAt, worstAt, p99At;
    for (const ScreenTimes& screen : screens) {
        const Summary frame = summarise(screen.frameMs);
        if (screen.setupMs > setup) setup = screen.setupMs, setupAt = screen.name;
        if (frame.max > worst) worst = frame.max, worstAt = screen.name;
        if (frame.p99 > p99) p99 = frame.p99, p99At = screen.name;
    }
    // Set-up and p99 must stay below their bars, while the slowest frame may equal its own. The
    // unrounded values are compared, so a figure printed as equal to its bar can fall on either
    // side.
    return {
        {format("every set-up under %.0f ms", bars.setupMs, ""), format("%.2f ms", setup, setupAt),
         setup < bars.setupMs},
        {format("no frame over %.0f ms, first frames and fades included", bars.maxFrameMs, ""),
         format("%.2f ms", worst, worstAt), worst <= bars.maxFrameMs},
        {format("p99 under %.0f ms on every screen", bars.p99FrameMs, ""), format("%.2f ms", p99, p99At),
         p99 < bars.p99FrameMs},
    };
}

void printBars(std::ostream& out, const std::vector<BarResult>& results) {
    char line[320];
    out << "\nBars\n";
    int missed = 0;
    for (const BarResult& result : results) {
        std::snprintf(line, sizeof line, "  %-58s %-36s %s\n", result.bar.c_str(), result.figure.c_str(),
                      result.met ? "met" : "MISSED");
        out << line;
        if (!result.met) ++missed;
    }
    out << (missed == 0 ? "  every bar met\n" : "  " + std::to_string(missed) + " bar(s) missed\n");
}

}  // namespace bench

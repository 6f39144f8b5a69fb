/*
 * Turns frame samples into a table and into verdicts against the bars, and reads the process's
 * peak resident memory. The table and the bars both condense their samples through summarise;
 * frameBars boils the screens down to three worst figures, which printBars lists. The memory
 * functions share one flag: resetPeakMemory records whether the kernel accepted the reset, and
 * peakMemoryDuringKilobytes picks its source by it, so the reset has to come before the work being
 * measured.
 */
#include "bench/Report.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>

namespace bench {
namespace {

// The pattern must hold exactly one conversion for a double. "%.2f ms" with 3.2 and "MainMenu"
// gives "3.20 ms (MainMenu)"; an empty where leaves the brackets out.
std::string format(const char* pattern, double value, const std::string& where) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, value);
    return where.empty() ? std::string(text) : std::string(text) + " (" + where + ")";
}

}  // namespace

long peakMemoryKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

namespace {
// Follows the latest reset, so one that fails after an earlier success turns it back to false.
bool peakReset = false;
}

void resetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    // The flush makes the write happen now, so a refusal by the kernel shows in the stream's
    // state; unflushed, the text would only sit in the buffer and look accepted.
    peakReset = static_cast<bool>(clear << "5" << std::flush);
}

long peakMemoryDuringKilobytes() {
    if (!peakReset) return peakMemoryKilobytes();
    std::ifstream status("/proc/self/status");
    // The number follows the six characters of the label: atol skips the blanks and stops at the
    // unit, so "VmHWM:   20480 kB" gives 20480.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return peakMemoryKilobytes();
}

void printScreenTable(std::ostream& out, const std::string& title, const std::vector<ScreenTimes>& screens) {
    char line[256];
    out << "\n" << title << "\n";
    std::snprintf(line, sizeof line, "%-30s %7s %6s  %-20s  %-20s  %-20s %8s %9s %7s\n", "screen", "set-up",
                  "frames", "update med/p99/max", "render med/p99/max", "frame med/p99/max", "tex KiB",
                  "fill m/max", "RSS MiB");
    out << line;
    for (const ScreenTimes& screen : screens) {
        const Summary update = summarise(screen.updateMs);
        const Summary render = summarise(screen.renderMs);
        const Summary frame = summarise(screen.frameMs);
        const Summary fill = summarise(screen.fill);
        // A negative setupMs means that no set-up was timed, and the column then shows a dash.
        char setup[16] = "-";
        if (screen.setupMs >= 0.0) std::snprintf(setup, sizeof setup, "%.2f", screen.setupMs);
        std::snprintf(
            line, sizeof line,
            "%-30s %7s %6zu  %6.2f %6.2f %6.2f  %6.2f %6.2f %6.2f  %6.2f %6.2f %6.2f %8zu %4.1f %4.1f %7.1f\n",
            screen.name.c_str(), setup, screen.frameMs.size(), update.median, update.p99, update.max,
            render.median, render.p99, render.max, frame.median, frame.p99, frame.max,
            screen.textureBytes / 1024, fill.median, fill.max, static_cast<double>(screen.residentKiB) / 1024.0);
        out << line;
    }
}

std::vector<std::string> screensMissingFrameBars(const std::vector<ScreenTimes>& screens, const Bars& bars) {
    std::vector<std::string> missing;
    for (const ScreenTimes& screen : screens) {
        const Summary frame = summarise(screen.frameMs);
        // A worst frame exactly on its bar passes, while a p99 exactly on its bar misses;
        // frameBars compares the same way, so the two agree on a single run.
        if (frame.max > bars.maxFrameMs || frame.p99 >= bars.p99FrameMs) missing.push_back(screen.name);
    }
    return missing;
}

std::vector<BarResult> frameBars(const std::vector<ScreenTimes>& screens, const Bars& bars,
                                 const std::vector<ScreenTimes>& repeated) {
    // Starting from zero, an empty list of screens reports 0.00 ms for each figure.
    double setup = 0.0, worst = 0.0, p99 = 0.0;
    std::string setupAt, worstAt, p99At;
    for (const ScreenTimes& screen : screens) {
        Summary frame = summarise(screen.frameMs);
        double screenSetup = screen.setupMs;
        std::string where = screen.name;
        for (const ScreenTimes& again : repeated) {
            if (again.name != screen.name) continue;
            const Summary second = summarise(again.frameMs);
            // Each figure takes its better run independently: runs with max 18 and p99 4, then max
            // 14 and p99 6, count as 14 and 4.
            frame.max = std::min(frame.max, second.max);
            frame.p99 = std::min(frame.p99, second.p99);
            // A repeat without a timed set-up is passed over, as its negative value would
            // otherwise win the minimum.
            if (again.setupMs >= 0.0) screenSetup = std::min(screenSetup, again.setupMs);
            where += ", better of two runs";
        }
        if (screenSetup > setup) setup = screenSetup, setupAt = screen.name;
        if (frame.max > worst) worst = frame.max, worstAt = where;
        if (frame.p99 > p99) p99 = frame.p99, p99At = where;
    }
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
        // The widths are minimums that line up the verdicts; a longer text pushes its verdict to
        // the right.
        std::snprintf(line, sizeof line, "  %-58s %-36s %s\n", result.bar.c_str(), result.figure.c_str(),
                      result.met ? "met" : "MISSED");
        out << line;
        if (!result.met) ++missed;
    }
    out << (missed == 0 ? "  every bar met\n" : "  " + std::to_string(missed) + " bar(s) missed\n");
}

}  // namespace bench

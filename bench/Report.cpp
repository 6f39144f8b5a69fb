#include "bench/Report.h"

#include <sys/resource.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace bench {
namespace {

std::string over(const std::string& screen, const char* what, double limit) {
    char text[160];
    std::snprintf(text, sizeof text, "%s: %s over %.0f ms", screen.c_str(), what, limit);
    return text;
}

}  // namespace

long peakMemoryKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

int printReport(std::ostream& out, const char* title, const std::vector<ScreenTimes>& screens,
                const Targets& targets) {
    char line[256];
    out << "\n" << title << "\n";
    std::snprintf(line, sizeof line, "%-34s %8s %7s  %-20s  %-20s  %-20s %9s\n", "screen", "set-up", "frames",
                  "update med/p99/max", "render med/p99/max", "frame med/p99/max", "tex KiB");
    out << line;
    std::vector<std::string> notes;
    for (const ScreenTimes& screen : screens) {
        const Summary update = summarise(screen.updateMs);
        const Summary render = summarise(screen.renderMs);
        const Summary frame = summarise(screen.frameMs);
        char setup[16] = "-";
        if (screen.setupMs >= 0.0) std::snprintf(setup, sizeof setup, "%.2f", screen.setupMs);
        std::snprintf(line, sizeof line,
                      "%-34s %8s %7zu  %6.2f %6.2f %6.2f  %6.2f %6.2f %6.2f  %6.2f %6.2f %6.2f %9zu\n",
                      screen.name.c_str(), setup, screen.frameMs.size(), update.median, update.p99,
                      update.max, render.median, render.p99, render.max, frame.median, frame.p99, frame.max,
                      screen.textureBytes / 1024);
        out << line;
        if (screen.setupMs > targets.setupMs) notes.push_back(over(screen.name, "set-up", targets.setupMs));
        if (frame.max > targets.maxFrameMs) notes.push_back(over(screen.name, "a frame", targets.maxFrameMs));
        if (frame.p99 > targets.p99FrameMs)
            notes.push_back(over(screen.name, "p99 frame", targets.p99FrameMs));
    }
    for (const std::string& note : notes) out << "  target missed: " << note << "\n";
    if (notes.empty()) {
        std::snprintf(line, sizeof line,
                      "  all targets met (set-up < %.0f ms, every frame < %.0f ms, p99 < %.0f ms)\n",
                      targets.setupMs, targets.maxFrameMs, targets.p99FrameMs);
        out << line;
    }
    out << "  peak memory so far: " << peakMemoryKilobytes() / 1024 << " MiB\n";
    return static_cast<int>(notes.size());
}

}  // namespace bench

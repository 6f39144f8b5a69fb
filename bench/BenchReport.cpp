// bench_report (`make bench`): the whole game toured with rendering (headless, off-screen EGL on
// llvmpipe), played by the autoplay bot, with its frame times per screen and a chart; the headless
// simulation speed with no rendering; the same play-through written as PNG frames and as a video; our
// renderer against SDL2's own 2D renderer on the cleaning screen's draw list; every compiled scene file on
// its own. Each bar is printed as met or missed.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "activities/ActivityTable.h"
#include "app/AppDelegate.h"
#include "bench/GameTour.h"
#include "bench/OutputBench.h"
#include "bench/PeerBench.h"
#include "bench/Report.h"
#include "bench/SceneFilesBench.h"
#include "bench/TourChart.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
// Enough frames that p99 is not simply the worst one (the first, which waits for its pictures).
constexpr int kFramesPerSceneFile = 300;

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "15 cores, load average 7.2" (the 1-minute figure): other work on the machine shows in every figure,
// so the report says how busy it was.
std::string machineLoad() {
    double load = -1.0;
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1) load = -1.0;
        std::fclose(file);
    }
    return std::to_string(std::thread::hardware_concurrency()) + " cores, load average " +
           (load >= 0.0 ? fixed(load, 1) : std::string("unknown"));
}

// `bench_report` runs every part; `bench_report tour sim` only those named (tour, sim, output, peer,
// scenes), for measuring one change without the long output runs; `only=dressup,eating` limits the tour;
// `--draw-covered` has the renderer draw the nodes it would leave out, to see what that saves.
bool isOption(const std::string& arg) { return arg.rfind("only=", 0) == 0 || arg.rfind("--", 0) == 0; }

bool wanted(int argc, char** argv, const std::string& part) {
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == part) return true;
        named = named || !isOption(arg);
    }
    return !named;
}

bool hasOption(int argc, char** argv, const std::string& option) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] == option) return true;
    return false;
}

std::vector<std::string> tourActivities(int argc, char** argv) {
    std::vector<std::string> activities;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("only=", 0) != 0) continue;
        std::size_t from = 5;
        while (from <= arg.size()) {
            const std::size_t comma = std::min(arg.find(',', from), arg.size());
            if (comma > from) activities.push_back(arg.substr(from, comma - from));
            from = comma + 1;
        }
    }
    return activities;
}

// Where the slowest frames' time went, so a spike can be told from the neighbours' load.
void printSlowestFrames(std::ostream& out, const bench::TourResult& tour, std::size_t count) {
    std::vector<const bench::TourFrame*> slowest;
    for (const bench::TourFrame& frame : tour.frames) slowest.push_back(&frame);
    count = std::min(count, slowest.size());
    std::partial_sort(
        slowest.begin(), slowest.begin() + static_cast<std::ptrdiff_t>(count), slowest.end(),
        [](const bench::TourFrame* a, const bench::TourFrame* b) { return a->frameMs > b->frameMs; });
    out << "  the " << count
        << " slowest frames (ms): frame = update + render; uploads are part of the render\n";
    char line[256];
    for (std::size_t i = 0; i < count; ++i) {
        const bench::TourFrame& frame = *slowest[i];
        std::snprintf(line, sizeof line,
                      "    %-32s t=%7.2f s  frame %6.2f  update %6.2f  render %6.2f  (%d uploads %5.2f)%s\n",
                      tour.screens[frame.screen].name.c_str(), frame.gameSeconds, frame.frameMs,
                      frame.updateMs, frame.renderMs, frame.uploads, frame.uploadMs,
                      frame.fadeOpacity > 0 ? "  in a fade" : "");
        out << line;
    }
}

// The activities to tour again for these screens: the activity screens' own; the launch, menu and hub
// come with any tour, so for those alone the hub's first activity takes the bot there.
std::vector<std::string> repeatActivities(const std::vector<std::string>& screens) {
    std::vector<std::string> activities;
    for (const ActivityRow& activity : activityTable())
        if (std::find(screens.begin(), screens.end(), activity.className) != screens.end())
            activities.push_back(activity.name);
    if (activities.empty() && !activityTable().empty()) activities.push_back(activityTable().front().name);
    return activities;
}

}  // namespace

int main(int argc, char** argv) {
    easel::Log::setEchoLevel(easel::LogLevel::Error);
    easel::Files& files = easel::Files::instance();
    files.setAssetRoot(CHALKWICK_ASSET_ROOT);
    files.addSearchPath(CHALKWICK_COMPILED_ASSETS_DIR);
    if (easel::Graphics::instance().renderer() == nullptr) {
        std::cerr << "bench_report: no off-screen GL (EGL surfaceless); nothing to measure\n";
        return 1;
    }
    const bool drawCovered = hasOption(argc, argv, "--draw-covered");
    easel::Graphics::instance().renderer()->setHidingCovered(!drawCovered);
    std::cout
        << "bench_report: " << kWidth << " x " << kHeight << " frames with "
        << easel::Graphics::instance().contextDescription() << "\n"
        << "times in ms; frame = input + update + render (render waits for the GPU); the machine may be\n"
        << "shared with other work, which shows in the worst frames first\n"
        << "machine at the start: " << machineLoad() << "\n";
    const bench::Bars bars;
    std::vector<bench::BarResult> results;

    if (wanted(argc, argv, "tour")) {
        const long startupKiB = bench::peakMemoryKilobytes();
        bench::resetPeakMemory();
        const std::string loadBefore = machineLoad();
        const bench::TourResult tour = bench::benchGameTour(kWidth, kHeight, tourActivities(argc, argv));
        const long tourKiB = bench::peakMemoryDuringKilobytes();
        const std::string loadAfter = machineLoad();
        bench::printScreenTable(std::cout, "The game toured by the autoplay bot, screen by screen",
                                tour.screens);
        printSlowestFrames(std::cout, tour, 12);
        std::cout << "  " << tour.frames.size() << " frames over " << fixed(tour.simulatedSeconds, 1)
                  << " s of game time; the bot: "
                  << (tour.completed ? "played every activity it knows" : "got stuck") << "\n"
                  << "  machine before the tour: " << loadBefore << "; after: " << loadAfter << "\n";
        if (!tour.completed) std::cout << tour.report;
        std::string problem;
        const std::string chart =
            bench::drawTourChart(tour, CHALKWICK_BENCH_OUTPUT_DIR, bars.maxFrameMs, problem);
        std::cout << "  chart of the tour: " << (chart.empty() ? "not drawn, " + problem : chart) << "\n";
        // The whole process's peak is the higher of the two: the counter was set back at the tour's start.
        const long wholeKiB = std::max(startupKiB, tourKiB);
        std::cout
            << "  peak RSS of the whole process: " << fixed(static_cast<double>(wholeKiB) / 1024.0, 1)
            << " MiB; " << fixed(static_cast<double>(tourKiB) / 1024.0, 1) << " MiB during the tour, "
            << fixed(static_cast<double>(startupKiB) / 1024.0, 1)
            << " MiB before it, while the GL driver started (its compiler's pages, handed back after)\n";

        // Frame times follow the neighbours' load: a screen that missed a bar is toured once more, and a
        // bar counts as missed only when it is missed both times.
        std::vector<bench::ScreenTimes> repeated;
        const std::vector<std::string> again = bench::screensMissingFrameBars(tour.screens, bars);
        if (!again.empty()) {
            const std::vector<std::string> activities = repeatActivities(again);
            std::string names;
            for (const std::string& name : again) names += (names.empty() ? "" : ", ") + name;
            const std::string repeatBefore = machineLoad();
            const bench::TourResult repeat = bench::benchGameTour(kWidth, kHeight, activities);
            bench::printScreenTable(
                std::cout, "Toured again, for the screens that missed a bar (" + names + ")", repeat.screens);
            printSlowestFrames(std::cout, repeat, 6);
            std::cout << "  machine before the repeat: " << repeatBefore << "; after: " << machineLoad()
                      << "\n";
            for (const bench::ScreenTimes& screen : repeat.screens)
                if (std::find(again.begin(), again.end(), screen.name) != again.end())
                    repeated.push_back(screen);
        }
        results = bench::frameBars(tour.screens, bars, repeated);
        const double wholeMiB = static_cast<double>(wholeKiB) / 1024.0;
        results.push_back({"peak RSS of the whole process, GL start and tour, under " +
                               fixed(bars.peakMemoryMiB, 0) + " MiB",
                           fixed(wholeMiB, 1) + " MiB", wholeMiB < bars.peakMemoryMiB});
        std::cout << std::flush;
    }

    // No GL from here on for the simulation: the plain headless runner has none either.
    easel::Graphics::instance().shutdown();
    if (wanted(argc, argv, "sim")) {
        const bench::SimulationSpeed simulation = bench::benchSimulation();
        const double speed =
            simulation.wallSeconds > 0.0 ? simulation.simulatedSeconds / simulation.wallSeconds : 0.0;
        std::cout << "\nHeadless simulation, no rendering: " << fixed(simulation.simulatedSeconds, 1)
                  << " s of game in " << fixed(simulation.wallSeconds, 3) << " s of wall time"
                  << (simulation.completed ? "" : " (the bot got stuck)") << "\n";
        results.push_back(
            {"headless simulation at least " + fixed(bars.simulationSpeed, 0) + " game s per wall s",
             fixed(speed, 0) + " game s / s", speed >= bars.simulationSpeed});
        std::cout << std::flush;
    }

    if (wanted(argc, argv, "output")) {
        // Frames and a video of the same play-through, as `--frames DIR --every 0.0333` and `--video`.
        const std::filesystem::path framesFolder =
            std::filesystem::temp_directory_path() / ("chalkwick-bench-frames-" + std::to_string(::getpid()));
        const bench::OutputSpeed frames = bench::benchFrameOutput(framesFolder.string());
        const std::string videoPath = std::string(CHALKWICK_BENCH_OUTPUT_DIR) + "/tour.mp4";
        const bench::OutputSpeed video = bench::benchVideoOutput(videoPath);
        std::cout << "\nThe player writing the autoplay at 30 fps, in its own process (start, play, render,\n"
                  << "encode, write):\n"
                  << "  --frames: " << frames.frames << " PNG frames of 960 x 640 in "
                  << fixed(frames.wallSeconds, 2) << " s" << (frames.completed ? "" : " (the run failed)")
                  << "\n"
                  << "  --video:  " << fixed(video.wallSeconds, 2) << " s; "
                  << (video.line.empty() ? "no video written" : video.line) << "\n";
        results.push_back(
            {"--frames at " + fixed(bars.outputFramesPerSecond, 0) + " or more frames per wall second",
             fixed(frames.framesPerSecond(), 0) + " frames/s",
             frames.completed && frames.framesPerSecond() >= bars.outputFramesPerSecond});
        results.push_back(
            {"--video at " + fixed(bars.outputFramesPerSecond, 0) + " or more frames per wall second",
             fixed(video.framesPerSecond(), 0) + " frames/s",
             video.completed && video.framesPerSecond() >= bars.outputFramesPerSecond});
        std::cout << std::flush;
    }

    if (wanted(argc, argv, "peer")) {
        for (const bench::PeerScreen screen : {bench::PeerScreen::Cleaning, bench::PeerScreen::Hub}) {
            const bench::PeerResult peer = bench::benchPeer(kWidth, kHeight, screen);
            bench::printPeer(std::cout, peer);
            const std::string bar = "our renderer over SDL2's, at most " + fixed(bars.peerRatio, 1) + " (" +
                                    (screen == bench::PeerScreen::Cleaning ? "cleaning" : "hub") + ")";
            if (peer.measured)
                results.push_back({bar, fixed(peer.ratio(), 2), peer.ratio() <= bars.peerRatio});
            else
                results.push_back({bar, "not measured", false});
            std::cout << std::flush;
        }
    }

    easel::Graphics::instance().shutdown();
    if (wanted(argc, argv, "scenes") && easel::Graphics::instance().renderer() != nullptr) {
        for (const char* folder : AppDelegate::kSearchPaths) files.addSearchPath(folder);
        bench::printScreenTable(
            std::cout, "Scene files, each on its own (first animation looped)",
            bench::benchSceneFiles(CHALKWICK_COMPILED_ASSETS_DIR, kFramesPerSceneFile, kWidth, kHeight));
    }

    std::cout << "\nmachine at the end: " << machineLoad() << "\n";
    bench::printBars(std::cout, results);
    easel::Graphics::instance().shutdown();
    return 0;
}

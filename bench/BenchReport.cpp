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
// scenes), for measuring one change without the long output runs; `only=dressup,eating` limits the tour.
bool wanted(int argc, char** argv, const std::string& part) {
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == part) return true;
        named = named || arg.rfind("only=", 0) != 0;
    }
    return !named;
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
    std::cout
        << "bench_report: " << kWidth << " x " << kHeight << " frames with "
        << easel::Graphics::instance().contextDescription() << "\n"
        << "times in ms; frame = input + update + render (render waits for the GPU); the machine may be\n"
        << "shared with other work, which shows in the worst frames first\n"
        << "machine at the start: " << machineLoad() << "\n";
    const bench::Bars bars;
    std::vector<bench::BarResult> results;

    if (wanted(argc, argv, "tour")) {
        const bench::TourResult tour = bench::benchGameTour(kWidth, kHeight, tourActivities(argc, argv));
        const long peakKiB = bench::peakMemoryKilobytes();
        bench::printScreenTable(std::cout, "The game toured by the autoplay bot, screen by screen",
                                tour.screens);
        std::cout << "  " << tour.frames.size() << " frames over " << fixed(tour.simulatedSeconds, 1)
                  << " s of game time; the bot: "
                  << (tour.completed ? "played every activity it knows" : "got stuck") << "\n";
        if (!tour.completed) std::cout << tour.report;
        std::string problem;
        const std::string chart =
            bench::drawTourChart(tour, CHALKWICK_BENCH_OUTPUT_DIR, bars.maxFrameMs, problem);
        std::cout << "  chart of the tour: " << (chart.empty() ? "not drawn, " + problem : chart) << "\n";
        results = bench::frameBars(tour.screens, bars);
        results.push_back(
            {"peak RSS of the process under " + fixed(bars.peakMemoryMiB, 0) + " MiB (after the tour)",
             fixed(static_cast<double>(peakKiB) / 1024.0, 1) + " MiB",
             static_cast<double>(peakKiB) / 1024.0 < bars.peakMemoryMiB});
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
        results.push_back({"--frames at 30 or more frames per wall second",
                           fixed(frames.framesPerSecond(), 0) + " frames/s",
                           frames.completed && frames.framesPerSecond() >= 30.0});
        results.push_back({"--video at 30 or more frames per wall second",
                           fixed(video.framesPerSecond(), 0) + " frames/s",
                           video.completed && video.framesPerSecond() >= 30.0});
        std::cout << std::flush;
    }

    if (wanted(argc, argv, "peer")) {
        const bench::PeerResult peer = bench::benchPeer(kWidth, kHeight);
        bench::printPeer(std::cout, peer);
        if (peer.measured)
            results.push_back({"our renderer over SDL2's, at most " + fixed(bars.peerRatio, 1),
                               fixed(peer.ratio(), 2), peer.ratio() <= bars.peerRatio});
        else
            results.push_back(
                {"our renderer over SDL2's, at most " + fixed(bars.peerRatio, 1), "not measured", false});
        std::cout << std::flush;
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

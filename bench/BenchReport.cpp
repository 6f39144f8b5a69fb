// bench_report (`make bench`): frame times of the real game and of every scene file, headless with
// off-screen rendering (EGL surfaceless, llvmpipe), against the targets: every screen set up within
// 10 ms, no frame over 33 ms (scene changes included), p99 under 8 ms.

#include <iostream>

#include "app/AppDelegate.h"
#include "bench/GameTour.h"
#include "bench/Report.h"
#include "bench/SceneFilesBench.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
// Enough frames that p99 is not simply the worst one (the first, which waits for its pictures).
constexpr int kFramesPerSceneFile = 300;

}  // namespace

int main() {
    easel::Log::setEchoLevel(easel::LogLevel::Error);
    easel::Files& files = easel::Files::instance();
    files.setAssetRoot(CHALKWICK_ASSET_ROOT);
    files.addSearchPath(CHALKWICK_COMPILED_ASSETS_DIR);
    if (easel::Graphics::instance().renderer() == nullptr) {
        std::cerr << "bench_report: no off-screen GL (EGL surfaceless); nothing to measure\n";
        return 1;
    }
    std::cout << "bench_report: " << kWidth << " x " << kHeight << " frames with "
              << easel::Graphics::instance().contextDescription() << "\n"
              << "times in ms; frame = input + update + render (render waits for the GPU)\n";
    const bench::Targets targets;

    bool completed = false;
    std::string problem;
    const std::vector<bench::ScreenTimes> game = bench::benchGameTour(kWidth, kHeight, completed, problem);
    bench::printReport(std::cout, "The game, screen by screen (launch -> menu -> hub -> cleaning)", game,
                       targets);
    if (!completed) std::cout << "  tour cut short: " << problem << "\n";

    for (const char* folder : AppDelegate::kSearchPaths) files.addSearchPath(folder);
    const std::vector<bench::ScreenTimes> scenes =
        bench::benchSceneFiles(CHALKWICK_COMPILED_ASSETS_DIR, kFramesPerSceneFile, kWidth, kHeight);
    bench::printReport(std::cout, "Scene files, each on its own (first animation looped)", scenes, targets);

    easel::Graphics::instance().shutdown();
    return 0;
}

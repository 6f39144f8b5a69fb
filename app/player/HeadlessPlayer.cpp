#include "app/player/HeadlessPlayer.h"

#include <cstdio>
#include <memory>

#include "app/player/PlayerSetup.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/OffscreenFrames.h"
#include "engine/platform/Files.h"
#include "engine/render/ScreenCapture.h"
#include "engine/video/VideoRecording.h"
#include "simhost/SimulatedHost.h"
#include "tools/autoplay/Autoplay.h"

namespace player {
namespace {

// With nothing else to do a headless run shows the launch and stops.
constexpr double kDefaultSeconds = 10.0;

bool runScriptFile(easel::HeadlessHost& host, const std::string& path) {
    const auto text = easel::Files::instance().readText(path);
    if (!text) {
        std::fprintf(stderr, "chalkwick: cannot read script %s\n", path.c_str());
        return false;
    }
    const easel::ScriptParseResult script = easel::parseScript(*text);
    for (const std::string& error : script.errors)
        std::fprintf(stderr, "chalkwick: %s: %s\n", path.c_str(), error.c_str());
    if (!script.errors.empty()) return false;
    std::string error;
    if (!host.runScript(script.commands, error)) {
        std::fprintf(stderr, "chalkwick: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int runHeadless(const easel::CommandLine& options) {
    prepareFiles(options);
    std::unique_ptr<SimulatedHost> simulatedHost = startSimulatedHost(options);

    // GL starts only when frames or a video are wanted, so plain runs and tests need no GPU.
    std::unique_ptr<easel::OffscreenFrames> frames;
    std::unique_ptr<easel::VideoRecording> video;
    easel::HostHooks hooks = gameHooks(*simulatedHost);
    if (!options.framesDir.empty())
        frames = std::make_unique<easel::OffscreenFrames>(options.framesDir, options.every,
                                                          options.windowWidth, options.windowHeight);
    // A photo taken in a frame is written before the next one, so its answer comes on the same frame
    // in every run, however fast the simulated clock goes.
    hooks.afterFrame = [&frames, &video](double time) {
        easel::waitForScreenCaptures();
        if (frames) frames->afterFrame(time);
        if (video) video->afterFrame(time);
    };

    easel::HeadlessOptions hostOptions;
    hostOptions.windowPixels =
        easel::Size(static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight));
    easel::HeadlessHost host(hostOptions, hooks);
    host.install();
    // The video's sound is mixed from the calls the host records.
    if (!options.videoFile.empty())
        video = std::make_unique<easel::VideoRecording>(options.videoFile, host.sounds(), options.windowWidth,
                                                        options.windowHeight);

    bool good = launchGame();
    if (!good) std::fprintf(stderr, "chalkwick: the game did not launch\n");
    if (good && !options.scriptFile.empty()) good = runScriptFile(host, options.scriptFile);
    if (good && options.autoplay) {
        std::string report;
        good = runAutoplay(host, options.autoplayNames, report);
        std::fputs(report.c_str(), stdout);
        if (!good) std::fprintf(stderr, "chalkwick: autoplay did not finish\n");
    }
    if (good && options.seconds > 0) host.advance(options.seconds - host.time());
    if (good && options.scriptFile.empty() && !options.autoplay && options.seconds <= 0)
        host.advance(kDefaultSeconds);

    if (!options.dumpFile.empty() && !host.writeDump(options.dumpFile)) good = false;
    if (frames) {
        frames->flush();
        std::printf("chalkwick: %d frames written to %s\n", frames->framesWritten(),
                    options.framesDir.c_str());
    }
    if (video) {
        if (video->finish())
            std::printf("chalkwick: video written to %s (%lld frames, %.1f s, %s)\n", video->path().c_str(),
                        video->framesWritten(), static_cast<double>(video->framesWritten()) / 30.0,
                        video->description().c_str());
        else
            good = false;
    }
    shutDownGame();
    return good ? 0 : 1;
}

}  // namespace player

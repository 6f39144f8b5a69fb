#include "app/player/HeadlessPlayer.h"

#include <cstdio>
#include <memory>

#include "app/player/PlayerSetup.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/OffscreenFrames.h"
#include "engine/platform/Files.h"
#include "simhost/SimulatedHost.h"
#include "tools/autoplay/Autoplay.h"

namespace player {
namespace {

// With nothing else to do a headless run shows the launch and stops.
constexpr double kDefaultSeconds = 10.0;

// The exit codes of `--help`: a run that failed tells why, so outside checks can tell a bot that
// could not finish from a game that could not go on.
enum ExitCode : int { kDone = 0, kGameFailed = 1, kBotFailed = 3, kAssetMissing = 4 };

// With --loops every round ends with a line, flushed at once, so a watcher can sample the process
// between rounds; the round's frames are written first, so no backlog of them is sampled.
AutoplayOutcome playRounds(easel::HeadlessHost& host, const easel::CommandLine& options,
                           easel::OffscreenFrames* frames) {
    AutoplayOutcome outcome = AutoplayOutcome::Done;
    for (int round = 1; round <= options.loops; ++round) {
        std::string report;
        runAutoplay(host, options.autoplayNames, report, &outcome);
        if (frames != nullptr) frames->flush();
        std::fputs(report.c_str(), stdout);
        if (options.loops > 1)
            std::printf("autoplay: round %d of %d ended (t=%.1f s)\n", round, options.loops, host.time());
        std::fflush(stdout);
        if (outcome != AutoplayOutcome::Done) break;
    }
    return outcome;
}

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

    // GL starts only when frames are wanted, so plain runs and tests need no GPU.
    std::unique_ptr<easel::OffscreenFrames> frames;
    easel::HostHooks hooks = gameHooks(*simulatedHost);
    if (!options.framesDir.empty()) {
        frames = std::make_unique<easel::OffscreenFrames>(options.framesDir, options.every,
                                                          options.windowWidth, options.windowHeight);
        hooks.afterFrame = [&frames](double time) { frames->afterFrame(time); };
    }

    easel::HeadlessOptions hostOptions;
    hostOptions.windowPixels =
        easel::Size(static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight));
    easel::HeadlessHost host(hostOptions, hooks);
    host.install();

    bool good = launchGame();
    bool botFailed = false;
    if (!good) std::fprintf(stderr, "chalkwick: the game did not launch\n");
    if (good && !options.scriptFile.empty()) good = runScriptFile(host, options.scriptFile);
    if (good && options.autoplay) {
        const AutoplayOutcome outcome = playRounds(host, options, frames.get());
        good = outcome == AutoplayOutcome::Done;
        botFailed = outcome == AutoplayOutcome::BotFailed;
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
    shutDownGame();
    if (good) return kDone;
    if (const std::size_t missing = easel::Files::instance().missingFiles(); missing > 0) {
        std::fprintf(stderr, "chalkwick: %zu file%s the game asked for %s missing (see the log)\n", missing,
                     missing == 1 ? "" : "s", missing == 1 ? "was" : "were");
        return kAssetMissing;
    }
    return botFailed ? kBotFailed : kGameFailed;
}

}  // namespace player

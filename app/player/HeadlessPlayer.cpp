#include "app/player/HeadlessPlayer.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "activities/ActivityTable.h"
#include "app/player/BannerStrip.h"
#include "app/player/PlayerSetup.h"
#include "app/player/RunProgress.h"
#include "engine/base/Log.h"
#include "engine/base/RecordLimit.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/OffscreenFrames.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/video/VideoModule.h"
#include "simhost/SimulatedHost.h"
#include "tools/autoplay/Autoplay.h"

namespace player {
namespace {

// With nothing else to do a headless run shows the launch and stops.
constexpr double kDefaultSeconds = 10.0;

// With --loops every round ends with a line, flushed at once, so a watcher can sample the process
// between rounds; the round's frames are written first, so no backlog of them is sampled.
AutoplayOutcome playRounds(easel::HeadlessHost& host, const PlayerFlags& flags,
                           easel::OffscreenFrames* frames, RunProgress* progress) {
    const int rounds = flags.loops;
    AutoplayOutcome outcome = AutoplayOutcome::Done;
    for (int round = 1; round <= rounds; ++round) {
        if (progress != nullptr) progress->roundStarted(round);
        std::string report;
        runAutoplay(host, flags.autoplayNames, report, &outcome);
        if (frames != nullptr) frames->flush();
        std::fputs(report.c_str(), stdout);
        if (rounds > 1)
            std::printf("autoplay: round %d of %d ended (t=%.1f s)\n", round, rounds, host.time());
        std::fflush(stdout);
        if (outcome != AutoplayOutcome::Done) break;
    }
    return outcome;
}

// Only long runs say how far they are: frames, a video, several rounds.
std::unique_ptr<RunProgress> progressFor(const easel::CommandLine& options, const PlayerFlags& flags) {
    if (options.framesDir.empty() && options.videoFile.empty() && flags.loops <= 1) return nullptr;
    ProgressPlan plan;
    plan.rounds = flags.autoplay ? flags.loops : 1;
    if (flags.autoplay) {
        // The activities autoplay will play, as it picks them (unknown names are skipped).
        if (flags.autoplayNames.empty())
            for (const ActivityRow& activity : activityTable()) plan.activities.emplace_back(activity.name);
        for (const std::string& name : flags.autoplayNames)
            if (findActivity(name) != nullptr) plan.activities.push_back(name);
    }
    if (options.seconds > 0)
        plan.endSeconds = options.seconds;
    else if (options.scriptFile.empty() && !flags.autoplay)
        plan.endSeconds = kDefaultSeconds;
    return std::make_unique<RunProgress>(stderr, isatty(STDERR_FILENO) == 1, std::move(plan));
}

// The whole script is read and checked before the game starts, so a broken replay runs nothing.
std::optional<std::vector<easel::ScriptCommand>> loadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        std::fprintf(stderr, "chalkwick: cannot read script %s\n", path.c_str());
        return std::nullopt;
    }
    easel::ScriptParseResult script = easel::parseScript(text.str());
    for (const std::string& error : script.errors)
        std::fprintf(stderr, "chalkwick: %s: %s\n", path.c_str(), error.c_str());
    if (!script.errors.empty()) return std::nullopt;
    return std::move(script.commands);
}

}  // namespace

int runHeadless(const easel::CommandLine& options, const PlayerFlags& flags) {
    std::optional<std::vector<easel::ScriptCommand>> script;
    if (!options.scriptFile.empty()) {
        script = loadScript(options.scriptFile);
        if (!script) return kExitBadScript;
    }

    prepareFiles(options, flags);
    // Only a dump reads the whole record of a run; a soak of hours keeps just the latest entries.
    if (options.dumpFile.empty()) easel::setRecordLimit(easel::kQuietRecordLimit);
    std::unique_ptr<SimulatedHost> simulatedHost = startSimulatedHost(flags);

    // GL starts only when frames or a video are wanted, so plain runs and tests need no GPU.
    std::unique_ptr<easel::OffscreenFrames> frames;
    std::unique_ptr<easel::VideoRecorder> video;
    easel::HostHooks hooks = gameHooks(*simulatedHost);
    // Frames and the video show the banner as the phone does, over the game; the game's own photo
    // never has it.
    if (!options.framesDir.empty()) {
        frames = std::make_unique<easel::OffscreenFrames>(options.framesDir, options.every,
                                                          options.windowWidth, options.windowHeight);
        frames->setOverlay(bannerOverlay(*simulatedHost));
    }
    std::unique_ptr<RunProgress> progress = progressFor(options, flags);
    const easel::HeadlessHost* running = nullptr;
    if (frames || !options.videoFile.empty() || progress) {
        hooks.afterFrame = [&frames, &video, &progress, &running,
                            scene = static_cast<const easel::Scene*>(nullptr),
                            sceneClass = std::string()](double time) mutable {
            if (frames) frames->afterFrame(time);
            if (video) video->afterFrame(time);
            if (progress && running != nullptr) {
                // The class is looked up only when the scene changes: this runs every frame.
                if (const easel::Scene* now = easel::Director::instance().getRunningScene(); now != scene) {
                    scene = now;
                    sceneClass = running->runningSceneClass();
                }
                progress->afterFrame(time, sceneClass);
            }
        };
    }

    easel::HeadlessOptions hostOptions;
    hostOptions.windowPixels =
        easel::Size(static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight));
    easel::HeadlessHost host(hostOptions, hooks);
    host.install();
    applyRunFlags(flags);
    running = &host;
    // The video's sound is mixed from the calls the host records. Without its module no run could give
    // what was asked, so none starts.
    if (!options.videoFile.empty()) {
        std::string error;
        video = easel::startVideoRecording(options.videoFile, host.sounds(), options.windowWidth,
                                           options.windowHeight, error);
        if (!video) {
            std::fprintf(stderr, "chalkwick: --video: %s\n", error.c_str());
            return kExitGameFailed;
        }
        video->setOverlay(bannerOverlay(*simulatedHost));
    }

    bool good = launchGame();
    bool botFailed = false;
    if (!good) std::fprintf(stderr, "chalkwick: the game did not launch\n");
    if (good && script) {
        std::string error;
        good = host.runScript(*script, error);
        if (!good) std::fprintf(stderr, "chalkwick: %s: %s\n", options.scriptFile.c_str(), error.c_str());
    }
    if (good && flags.autoplay) {
        const AutoplayOutcome outcome = playRounds(host, flags, frames.get(), progress.get());
        good = outcome == AutoplayOutcome::Done;
        botFailed = outcome == AutoplayOutcome::BotFailed;
        if (!good) std::fprintf(stderr, "chalkwick: autoplay did not finish\n");
    }
    if (good && options.seconds > 0) host.advance(options.seconds - host.time());
    if (good && options.scriptFile.empty() && !flags.autoplay && options.seconds <= 0)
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
    // Their writers are joined before GL goes. GL may have started without them too (the dress-up
    // photo captures the screen), and its driver's threads must end before the process does.
    frames.reset();
    video.reset();
    easel::Graphics::instance().releaseAll();
    if (good) return kExitDone;
    if (const std::size_t missing = easel::Files::instance().missingFiles(); missing > 0) {
        std::fprintf(stderr, "chalkwick: %zu file%s the game asked for %s missing (see the log)\n", missing,
                     missing == 1 ? "" : "s", missing == 1 ? "was" : "were");
        return kExitAssetMissing;
    }
    return botFailed ? kExitBotFailed : kExitGameFailed;
}

}  // namespace player

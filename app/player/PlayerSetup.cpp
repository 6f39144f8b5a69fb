/*
 * The steps that the windowed and the headless player share around a run. Both call them in one
 * order: prepareFiles, startSimulatedHost, gameHooks, applyRunFlags, launchGame and at the end
 * shutDownGame. They work mostly on the engine's process-wide instances, so what a run sets there
 * stays until shutDownGame clears it. The hooks tie the engine's host to the simulated phone and
 * to the application object, which does not exist until launchGame runs the start hook.
 */
#include "app/player/PlayerSetup.h"

#include <filesystem>

#include "activities/ActivityTable.h"
#include "app/AppDelegate.h"
#include "app/StartHook.h"
#include "bridge/MessageBridge.h"
#include "services/promotion/ParentalGate.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/net/Http.h"
#include "engine/net/UrlOpener.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/GlScreenCapture.h"
#include "simhost/SimulatedHost.h"

namespace player {

// Finds the data next to the running program, whatever the working directory. The link
// /proc/self/exe names the binary on Linux; where it cannot be read the result is empty and
// prepareFiles falls back to the folders fixed at build time.
std::optional<InstalledData> installedData() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    // A relative CHALKWICK_INSTALLED_DATA is resolved from the program's folder: if it were
    // ../share/x, a program in /opt/bin would look in /opt/share/x. The .. is folded as text,
    // without touching the disk.
    const std::filesystem::path data = (program.parent_path() / CHALKWICK_INSTALLED_DATA).lexically_normal();
    InstalledData installed{(data / "assets").string(), (data / "compiled").string()};
    // Both folders must exist, so assets from an installation are never paired with compiled
    // scenes from a build. The error argument keeps a failed lookup from throwing.
    if (!std::filesystem::is_directory(installed.assetRoot, error) ||
        !std::filesystem::is_directory(installed.compiledDir, error))
        return std::nullopt;
    return installed;
}

void prepareFiles(const easel::CommandLine& options, const PlayerFlags& flags) {
    easel::Files& files = easel::Files::instance();
    // Named before the start hook runs: the default folder below carries the name.
    files.setAppName(AppDelegate::kAppName);
    // For each folder a command-line value wins, then the installed data, then the build's own
    // path.
    const std::optional<InstalledData> installed = installedData();
    const std::string assetRoot = installed ? installed->assetRoot : CHALKWICK_ASSET_ROOT;
    const std::string compiledDir = installed ? installed->compiledDir : CHALKWICK_COMPILED_ASSETS_DIR;
    files.setAssetRoot(options.assetRoot.empty() ? assetRoot : options.assetRoot);
    // Compiled scene files are build outputs, found before the launch appends the asset folders.
    files.addSearchPath(flags.compiledDir.empty() ? compiledDir : flags.compiledDir);
    easel::Log::info("assets from %s, compiled scenes from %s", files.assetRoot().c_str(),
                     files.searchPaths().back().c_str());
    // The folder is set before the settings open, because their database is placed inside it.
    files.setWritableFolder(options.stateDir.empty() ? files.defaultWritableFolder() : options.stateDir);
    easel::Settings::instance().open(
        (std::filesystem::path(files.writableFolder()) / "settings.db").string());
}

void applyRunFlags(const PlayerFlags& flags) {
    // Without a view the letterbox choice is dropped. Set before launch, it lasts, since the
    // launch makes a view only when there is none.
    if (easel::View* view = easel::Director::instance().getView())
        view->setLetterbox(flags.keepAspect, kWallColor);
    ParentalGate::setOnForThisRun(flags.parentalGate);
}

// The handlers keep a reference to flags and write into it while the command line is parsed, so
// flags must outlive the returned program.
easel::CommandLineProgram playerCommandLine(PlayerFlags& flags) {
    easel::CommandLineProgram program;
    program.name = "chalkwick";
    program.extras.push_back({"--autoplay", "NAME,...", "activity names",
                              [&flags](const char* value) {
                                  flags.autoplay = true;
                                  // A null value means the flag came without names; the list stays
                                  // empty, which stands for all activities.
                                  if (value != nullptr) flags.autoplayNames = easel::splitNames(value);
                                  return true;
                              },
                              true});
    program.extras.push_back({"--banner", "PX", "a height in pixels", [&flags](const char* value) {
                                  return easel::parsePixels(value, flags.bannerPixels, 0);
                              }});
    program.extras.push_back({"--loops", "N", "a whole number of rounds from 1", [&flags](const char* value) {
                                  return easel::parsePixels(value, flags.loops, 1);
                              }});
    program.extras.push_back({"--compiled", "DIR", "a folder", [&flags](const char* value) {
                                  std::error_code error;
                                  // Made absolute here, so a relative folder is taken from the
                                  // working directory at parse time. If that fails the text is
                                  // kept as typed; an empty value makes the handler return false.
                                  const std::filesystem::path folder =
                                      std::filesystem::absolute(value, error);
                                  flags.compiledDir = error ? std::string(value) : folder.string();
                                  return value[0] != '\0';
                              }});
    // The assignment is also the return value: it sets the flag and reports success in one
    // expression. The next two flags work the same way.
    program.extras.push_back(
        {"--parental-gate", "", "", [&flags](const char*) { return flags.parentalGate = true; }});
    program.extras.push_back(
        {"--fullscreen", "", "", [&flags](const char*) { return flags.fullscreen = true; }});
    program.extras.push_back(
        {"--keep-aspect", "", "", [&flags](const char*) { return flags.keepAspect = true; }});
    std::string names;
    for (const ActivityRow& activity : activityTable())
        names += (names.empty() ? "" : ", ") + std::string(activity.name);
    program.notes =
        "autoplay names: " + names +
        " (none: all, in this order)\n"
        "--loops N: with --autoplay, N rounds in one process; --compiled DIR: other compiled scene files\n"
        "--parental-gate: a grown-up solves a task before the game opens any address (this run only)\n"
        "--fullscreen: start in full screen (F11 switches); --keep-aspect: keep the picture's shape,\n"
        "            with bars in the classroom's wall colour (otherwise it stretches to the window)\n"
        "exit codes: 0 done; 1 the game failed (no launch, a scene never came, a script step failed, no\n"
        "            dump written); 2 bad flags or script; 3 autoplay: a bot could not finish its\n"
        "            activity; 4 the run failed and the game had asked for a file that was missing\n";
    return program;
}

// The caller owns the host and must keep it alive as long as the hooks and the banner overlay,
// which hold plain references to it.
std::unique_ptr<SimulatedHost> startSimulatedHost(const PlayerFlags& flags) {
    SimulatedHostConfig config;
    config.bannerHeight = flags.bannerPixels;
    auto host = std::make_unique<SimulatedHost>(config);
    host->install();
    // There is no store app here: the phone's host would open it; we keep the address (in the dump).
    easel::UrlOpener::instance().setHandler([](const std::string& address) {
        easel::Log::info("host: store page %s", address.c_str());
        return true;
    });
    return host;
}

easel::HostHooks gameHooks(SimulatedHost& simulatedHost) {
    easel::HostHooks hooks;
    // The zero tick lets the host handle the queued reply without moving its clock; otherwise the
    // reply would wait for the tick before the next frame.
    hooks.hostReply = [&simulatedHost](const std::string& name, const std::string& paramsJson) {
        simulatedHost.queueReply(name, paramsJson);
        simulatedHost.tick(0.0);  // at once: see gameHooks
    };
    hooks.messages = [] { return MessageBridge::instance().sentMessages(); };
    hooks.droppedMessages = [] { return MessageBridge::instance().droppedMessages(); };
    // The application is looked up at each call, not captured: the hooks are built before
    // launchGame fills the slot, and a later start hook would replace the object.
    hooks.enterBackground = [] {
        if (AppDelegate* app = chalkwickApplication()) app->applicationDidEnterBackground();
    };
    hooks.enterForeground = [] {
        if (AppDelegate* app = chalkwickApplication()) app->applicationWillEnterForeground();
    };
    hooks.beforeFrame = [&simulatedHost](float dt) { simulatedHost.tick(dt); };
    return hooks;
}

bool launchGame() {
    // The player can draw, so the dress-up photo is rendered and written here.
    easel::installGlScreenCapture();
    // The hook must come first, as it creates the object that is asked to launch on the next
    // lines.
    chalkwickStartHook();
    AppDelegate* app = chalkwickApplication();
    return app != nullptr && app->applicationDidFinishLaunching();
}

// Also called after a failed open or launch, so it cannot count on a running game. The application
// object stays in its slot.
void shutDownGame() {
    // The director goes first, while sound, messages and settings are still in place for whatever
    // its scenes do as they end.
    easel::Director::instance().reset();
    easel::Http::instance().shutdown();  // its worker is joined now, not in a destructor at exit
    easel::Audio::instance().setBackend(nullptr);
    MessageBridge::instance().setTransport(nullptr);
    easel::UrlOpener::instance().setHandler(nullptr);
    // The gate is a process-wide switch; turning it off keeps one run's flag from reaching the
    // next.
    ParentalGate::setOnForThisRun(false);
    // Closed last, so the store stays open through all the steps above.
    easel::Settings::instance().close();
}

}  // namespace player

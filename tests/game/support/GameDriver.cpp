/*
 * Builds a complete headless game around one test and takes it down again. The constructor points
 * the process-wide engine singletons (files, settings, message bridge) at a fresh temporary
 * folder, then installs the simulated phone and, with hooks made from that phone, the headless
 * host. From then on the driver mostly forwards: input goes to the host or the director, and
 * queries read back what the bridge, the recorder and the log have collected. Because those
 * singletons are shared by the process, the destructor clears them in a set order, and two drivers
 * must not be alive together.
 */
#include "tests/game/support/GameDriver.h"

#include <gtest/gtest.h>
#include <jansson.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "app/AppDelegate.h"
#include "app/player/PlayerSetup.h"
#include "bridge/DeviceMetrics.h"
#include "bridge/MessageBridge.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/net/Http.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/GlScreenCapture.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "services/loadAd.h"
#include "shell/HubWay.h"

namespace game_test {
namespace {

// GL starts in some game tests (the dress-up photo captures the screen). Its driver's threads must be
// joined before the process exits, or the leak checker's exit scan can meet them still running.
class ReleaseGraphicsAtExit : public ::testing::Environment {
  public:
    void TearDown() override { easel::Graphics::instance().releaseAll(); }
};
// Initialising this variable is what registers the environment before main runs; nothing reads the
// pointer afterwards. GoogleTest takes ownership of the object, so it is not deleted here.
[[maybe_unused]] ::testing::Environment* const kReleaseGraphics =
    ::testing::AddGlobalTestEnvironment(new ReleaseGraphicsAtExit);

// Turns one raw bridge string into a comparable name and parameters. Text that is not JSON becomes
// a message whose name holds that text, so a failed comparison shows what was sent instead of
// losing it.
SentMessage parseMessage(const std::string& json) {
    SentMessage message;
    json_error_t error{};
    json_t* root = json_loadb(json.data(), json.size(), 0, &error);
    if (root == nullptr) return {"<unparsable: " + json + ">", ""};
    if (const char* name = json_string_value(json_object_get(root, "calling_method_name")))
        message.name = name;
    if (json_t* params = json_object_get(root, "calling_method_params")) {
        // Sorted keys and compact form make the text independent of the order in which the game
        // added its parameters: {"b": 1, "a": 2} becomes {"a":2,"b":1}. JSON_ENCODE_ANY lets a
        // bare string or number be written too, where jansson would otherwise accept only an
        // object or array.
        char* text = json_dumps(params, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
        if (text != nullptr) message.params = text;
        std::free(text);
    }
    // The name and parameters looked up above are borrowed from root, so they are copied into
    // message before this releases the tree.
    json_decref(root);
    return message;
}

// Runs at both ends of a driver's life, so neither a scene nor a cached texture passes from one
// test to the next.
void resetEngine() {
    easel::Director::instance().reset();
    easel::TextureCache::instance().removeAllTextures();
}

}  // namespace

GameDriver::GameDriver(DriverOptions options) : options_(std::move(options)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "chalkwick-game-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards. A throw here skips the destructor, which is fine because no shared state has
    // been changed yet.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    stateFolder_ = pattern;

    resetEngine();
    easel::Files& files = easel::Files::instance();
    files.setAssetRoot(CHALKWICK_ASSET_ROOT);
    files.clearSearchPaths();
    // Folders are added in order of precedence: the test's overrides, then the compiled scene
    // files, then the application's own folders if asked for. Clearing the paths first drops those
    // of an earlier driver.
    for (const std::string& folder : options_.overrideFolders) files.addSearchPath(folder);
    files.addSearchPath(CHALKWICK_COMPILED_ASSETS_DIR);
    if (options_.appSearchPaths)
        for (const char* folder : AppDelegate::kSearchPaths) files.addSearchPath(folder);
    files.setWritableFolder(stateFolder_.string());
    easel::Settings::instance().open(settingsPath());
    MessageBridge::instance().clearSentMessages();
    // As a launch does: an activity run on its own still leaves through its home button for the hub.
    installHubWay();
    // As the players do: the dress-up photo is rendered and written when GL is there.
    easel::installGlScreenCapture();

    SimulatedHostConfig phoneConfig;
    phoneConfig.bannerHeight = options_.bannerHeight;
    phoneConfig.writableFolder = stateFolder_.string();
    phone_ = std::make_unique<SimulatedHost>(phoneConfig);
    phone_->install();

    easel::HeadlessOptions hostOptions;
    hostOptions.windowPixels = options_.windowPixels;
    // Only the presence of the variable counts, so even CHALKWICK_TEST_ECHO=0 turns the echo on.
    hostOptions.echoLogs = std::getenv("CHALKWICK_TEST_ECHO") != nullptr;
    // The hooks are made from the phone, so it has to exist before this point.
    easel::HostHooks hooks = player::gameHooks(*phone_);
    if (options_.afterFrame) {
        // The capture copies the player's hook before the assignment replaces it, so the new hook
        // calls the old one and not itself. The player's hook may be empty and is checked on every
        // frame; the test's was checked once above.
        hooks.afterFrame = [players = hooks.afterFrame, test = options_.afterFrame](double time) {
            if (players) players(time);
            test(time);
        };
    }
    host_ = std::make_unique<easel::HeadlessHost>(hostOptions, std::move(hooks));
    host_->install();
}

GameDriver::~GameDriver() {
    // The scene goes first, while the host and phone it may still talk to exist.
    resetEngine();
    easel::Http::instance().shutdown();  // no transfer thread outlives the test
    DeviceMetrics::setSceneHeightSource(nullptr);
    // The recorder's clock reads this driver's host.
    easel::Audio::instance().setBackend(nullptr);
    // The host holds hooks made from the phone, so it is destroyed before the phone.
    host_.reset();
    phone_.reset();
    MessageBridge::instance().clearSentMessages();
    easel::Settings::instance().close();
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which matters in a destructor. The
    // settings store is closed before its folder is removed.
    std::filesystem::remove_all(stateFolder_, ignored);
}

bool GameDriver::launch() { return player::launchGame(); }

void GameDriver::runScene(easel::Scene* scene) { easel::Director::instance().runWithScene(scene); }

easel::Node* GameDriver::runningLayer() const {
    easel::Scene* scene = easel::Director::instance().getRunningScene();
    if (scene == nullptr) return nullptr;
    // Looks at direct children only and returns the first that derives from loadAd; a layer nested
    // deeper is not found.
    for (easel::Node* child : scene->getChildren())
        if (dynamic_cast<loadAd*>(child) != nullptr) return child;
    return nullptr;
}

void GameDriver::finger(easel::TouchPhase phase, int id, const easel::Vec2& point) {
    easel::Director::instance().handleTouch(phase, id, point);
}

// True means that a node was found and its centre tapped, not that anything reacted to the tap.
bool GameDriver::tapNode(const std::string& path) {
    const easel::Node* node = findNode(path);
    if (node == nullptr) return false;
    host_->tap(easel::HeadlessHost::worldCentre(node));
    return true;
}

// Parses the whole list anew on each call, so the result is a snapshot that later messages do not
// change.
std::vector<SentMessage> GameDriver::messages() const {
    std::vector<SentMessage> parsed;
    for (const std::string& json : MessageBridge::instance().sentMessages())
        parsed.push_back(parseMessage(json));
    return parsed;
}

std::vector<SentMessage> GameDriver::messagesNamed(const std::string& name) const {
    std::vector<SentMessage> named = messages();
    // The name must match exactly; text that could not be parsed carries its placeholder name and
    // is dropped here unless that is asked for.
    std::erase_if(named, [&name](const SentMessage& message) { return message.name != name; });
    return named;
}

void GameDriver::clearMessages() { MessageBridge::instance().clearSentMessages(); }

std::vector<float> GameDriver::volumes() const {
    std::vector<float> levels;
    // The volume is optional in a record, so it is tested before it is read.
    for (const easel::AudioCallRecord& call : sounds())
        if (call.call == "volume" && call.volume) levels.push_back(*call.volume);
    return levels;
}

// Matches any part of a logged line, so a test can leave out changing details such as times. An
// empty text matches as soon as one line has been logged.
bool GameDriver::logged(const std::string& line) const {
    const auto& lines = logs();
    return std::any_of(lines.begin(), lines.end(),
                       [&line](const std::string& logged) { return logged.find(line) != std::string::npos; });
}

}  // namespace game_test

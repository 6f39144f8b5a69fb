/*
 * Runs the app in fixed time steps against a view with no real window, and reports what happened.
 * install() connects the log sink, a recording audio backend and the view; after that step() is
 * the one place where a frame passes, and waits, scene timeouts and drags are all built on it.
 * runScript() turns commands into these calls, sending touches and keys to the Director as a
 * player's input would arrive. In the other direction, snapshot() gathers settings, recorded
 * calls, logs and the node tree into a DumpState, which writeDump() saves as JSON.
 */
#include "engine/host/HeadlessHost.h"

#include <cxxabi.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "engine/action/ActionManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/base/Log.h"
#include "engine/base/RecordLimit.h"
#include "engine/director/Director.h"
#include "engine/net/Http.h"
#include "engine/net/UrlOpener.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"

namespace easel {
namespace {

// Walks upwards from the node, so a path need not start at the scene: "menu/play" matches any node
// "play" whose direct parent is "menu". Levels cannot be skipped. An empty list would match every
// node, which is why findNode() turns it away first.
bool pathMatchesAt(const Node* node, const std::vector<std::string>& names) {
    // The last name is this node, the ones before it are its ancestors in order.
    const Node* current = node;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (current == nullptr || current->getName() != *it) return false;
        current = current->getParent();
    }
    return true;
}

// Tests a node before its children and takes children in order, so among several matches the first
// in that order is returned, even if a later one lies less deep.
const Node* findDepthFirst(const Node* node, const std::vector<std::string>& names) {
    if (pathMatchesAt(node, names)) return node;
    for (const Node* child : node->getChildren())
        if (const Node* found = findDepthFirst(child, names)) return found;
    return nullptr;
}

// Empty parts are dropped: "/menu//play/" gives "menu" and "play", while "" and "/" give an empty
// list.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> names;
    std::string current;
    for (char c : path) {
        if (c == '/') {
            if (!current.empty()) names.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) names.push_back(current);
    return names;
}

// What moves the node: its timeline, its particles, how many actions run on it.
void describeMotion(const Node* node, DumpNode& entry) {
    // The count covers all running actions, timelines included; the loop then picks out the
    // timelines for their details.
    const std::vector<Action*> actions =
        Director::instance().getActionManager().getRunningActionsInTarget(node);
    entry.actions = actions.size();
    for (const Action* action : actions)
        if (const auto* timeline = dynamic_cast<const Timeline*>(action))
            entry.timelines.push_back(DumpTimeline{timeline->getCurrentAnimationName(),
                                                   timeline->getCurrentFrame(), timeline->isPlaying(),
                                                   timeline->isLooping()});
    if (const auto* particles = dynamic_cast<const ParticleSystem*>(node))
        entry.particles = DumpParticles{particles->isActive(), particles->getParticleCount()};
}

// Lists the descendants of the node but not the node itself, each parent ahead of its children.
void collectNodes(const Node* node, const std::string& parentPath, std::vector<DumpNode>& out) {
    int unnamed = 0;
    for (const Node* child : node->getChildren()) {
        // The counter starts anew under each parent and moves only for unnamed children: "", "a",
        // "" become "#0", "a", "#1". These labels exist in the dump alone; findNode() compares
        // real names.
        const std::string name =
            child->getName().empty() ? "#" + std::to_string(unnamed++) : child->getName();
        DumpNode entry;
        entry.path = parentPath.empty() ? name : parentPath + "/" + name;
        entry.visible = child->isVisible();
        entry.opacity = child->getOpacity();
        const Rect box = child->getWorldBoundingBox();
        entry.box[0] = box.origin.x;
        entry.box[1] = box.origin.y;
        entry.box[2] = box.size.width;
        entry.box[3] = box.size.height;
        entry.scaleX = child->getScaleX();
        entry.scaleY = child->getScaleY();
        entry.rotation = child->getRotation();
        if (const auto* sprite = dynamic_cast<const Sprite*>(child)) entry.image = sprite->imageName();
        describeMotion(child, entry);
        // The entry is copied into the list, so its path can still serve as the prefix for the
        // children.
        out.push_back(entry);
        collectNodes(child, entry.path, out);
    }
}

}  // namespace

std::string classNameOf(const Node* node) {
    if (node == nullptr) return {};
    const char* mangled = typeid(*node).name();
    int status = 0;
    // __cxa_demangle() allocates its result with malloc, hence free() as the deleter. If it fails,
    // the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    // Keeps what follows the last "::", so "easel::Node" becomes "Node", the form that
    // runningSceneClass() compares with.
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

HeadlessHost::HeadlessHost(HeadlessOptions options, HostHooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)) {}

// The sink installed by install() captures this host, so it must be gone before the host's log
// list is.
HeadlessHost::~HeadlessHost() { Log::setSink(nullptr); }

void HeadlessHost::install() {
    Log::setEchoLevel(options_.echoLogs ? LogLevel::Debug : LogLevel::Error);
    Log::setSink([this](LogLevel, const std::string& line) { appendRecord(logs_, line, droppedLogs_); });

    auto recorder = std::make_unique<RecordingBackend>();
    recorder->setClock([this] { return time(); });
    // The plain pointer is taken before ownership moves to the audio facade; afterwards the
    // unique_ptr is empty. snapshot() reads the calls through it.
    recorder_ = recorder.get();
    Audio::instance().setBackend(std::move(recorder));

    Director& director = Director::instance();
    // A view that is already there is kept and only resized, so whatever else was set on it stays.
    if (director.getView() == nullptr)
        director.setView(std::make_unique<View>("headless", options_.windowPixels));
    else
        director.getView()->setFrameSize(options_.windowPixels);
}

// Completed HTTP requests are delivered before the main loop, so their handlers run ahead of this
// frame's update. The step itself does not look at the end request; the loops that call it do,
// apart from drag().
void HeadlessHost::step() {
    if (hooks_.beforeFrame) hooks_.beforeFrame(kFrameInterval);
    Http::instance().dispatchCompleted();
    Director::instance().mainLoop(kFrameInterval);
    ++frames_;
    // The frame is drawn (frames, a video) while a capture's file is still being written.
    if (hooks_.afterFrame) hooks_.afterFrame(time());
    // A capture's answer comes at the next frame, always.
    Director::instance().finishBackgroundWork();
}

void HeadlessHost::advance(double seconds) {
    // Rounding matters because the division is inexact: in doubles 0.3 / 0.1 comes out just under
    // 3, and cutting it off would lose a frame. Zero or negative seconds run no frames.
    const auto count = static_cast<long long>(std::llround(seconds / kFrameInterval));
    for (long long i = 0; i < count && !Director::instance().isEndRequested(); ++i) step();
}

bool HeadlessHost::advanceUntilScene(const std::string& className, double timeoutSeconds) {
    const auto limit = static_cast<long long>(std::llround(timeoutSeconds / kFrameInterval));
    // The scene is checked before each step and once more after the last, so a scene that is
    // already running costs no frame, and a timeout of 0 still checks once. With a limit of 3
    // there are up to four checks and three steps.
    for (long long i = 0;; ++i) {
        if (runningSceneClass() == className) return true;
        if (i >= limit || Director::instance().isEndRequested()) return false;
        step();
    }
}

// Without a view there is nothing to convert with, and the point passes through unchanged.
Vec2 HeadlessHost::toPixels(const Vec2& design) const {
    const View* view = Director::instance().getView();
    return view ? view->designToScreen(design) : design;
}

int& HeadlessHost::fingerTouchId(int finger) {
    // Out-of-range fingers are a caller's mistake; scripts are checked before they run.
    assert(finger >= 0 && finger < kScriptFingers);
    // Returns a reference so that touchDown() can store the new id in the finger's slot. Where
    // asserts are compiled out, the clamp keeps the index inside the array.
    return fingerTouchIds_[static_cast<size_t>(std::clamp(finger, 0, kScriptFingers - 1))];
}

void HeadlessHost::touchDown(const Vec2& point, int finger) {
    int& id = fingerTouchId(finger);
    // Each press takes a fresh id, and moves and the release of that finger reuse it until the
    // next press. Two taps by the same finger are therefore separate touches.
    id = nextTouchId_++;
    Director::instance().handleTouchPixels(TouchPhase::Began, id, toPixels(point));
}

void HeadlessHost::touchMove(const Vec2& point, int finger) {
    Director::instance().handleTouchPixels(TouchPhase::Moved, fingerTouchId(finger), toPixels(point));
}

void HeadlessHost::touchUp(const Vec2& point, int finger) {
    Director::instance().handleTouchPixels(TouchPhase::Ended, fingerTouchId(finger), toPixels(point));
}

// Both events arrive with no frame between them; the game's next update sees the press already
// released.
void HeadlessHost::tap(const Vec2& point) {
    touchDown(point);
    touchUp(point);
}

void HeadlessHost::drag(const Vec2& from, const Vec2& to, int steps) {
    // At least one step, so the division below cannot be by zero and the finger always reaches the
    // end point.
    steps = std::max(1, steps);
    touchDown(from);
    // A frame passes before each move, the first included, so the press is seen on its own. From x
    // = 0 to 100 in 4 steps the moves go to 25, 50, 75 and 100; the release follows the last move
    // without another frame.
    for (int i = 1; i <= steps; ++i) {
        step();
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    touchUp(to);
}

// Sends the press and the release together, as a short push of the key.
void HeadlessHost::back() {
    Director::instance().handleKey(KeyCode::Back, true);
    Director::instance().handleKey(KeyCode::Back, false);
}

void HeadlessHost::background() {
    // A repeated call is ignored, so the hook sees strictly alternating background and foreground
    // calls.
    if (inBackground_) return;
    inBackground_ = true;
    // The hook replaces the default rather than adding to it: when one is set, stopping the
    // animation is left to the hook. foreground() mirrors this.
    if (hooks_.enterBackground)
        hooks_.enterBackground();
    else
        Director::instance().stopAnimation();
}

void HeadlessHost::foreground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (hooks_.enterForeground)
        hooks_.enterForeground();
    else
        Director::instance().startAnimation();
}

void HeadlessHost::resizeWindow(float widthPixels, float heightPixels) {
    // The size is stored as well as applied, so a resize before install() still takes effect when
    // the view is set up there.
    options_.windowPixels = Size(widthPixels, heightPixels);
    if (View* view = Director::instance().getView()) view->setFrameSize(options_.windowPixels);
}

void HeadlessHost::hostReply(const std::string& name, const std::string& paramsJson) {
    if (hooks_.hostReply)
        hooks_.hostReply(name, paramsJson);
    else
        Log::warning("host: no simulated host to send '%s'", name.c_str());
}

// Returns null when no scene is running, when the path has no names in it, or when nothing
// matches. The scene itself can match too.
Node* HeadlessHost::findNode(const std::string& path) const {
    const Scene* scene = Director::instance().getRunningScene();
    const std::vector<std::string> names = splitPath(path);
    if (scene == nullptr || names.empty()) return nullptr;
    // The search helpers work on const nodes; the cast hands the caller one it can change.
    return const_cast<Node*>(findDepthFirst(scene, names));
}

Vec2 HeadlessHost::worldCentre(const Node* node) {
    const Rect box = node->getWorldBoundingBox();
    return Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

std::string HeadlessHost::runningSceneClass() const {
    const Scene* scene = Director::instance().getRunningScene();
    // Plain "Node" children are passed over as mere containers: a scene holding a "Node" and then
    // a "MenuLayer" is reported as "MenuLayer". If all children are plain nodes, the scene's own
    // class is the answer, as it is for a scene without children.
    if (scene == nullptr) return {};
    // The layer is the scene's screen; a scene with no children is named itself.
    for (const Node* child : scene->getChildren())
        if (classNameOf(child) != "Node") return classNameOf(child);
    return classNameOf(scene);
}

DumpState HeadlessHost::snapshot() const {
    DumpState state;
    state.time = time();
    state.scene = runningSceneClass();
    // Only the field that fits the type is filled; the other keeps its default, and
    // writeDumpJson() picks the matching one by the type name.
    for (const Settings::Entry& entry : Settings::instance().entries()) {
        DumpSetting setting;
        setting.key = entry.key;
        setting.type = Settings::typeName(entry.type);
        if (entry.type == Settings::Type::Bool)
            setting.number = entry.boolValue ? 1 : 0;
        else if (entry.type == Settings::Type::Int)
            setting.number = entry.intValue;
        else
            setting.text = entry.textValue;
        state.settings.push_back(setting);
    }
    // Messages come from the program through optional hooks; without them the list stays empty and
    // the count 0.
    if (hooks_.messages) state.messages = hooks_.messages();
    if (hooks_.droppedMessages) state.dropped.messages = hooks_.droppedMessages();
    // Null until install() has run, in which case the dump shows no sounds.
    if (recorder_ != nullptr) {
        for (const AudioCallRecord& call : recorder_->calls())
            state.sounds.push_back({call.t, call.call, call.file, call.missing});
        state.dropped.sounds = recorder_->droppedCalls();
    }
    state.urls = UrlOpener::instance().openedUrls();
    state.dropped.urls = UrlOpener::instance().droppedUrls();
    state.logs = logs_;
    state.dropped.logs = droppedLogs_;
    // The scene starts with an empty parent path, so its direct children appear under their bare
    // names.
    if (const Scene* scene = Director::instance().getRunningScene()) collectNodes(scene, "", state.nodes);
    return state;
}

bool HeadlessHost::writeDump(const std::string& path) const {
    const std::string text = writeDumpJson(snapshot());
    // The text goes to a neighbouring file first and is then renamed into place, so a reader of
    // the final path does not meet a half-written dump. Being in the same directory keeps the
    // rename within one file system.
    const std::string temporary = path + ".tmp";
    {
        // The stream lives in its own block so that it is flushed and closed before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text)) {
            Log::error("cannot write dump %s", path.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::error("cannot write dump %s", path.c_str());
        return false;
    }
    return true;
}

// Commands run in order up to the first failure, which fills error and returns false. The numbers
// a verb requires are read without a check here, so the commands must have been validated
// beforehand.
bool HeadlessHost::runScript(const std::vector<ScriptCommand>& commands, std::string& error) {
    const auto at = [](const ScriptCommand& c, size_t i) { return static_cast<float>(c.numbers[i]); };
    // The finger is an optional third number after x and y; without it finger 0 is used, the same
    // one that tap() and drag() press with.
    const auto finger = [](const ScriptCommand& c) {
        return c.numbers.size() > 2 ? static_cast<int>(c.numbers[2]) : 0;
    };
    for (const ScriptCommand& command : commands) {
        const auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(command.line) + ": " + why;
            return false;
        };
        // A game that asked to end is a success, not an error; the remaining commands, dumps
        // included, are skipped.
        if (Director::instance().isEndRequested()) return true;
        switch (command.verb) {
            case ScriptVerb::Wait:
                advance(command.numbers[0]);
                break;
            case ScriptVerb::UntilScene: {
                // Waits up to 30 seconds of game time, counted in frames and not on a real clock,
                // unless the script gives its own limit.
                const double timeout = command.numbers.empty() ? 30.0 : command.numbers[0];
                if (!advanceUntilScene(command.text, timeout))
                    return fail("scene " + command.text + " not reached (running: " + runningSceneClass() +
                                ")");
                break;
            }
            case ScriptVerb::Tap:
                tap(Vec2(at(command, 0), at(command, 1)));
                break;
            case ScriptVerb::TapNode: {
                const Node* node = findNode(command.text);
                if (node == nullptr) return fail("no node " + command.text);
                tap(worldCentre(node));
                break;
            }
            case ScriptVerb::Down:
                touchDown(Vec2(at(command, 0), at(command, 1)), finger(command));
                break;
            case ScriptVerb::Move:
                touchMove(Vec2(at(command, 0), at(command, 1)), finger(command));
                break;
            case ScriptVerb::Up:
                touchUp(Vec2(at(command, 0), at(command, 1)), finger(command));
                break;
            case ScriptVerb::Drag: {
                // The step count is an optional fifth number after the two points, 10 by default.
                const int steps = command.numbers.size() > 4 ? static_cast<int>(command.numbers[4]) : 10;
                drag(Vec2(at(command, 0), at(command, 1)), Vec2(at(command, 2), at(command, 3)), steps);
                break;
            }
            case ScriptVerb::DragNode: {
                // Both nodes are looked up before anything is pressed, so a missing target leaves
                // no finger down. Their centres are also taken before the drag starts; a node that
                // moves meanwhile is not followed.
                const Node* from = findNode(command.text);
                const Node* to = findNode(command.secondText);
                if (from == nullptr) return fail("no node " + command.text);
                if (to == nullptr) return fail("no node " + command.secondText);
                const int steps = command.numbers.empty() ? 10 : static_cast<int>(command.numbers[0]);
                drag(worldCentre(from), worldCentre(to), steps);
                break;
            }
            case ScriptVerb::Back:
                back();
                break;
            case ScriptVerb::Background:
                background();
                break;
            case ScriptVerb::Foreground:
                foreground();
                break;
            // Both verbs are sent the same way here, as a name and its parameter text.
            case ScriptVerb::Host:
            case ScriptVerb::HostRaw:
                hostReply(command.text, command.secondText);
                break;
            case ScriptVerb::Window:
                resizeWindow(at(command, 0), at(command, 1));
                break;
            case ScriptVerb::Dump:
                if (!writeDump(command.text)) return fail("cannot write dump " + command.text);
                break;
        }
    }
    return true;
}

}  // namespace easel

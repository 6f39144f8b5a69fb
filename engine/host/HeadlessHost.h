#pragma once
// The headless host: runs the director on a fixed 1/30 s clock, so a run is reproducible frame for
// frame; feeds touches, keys and life-cycle changes; records logs, sounds and opened addresses; and
// builds the JSON dump. Scripts, tests, benchmarks and bots drive the game through it.
//
// The host knows nothing of the game: whatever is game-specific (the life-cycle calls, the replies
// of the simulated phone host, the bridge's message log) comes in through HostHooks.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/host/Dump.h"
#include "engine/host/Script.h"

namespace easel {

class Node;
class RecordingBackend;

struct HostHooks {
    // `host NAME JSON` and `host-raw NAME TEXT`: deliver a reply as the phone host would, the
    // parameters' text as written (broken or not).
    std::function<void(const std::string& name, const std::string& paramsJson)> hostReply;
    // Every bridge message sent since launch, as exact JSON texts.
    std::function<std::vector<std::string>()> messages;
    // How many older messages that list left out.
    std::function<std::size_t()> droppedMessages;
    // The application's life-cycle calls.
    std::function<void()> enterBackground;
    std::function<void()> enterForeground;
    // Runs at the start of every frame, before the director (the simulated host's timers).
    std::function<void(float dt)> beforeFrame;
    // Runs after every frame with the simulated time (frame output), before the host waits for the
    // frame's background work (Director::finishBackgroundWork), which may run on meanwhile.
    std::function<void(double time)> afterFrame;
};

struct HeadlessOptions {
    Size windowPixels{960.0f, 640.0f};
    // Lines at or above this level are echoed to stderr; every line reaches the dump.
    bool echoLogs = true;
};

class HeadlessHost {
  public:
    static constexpr float kFrameInterval = 1.0f / 30.0f;

    HeadlessHost(HeadlessOptions options, HostHooks hooks);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Installs the recording audio backend, the log capture and a view of the window's size. Call
    // before the game's start hook.
    void install();

    // One frame of 1/30 s.
    void step();
    // Whole frames covering `seconds` (rounded to the nearest frame).
    void advance(double seconds);
    // Steps until the running layer's class is `className` or the timeout passes; true when reached.
    bool advanceUntilScene(const std::string& className, double timeoutSeconds);
    double time() const { return static_cast<double>(frames_) * kFrameInterval; }
    std::uint64_t frames() const { return frames_; }

    // Input, in design units. The points go through the view as screen pixels, like a real screen.
    // `finger` (0 to kScriptFingers - 1) tells fingers apart: each touch down gets a fresh touch id, as a
    // phone reports it, and the finger's moves and its up carry that id. A finger that is not down
    // moves and lifts with the id of its last touch, which no listener holds any more.
    void touchDown(const Vec2& point, int finger = 0);
    void touchMove(const Vec2& point, int finger = 0);
    void touchUp(const Vec2& point, int finger = 0);
    void tap(const Vec2& point);
    // Down at `from`, `steps` moves one frame apart ending at `to`, then up.
    void drag(const Vec2& from, const Vec2& to, int steps = 10);
    void back();
    void background();
    void foreground();
    void resizeWindow(float widthPixels, float heightPixels);
    void hostReply(const std::string& name, const std::string& paramsJson);

    // The first node in depth-first order of the running scene whose trailing names match the
    // "/"-separated path; nullptr when none does.
    Node* findNode(const std::string& path) const;
    // The world centre of a node's box.
    static Vec2 worldCentre(const Node* node);
    // The running layer's class name (during a transition, the scene being left).
    std::string runningSceneClass() const;

    DumpState snapshot() const;
    bool writeDump(const std::string& path) const;
    const std::vector<std::string>& logs() const { return logs_; }
    RecordingBackend* sounds() const { return recorder_; }

    // Runs the commands in order; on the first failure (an until-scene that timed out, a node that is
    // missing, a dump that cannot be written) it stops and says why.
    bool runScript(const std::vector<ScriptCommand>& commands, std::string& error);

  private:
    Vec2 toPixels(const Vec2& design) const;
    int& fingerTouchId(int finger);

    HeadlessOptions options_;
    HostHooks hooks_;
    std::uint64_t frames_ = 0;
    std::vector<std::string> logs_;  // the newest kRecordLimit lines
    std::size_t droppedLogs_ = 0;
    RecordingBackend* recorder_ = nullptr;  // owned by the audio facade
    bool inBackground_ = false;
    int nextTouchId_ = 0;
    std::array<int, kScriptFingers> fingerTouchIds_{};
};

// "GamePlaySceneCleaning" for a node of that class: the demangled dynamic type, without namespaces.
std::string classNameOf(const Node* node);

}  // namespace easel

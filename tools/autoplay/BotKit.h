#pragma once
// What every activity's autoplay bot needs: a child's moves at nodes found by path in the running scene
// (tap, drag, rub), looks at them (shown, hidden, opacity, picture), patience (keepTrying), and the home
// button of whichever activity runs, found through the frame every activity shares.

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace easel {
class HeadlessHost;
class Node;
}  // namespace easel

class MiniGameFrame;

class BotKit {
  public:
    // `activity` prefixes the notes ("cleaning: stuck waiting for ...").
    BotKit(easel::HeadlessHost& host, std::string& notes, std::string activity);

    // The running activity's layer, or nullptr when the running scene is not a mini-game.
    static MiniGameFrame* runningFrame();
    // The running activity's home button, or nullptr.
    static easel::Node* homeButton();
    // The home button draws attention (the activity's completion cue is running).
    static bool homeButtonCalls();
    // Taps the home button once, then steps a frame; false when there is none.
    bool tapHome();

    // Tries, looks, waits a moment, tries again, until the goal is achieved or the child gives up
    // (false, with a note naming the goal).
    bool keepTrying(const std::string& goal, const std::function<bool()>& achieved,
                    const std::function<void()>& attempt);
    // Waits (stepping) until the condition holds or the child gives up.
    bool waitFor(const std::string& goal, const std::function<bool()>& achieved);
    // A note that the stage is done, with the time; always true, so stages chain with &&.
    bool done(const std::string& stage);
    void note(const std::string& line);

    // Looks, by a path of names in the running scene (first match, depth first).
    easel::Node* find(const std::string& path) const;
    bool shown(const std::string& path) const;
    bool hidden(const std::string& path) const;
    int opacity(const std::string& path) const;        // -1 when missing
    std::string image(const std::string& path) const;  // "" when missing or not a sprite

    // Moves, at the world centres of nodes (a missing node: nothing happens but the frame step).
    void tap(const std::string& path);
    void tapAt(const easel::Vec2& point);
    void drag(const std::string& from, const std::string& to, int steps = kDragSteps);
    void dragTo(const std::string& from, const easel::Vec2& to, int steps = kDragSteps);
    // One move a frame, back and forth over the target, as a small hand scrubs.
    void rub(const std::string& tool, const std::string& target, int moves = kRubsPerTry);

    easel::HeadlessHost& host() { return host_; }

    static constexpr double kRetrySeconds = 0.25;
    static constexpr double kGiveUpSeconds = 30.0;
    static constexpr int kDragSteps = 8;
    static constexpr int kRubsPerTry = 40;
    static constexpr float kWiggle = 6.0f;

  private:
    easel::HeadlessHost& host_;
    std::string& notes_;
    std::string activity_;
};

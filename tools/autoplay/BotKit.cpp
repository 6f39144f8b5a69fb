/*
 * Gives activity routines their means to look at and touch the running game: node queries by path,
 * taps, drags, and waits that give up after a time. Nodes are looked up afresh on each call and
 * not kept, so a routine can go on using paths after nodes are replaced. Progress and failures go
 * to the caller's notes, each line starting with the activity's name.
 */
#include "tools/autoplay/BotKit.h"

#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "services/frame/MiniGameFrame.h"

BotKit::BotKit(easel::HeadlessHost& host, std::string& notes, std::string activity)
    : host_(host), notes_(notes), activity_(std::move(activity)) {}

MiniGameFrame* BotKit::runningFrame() {
    easel::Scene* scene = easel::Director::instance().getRunningScene();
    if (scene == nullptr) return nullptr;
    // Only direct children of the scene are searched, and the first match wins.
    for (easel::Node* child : scene->getChildren())
        if (auto* frame = dynamic_cast<MiniGameFrame*>(child)) return frame;
    return nullptr;
}

easel::Node* BotKit::homeButton() {
    MiniGameFrame* frame = runningFrame();
    return frame != nullptr ? frame->getHomeButton() : nullptr;
}

// The button counts as calling while it has at least one action running; with no frame or no
// button the answer is false.
bool BotKit::homeButtonCalls() {
    const easel::Node* home = homeButton();
    return home != nullptr && home->getNumberOfRunningActions() > 0;
}

bool BotKit::tapHome() {
    const easel::Node* home = homeButton();
    if (home == nullptr) return false;
    host_.tap(easel::HeadlessHost::worldCentre(home));
    host_.step();
    return true;
}

// Checks before each attempt, so nothing is touched when the goal already holds, and again right
// after it, so success costs no extra wait. The limit runs on the host's simulated time.
bool BotKit::keepTrying(const std::string& goal, const std::function<bool()>& achieved,
                        const std::function<void()>& attempt) {
    const double giveUp = host_.time() + kGiveUpSeconds;
    while (host_.time() < giveUp) {
        if (achieved()) return true;
        attempt();
        if (achieved()) return true;
        host_.advance(kRetrySeconds);
    }
    note("stuck waiting for " + goal);
    return false;
}

bool BotKit::waitFor(const std::string& goal, const std::function<bool()>& achieved) {
    return keepTrying(goal, achieved, [] {});
}

// Returns true so that a routine can end with it.
bool BotKit::done(const std::string& stage) {
    note(stage + " (t=" + std::to_string(host_.time()) + " s)");
    return true;
}

void BotKit::note(const std::string& line) { notes_ += activity_ + ": " + line + "\n"; }

easel::Node* BotKit::find(const std::string& path) const { return host_.findNode(path); }

bool BotKit::shown(const std::string& path) const {
    const easel::Node* node = find(path);
    return node != nullptr && node->isVisible();
}

// Not the opposite of shown(): for a missing node both are false, so a mistyped path cannot pass
// as hidden.
bool BotKit::hidden(const std::string& path) const {
    const easel::Node* node = find(path);
    return node != nullptr && !node->isVisible();
}

// -1 stands for a missing node.
int BotKit::opacity(const std::string& path) const {
    const easel::Node* node = find(path);
    return node != nullptr ? node->getOpacity() : -1;
}

// Empty for a missing node and also for a node that is not a sprite.
std::string BotKit::image(const std::string& path) const {
    const auto* sprite = dynamic_cast<const easel::Sprite*>(find(path));
    return sprite != nullptr ? sprite->imageName() : "";
}

void BotKit::tap(const std::string& path) {
    if (const easel::Node* node = find(path)) host_.tap(easel::HeadlessHost::worldCentre(node));
    // The frame runs even when the node is missing, so a loop of taps still moves time on.
    host_.step();
}

void BotKit::tapAt(const easel::Vec2& point) {
    host_.tap(point);
    host_.step();
}

void BotKit::drag(const std::string& from, const std::string& to, int steps) {
    const easel::Node* target = find(to);
    if (target == nullptr) return;
    // The target's centre is taken once, before the drag, so a target that moves meanwhile is not
    // followed. If either end is missing nothing happens and no frame runs.
    dragTo(from, easel::HeadlessHost::worldCentre(target), steps);
}

void BotKit::dragTo(const std::string& from, const easel::Vec2& to, int steps) {
    const easel::Node* source = find(from);
    if (source == nullptr) return;
    host_.drag(easel::HeadlessHost::worldCentre(source), to, steps);
}

// Presses on the tool, then swings the finger to either side of the target's centre before letting
// go there. With moves = 3 the offsets are +kWiggle, -kWiggle, +kWiggle.
void BotKit::rub(const std::string& tool, const std::string& target, int moves) {
    const easel::Node* held = find(tool);
    const easel::Node* under = find(target);
    if (held == nullptr || under == nullptr) return;
    const easel::Vec2 centre = easel::HeadlessHost::worldCentre(under);
    host_.touchDown(easel::HeadlessHost::worldCentre(held));
    for (int move = 0; move < moves; ++move) {
        // Stepping before each move gives the press, and then each earlier position, a frame of
        // its own.
        host_.step();
        host_.touchMove(centre + easel::Vec2(move % 2 == 0 ? kWiggle : -kWiggle, 0.0f));
    }
    host_.touchUp(centre);
}

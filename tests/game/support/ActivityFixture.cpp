/*
 * Turns questions about a running activity into lookups by node path and scans of the recorded
 * audio calls, and turns a child's gestures into touches on the headless host. The node queries go
 * through node(), which records a test failure for a missing path but lets the test go on, so its
 * callers return a fallback value. The effect queries read the driver's one list of calls, which
 * also holds volume, music and stop calls. A rub leaves the finger down, so lift() has to follow
 * it.
 */
#include "tests/game/support/ActivityFixture.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace game_test {

namespace {

// Counts over the whole record, so a result covers everything since the driver started or the
// record was last cleared.
template <typename Matches>
int countCalls(const GameDriver& driver, Matches matches) {
    const auto& calls = driver.sounds();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), matches));
}

// Far from every control of every activity: the top edge, between the corner buttons.
const easel::Vec2 kLiftPoint(480.0f, 600.0f);
// The rub wobbles a few units either side, as a finger does.
constexpr float kRubWobble = 4.0f;

}  // namespace

DriverOptions activityOptions() {
    DriverOptions options;
    options.appSearchPaths = true;
    return options;
}

void dragAllOver(GameDriver& driver) {
    // The grid is 8 columns (x 20 to 860) by 6 rows (y 20 to 620). Only the point (20, 20) is
    // skipped, which leaves 47 drags; the one from (140, 20), for instance, ends at (820, 620).
    for (float x = 20.0f; x < 960.0f; x += 120.0f) {
        for (float y = 20.0f; y < 640.0f; y += 120.0f) {
            if (x < 90.0f && y < 90.0f) continue;  // the home button
            driver.host().drag(easel::Vec2(x, y), easel::Vec2(960.0f - x, 640.0f - y), 3);
        }
    }
}

easel::Node* ActivityPlay::node(const std::string& path) const {
    easel::Node* found = driver_.findNode(path);
    EXPECT_NE(found, nullptr) << path;
    return found;
}

easel::Vec2 ActivityPlay::centre(const std::string& path) const {
    easel::Node* found = node(path);
    return found != nullptr ? easel::HeadlessHost::worldCentre(found) : easel::Vec2();
}

bool ActivityPlay::visible(const std::string& path) const {
    easel::Node* found = node(path);
    return found != nullptr && found->isVisible();
}

// A missing node gives -1, which cannot be mistaken for a fully transparent one at 0.
int ActivityPlay::opacity(const std::string& path) const {
    easel::Node* found = node(path);
    return found != nullptr ? found->getOpacity() : -1;
}

std::string ActivityPlay::image(const std::string& path) const {
    auto* sprite = dynamic_cast<easel::Sprite*>(node(path));
    return sprite != nullptr ? sprite->imageName() : "";
}

int ActivityPlay::effects(const std::string& file) const {
    return countCalls(
        driver_, [&file](const easel::AudioCallRecord& c) { return c.call == "effect" && c.file == file; });
}

int ActivityPlay::effectsStartingWith(const std::string& prefix) const {
    return countCalls(driver_, [&prefix](const easel::AudioCallRecord& c) {
        // Searching backwards from position 0 can match only there, so this tests for a prefix
        // without scanning the rest of the name.
        return c.call == "effect" && c.file.rfind(prefix, 0) == 0;
    });
}

int ActivityPlay::stopAllCalls() const {
    return countCalls(driver_, [](const easel::AudioCallRecord& c) { return c.call == "stop-all"; });
}

// `from` indexes all audio calls, not just effects, so take it from the size of the driver's
// sounds() before the action. An index at or past the end gives an empty list.
std::vector<std::string> ActivityPlay::effectsSince(std::size_t from) const {
    std::vector<std::string> out;
    const auto& calls = driver_.sounds();
    for (std::size_t i = from; i < calls.size(); ++i)
        if (calls[i].call == "effect") out.push_back(calls[i].file);
    return out;
}

std::string ActivityPlay::lastEffect() const {
    const auto& calls = driver_.sounds();
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->call == "effect") return call->file;
    return "";
}

void ActivityPlay::carry(const easel::Vec2& from, const easel::Vec2& to) {
    host().touchDown(from);
    host().touchMove(to);
    host().touchUp(to);
}

void ActivityPlay::rub(const easel::Vec2& from, const easel::Vec2& over, int moves) {
    host().touchDown(from);
    // The moves alternate sides so that each one changes the position: three moves go to +4, -4
    // and +4 units from `over`.
    for (int m = 0; m < moves; ++m)
        host().touchMove(over + easel::Vec2(m % 2 == 0 ? kRubWobble : -kRubWobble, 0.0f));
}

void ActivityPlay::lift() { host().touchUp(kLiftPoint); }

}  // namespace game_test

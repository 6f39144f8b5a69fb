#pragma once
// What every activity's scenario tests ask of the running game: the scene started as the first scene
// (its intro starts at once), nodes by path (a missing one fails the test), their centres, pictures and
// state, the effects played so far, and a child's carry and rub.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/host/HeadlessHost.h"
#include "tests/game/support/GameDriver.h"

namespace easel {
class Node;
class Scene;
}  // namespace easel

namespace game_test {

// Frames are 1/30 s; delays are met within a frame, and a new action waits one frame before it starts.
constexpr double kFrameSeconds = 1.0 / 30.0;
constexpr double kStepSlack = 3 * kFrameSeconds;

// Options for an activity run without a launch: the search folders a launch would add.
DriverOptions activityOptions();

// Drags from every part of the screen across to the opposite part, sparing the home button: a child
// trying everything on a scene that may be missing its pieces.
void dragAllOver(GameDriver& driver);

// One fresh game on the real assets, with the queries and moves above. Tests that run a table of cases
// make one per case; others use ActivityFixture.
class ActivityPlay {
  public:
    explicit ActivityPlay(DriverOptions options = activityOptions()) : driver_(std::move(options)) {}

    // Runs the scene as the first scene, steps one frame and returns its layer as Layer (a failed test
    // when it is not one).
    template <typename Layer>
    Layer* startScene(easel::Scene* scene) {
        driver_.runScene(scene);
        driver_.step();
        auto* layer = dynamic_cast<Layer*>(driver_.runningLayer());
        EXPECT_NE(layer, nullptr);
        return layer;
    }

    easel::HeadlessHost& host() { return driver_.host(); }

    easel::Node* node(const std::string& path) const;
    easel::Vec2 centre(const std::string& path) const;
    static easel::Vec2 centre(const easel::Node* node) { return easel::HeadlessHost::worldCentre(node); }
    bool visible(const std::string& path) const;
    int opacity(const std::string& path) const;
    // The picture of the sprite at the path ("" when it is not a sprite).
    std::string image(const std::string& path) const;

    // How often the effect was played, and how often all effects were stopped, since the start.
    int effects(const std::string& file) const;
    // Effects whose file starts with the prefix ("sounds/puzzleSound/").
    int effectsStartingWith(const std::string& prefix) const;
    int stopAllCalls() const;
    // The effects played, in order, from the given index of the audio calls on; the last one played
    // ("" when none).
    std::vector<std::string> effectsSince(std::size_t from) const;
    std::string lastEffect() const;

    // Touches down at `from`, moves to `to` in one move and lets go there.
    void carry(const easel::Vec2& from, const easel::Vec2& to);
    void carry(const std::string& from, const std::string& to) { carry(centre(from), centre(to)); }
    // Touches down at `from` and rubs around `over` `moves` times, the finger still down.
    void rub(const easel::Vec2& from, const easel::Vec2& over, int moves);
    // Lifts the finger away from everything.
    void lift();

    GameDriver driver_;
};

class ActivityFixture : public ::testing::Test, public ActivityPlay {
  protected:
    explicit ActivityFixture(DriverOptions options = activityOptions()) : ActivityPlay(std::move(options)) {}
};

}  // namespace game_test

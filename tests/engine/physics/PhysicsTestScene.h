#pragma once
// The mini-game frame's physics set-up: the screen-edge box of 960 x 640, edge thickness 3, default
// material, centred at (480, 320); plus a ball of radius 20 above the bottom edge.

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace easel::test {

constexpr float kFrame = 1.0f / 30.0f;
constexpr float kRadius = 20.0f;
constexpr float kEdgeThickness = 3.0f;
// Where the ball rests on the bottom edge: the edge's top face plus the radius.
constexpr float kRestingY = kEdgeThickness / 2 + kRadius;
constexpr int kEdgeTag = 1;
constexpr int kBallTag = 2;

struct EdgeBoxScene {
    EdgeBoxScene() {
        edges->setPosition({480, 320});
        edges->setTag(kEdgeTag);
        world.addBody(*edges);
        ball->setPosition({480, 200});
        ball->setTag(kBallTag);
        world.addBody(*ball);
    }

    // Steps whole frames; returns the lowest height the ball reached.
    float run(float seconds) {
        float lowest = ball ? ball->position().y : 0.0f;
        const long frames = std::lround(seconds / kFrame);
        for (long frame = 0; frame < frames; ++frame) {
            world.step(kFrame);
            if (ball) lowest = std::min(lowest, ball->position().y);
        }
        return lowest;
    }

    PhysicsWorld world;
    std::unique_ptr<PhysicsBody> edges =
        PhysicsBody::createEdgeBox({960, 640}, PhysicsMaterial{0.1f, 0.5f, 0.5f}, kEdgeThickness);
    std::unique_ptr<PhysicsBody> ball = PhysicsBody::createCircle(kRadius);
};

}  // namespace easel::test

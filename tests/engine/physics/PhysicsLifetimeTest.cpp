// Bodies and worlds come and go in any order, also from inside contact handlers and position callbacks,
// without dangling Chipmunk objects (AddressSanitizer proves the frees).

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace easel {
namespace {

using test::EdgeBoxScene;
using test::kFrame;

// The ball starts lower than in the contact tests, to reach the floor sooner.
struct Scene : EdgeBoxScene {
    Scene() { ball->setPosition({480, 100}); }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.step(kFrame);
    }
};

TEST(PhysicsLifetimeTest, BodyDestroyedInsideItsOwnContactHandler) {
    Scene scene;
    int begins = 0;
    int separationsWithoutBall = 0;
    PhysicsContactHandlers handlers;
    handlers.onBegin = [&](PhysicsContact&) {
        ++begins;
        scene.ball.reset();
        return true;
    };
    handlers.onSeparate = [&](PhysicsContact& contact) {
        if (!contact.bodyA() || !contact.bodyB()) ++separationsWithoutBall;
    };
    scene.world.setContactHandlers(handlers);

    scene.run(90);

    EXPECT_EQ(begins, 1);
    EXPECT_EQ(scene.ball, nullptr);
    EXPECT_EQ(scene.world.bodyCount(), 1u);
    // The space let go of the dead ball's contact after the substep and said so without naming it.
    EXPECT_EQ(separationsWithoutBall, 1);
}

TEST(PhysicsLifetimeTest, BodiesAddedAndRemovedInsideAHandlerTakeEffectAfterTheSubstep) {
    Scene scene;
    auto newcomer = PhysicsBody::createCircle(10);
    newcomer->setPosition({100, 300});
    PhysicsContactHandlers handlers;
    handlers.onBegin = [&](PhysicsContact&) {
        scene.world.removeBody(*scene.ball);
        scene.world.addBody(*newcomer);
        return false;
    };
    scene.world.setContactHandlers(handlers);

    scene.run(60);
    ASSERT_TRUE(scene.world.contains(*newcomer));
    ASSERT_FALSE(scene.world.contains(*scene.ball));
    const float ballY = scene.ball->position().y;
    const float newcomerY = newcomer->position().y;
    scene.run(10);

    EXPECT_FLOAT_EQ(scene.ball->position().y, ballY) << "a removed body no longer moves";
    EXPECT_LT(newcomer->position().y, newcomerY) << "an added body falls";
}

TEST(PhysicsLifetimeTest, RemovedAndAddedBackInOneSubstepStaysInTheWorld) {
    Scene scene;
    PhysicsContactHandlers handlers;
    handlers.onBegin = [&](PhysicsContact&) {
        scene.world.removeBody(*scene.ball);
        scene.world.addBody(*scene.ball);
        return true;
    };
    scene.world.setContactHandlers(handlers);
    scene.run(120);
    EXPECT_TRUE(scene.world.contains(*scene.ball));
    EXPECT_NEAR(scene.ball->position().y, test::kRestingY, 0.5f);  // it landed
}

TEST(PhysicsLifetimeTest, PositionCallbackMayDestroyOtherBodies) {
    Scene scene;
    auto second = PhysicsBody::createCircle(5);
    second->setPosition({300, 300});
    scene.world.addBody(*second);
    // Whichever of the two runs first destroys the other; the walk must not touch the dead one.
    scene.ball->setPositionCallback([&](PhysicsBody&) { second.reset(); });
    second->setPositionCallback([&](PhysicsBody&) { scene.ball.reset(); });

    scene.run(2);
    EXPECT_EQ(scene.world.bodyCount(), 2u);
    EXPECT_TRUE((scene.ball == nullptr) != (second == nullptr));
}

TEST(PhysicsLifetimeTest, HandlerMayReplaceTheHandlers) {
    Scene scene;
    int firstCalls = 0;
    int secondCalls = 0;
    PhysicsContactHandlers second;
    second.onPreSolve = [&](PhysicsContact&, PhysicsContactPreSolve&) {
        ++secondCalls;
        return true;
    };
    PhysicsContactHandlers first;
    first.onBegin = [&](PhysicsContact&) {
        ++firstCalls;
        scene.world.setContactHandlers(second);  // destroys this very function's holder
        return true;
    };
    scene.world.setContactHandlers(first);

    scene.run(60);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_GT(secondCalls, 0);
}

TEST(PhysicsLifetimeTest, WorldDestroyedBeforeItsBodies) {
    auto world = std::make_unique<PhysicsWorld>();
    auto ball = PhysicsBody::createCircle(20);
    world->addBody(*ball);
    world->step(kFrame);
    world.reset();

    EXPECT_EQ(ball->world(), nullptr);
    ball->setPosition({1, 2});  // still a usable body
    EXPECT_FLOAT_EQ(ball->position().y, 2.0f);
}

TEST(PhysicsLifetimeTest, AddingToAnotherWorldMovesTheBody) {
    Scene scene;
    PhysicsWorld other;
    other.setGravity({0, 0});
    other.addBody(*scene.ball);

    EXPECT_FALSE(scene.world.contains(*scene.ball));
    EXPECT_EQ(scene.ball->world(), &other);
    const float y = scene.ball->position().y;
    scene.run(10);
    other.step(kFrame);
    EXPECT_FLOAT_EQ(scene.ball->position().y, y) << "no gravity in the other world";
}

}  // namespace
}  // namespace easel

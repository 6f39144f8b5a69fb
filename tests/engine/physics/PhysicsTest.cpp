// The physics service as the mini-game frame uses it: a 960 x 640 screen-edge box centred at (480, 320)
// and contact handlers that may reject every contact.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace easel {
namespace {

using namespace test;

// Counts messages of warning level and above while it lives. The sink is global and holds a
// pointer to this object, so a second counter alive at the same time would take over the counting,
// and the destructor must detach the sink before the object goes.
class WarningCount {
  public:
    WarningCount() {
        Log::setSink([this](LogLevel level, const std::string&) { count_ += level >= LogLevel::Warning; });
    }
    ~WarningCount() { Log::setSink(nullptr); }
    int count() const { return count_; }

  private:
    int count_ = 0;
};

class PhysicsTest : public ::testing::Test {
  protected:
    float run(float seconds) { return scene_.run(seconds); }

    EdgeBoxScene scene_;
    // The references give short names to members of scene_, which is declared first so that it is
    // constructed before them. Replacing a pointer through edges_ or ball_ changes the scene
    // itself.
    PhysicsWorld& world_ = scene_.world;
    std::unique_ptr<PhysicsBody>& edges_ = scene_.edges;
    std::unique_ptr<PhysicsBody>& ball_ = scene_.ball;
};

TEST_F(PhysicsTest, DefaultsAreTheUsualEngineOnes) {
    EXPECT_FLOAT_EQ(world_.gravity().x, 0.0f);
    EXPECT_FLOAT_EQ(world_.gravity().y, -98.0f);
    EXPECT_EQ(edges_->kind(), PhysicsBody::Kind::Static);
    // A static body reports infinite mass, so no contact can push it.
    EXPECT_TRUE(std::isinf(edges_->mass()));
    const PhysicsMaterial material = PhysicsMaterial{};
    EXPECT_FLOAT_EQ(material.density, 0.1f);
    EXPECT_FLOAT_EQ(material.restitution, 0.5f);
    EXPECT_FLOAT_EQ(material.friction, 0.5f);
}

TEST_F(PhysicsTest, BallFallsAtGravityWithNoContactYet) {
    run(1.0f);
    // 60 substeps; Chipmunk moves before it accelerates, so the drop is g dt^2 n(n-1)/2 = 48.18 units.
    EXPECT_NEAR(ball_->position().y, 200.0f - 48.18f, 0.05f);
    // Each of the 60 substeps adds 98 / 60 to the falling speed, so the velocity counts all of
    // them although the position lags one behind.
    EXPECT_NEAR(ball_->velocity().y, -98.0f, 0.5f);
    EXPECT_FLOAT_EQ(ball_->position().x, 480.0f);
}

// The handlers of a contact decide whether the ball lands on the bottom edge or falls out of the screen.
TEST(PhysicsContactTest, HandlersDecideBetweenLandingAndPassingThrough) {
    // None leaves the handler unset, which must have the same effect as accepting.
    enum class Handler { None, Accept, Reject };
    struct Case {
        const char* name;
        Handler begin;
        Handler preSolve;
        bool lands;
    };
    const Case cases[] = {
        {"no handlers", Handler::None, Handler::None, true},
        {"both accept", Handler::Accept, Handler::Accept, true},
        {"begin rejects", Handler::Reject, Handler::Accept, false},
        {"pre-solve rejects", Handler::Accept, Handler::Reject, false},
        {"both reject, as every mini-game does", Handler::Reject, Handler::Reject, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EdgeBoxScene scene;
        int begins = 0;
        int preSolves = 0;
        int postSolves = 0;
        int separations = 0;
        PhysicsContactHandlers handlers;
        if (c.begin != Handler::None)
            handlers.onBegin = [&, accept = c.begin == Handler::Accept](PhysicsContact&) {
                ++begins;
                return accept;
            };
        if (c.preSolve != Handler::None)
            handlers.onPreSolve = [&, accept = c.preSolve == Handler::Accept](PhysicsContact&,
                                                                              PhysicsContactPreSolve&) {
                ++preSolves;
                return accept;
            };
        handlers.onPostSolve = [&](PhysicsContact&, const PhysicsContactPostSolve&) { ++postSolves; };
        handlers.onSeparate = [&](PhysicsContact&) { ++separations; };
        scene.world.setContactHandlers(handlers);

        // The run returns the lowest height the ball reached on the way. The final position alone
        // would not reveal a ball that dipped through the edge and was pushed back.
        const float lowest = scene.run(10.0f);

        if (c.lands) {
            // It may sink a little on impact (one substep of travel), never through the edge.
            EXPECT_GT(lowest, kRestingY - 5.0f);
            EXPECT_NEAR(scene.ball->position().y, kRestingY, 0.5f);
            EXPECT_NEAR(scene.ball->velocity().y, 0.0f, 0.5f);
            EXPECT_GT(postSolves, 0);
        } else {
            EXPECT_LT(scene.ball->position().y, 0.0f);
            EXPECT_EQ(postSolves, 0) << "post-solve only for accepted contacts";
            // One contact with the bottom edge, rejected once for its whole life, then left behind.
            if (c.begin != Handler::None) {
                EXPECT_EQ(begins, 1);
            }
            if (c.begin == Handler::Accept) {
                // The ball overlaps the edge for several substeps as it falls through. A single
                // call shows that a rejection in pre-solve holds for the rest of the contact and
                // is not asked for again at each substep.
                EXPECT_EQ(preSolves, 1);
            }
            // A rejected contact still reports its end, so code that pairs begin with separate
            // stays balanced.
            EXPECT_EQ(separations, 1);
        }
    }
}

TEST_F(PhysicsTest, ContactNamesBothBodiesAndAUnitNormal) {
    std::vector<int> tags;
    float normalLength = 0.0f;
    int points = 0;
    PhysicsContactHandlers handlers;
    handlers.onBegin = [&](PhysicsContact& contact) {
        // The values are copied out during the callback and checked after the run. If the handler
        // were never called, tags would stay empty and the size check would stop the test.
        tags = {contact.bodyA()->tag(), contact.bodyB()->tag()};
        normalLength = std::hypot(contact.normal().x, contact.normal().y);
        points = contact.pointCount();
        return true;
    };
    world_.setContactHandlers(handlers);
    run(3.0f);

    ASSERT_EQ(tags.size(), 2u);
    // Comparing the sum accepts the two bodies in either order.
    EXPECT_EQ(tags[0] + tags[1], kEdgeTag + kBallTag);
    EXPECT_NEAR(normalLength, 1.0f, 1e-4f);
    EXPECT_GE(points, 1);
}

// Both worlds must come to 60 substeps over the same second. The twin gets there through frames
// too short for a substep, whose time has to be carried to the next call, and through frames that
// hold six at once. Losing a remainder, or stepping by the raw frame length, would leave the balls
// at different heights.
TEST_F(PhysicsTest, StepsInFixedSubstepsWhateverTheFrameLength) {
    PhysicsWorld other;
    auto twin = PhysicsBody::createCircle(kRadius);
    twin->setPosition({480, 200});
    other.addBody(*twin);

    for (int i = 0; i < 30; ++i) world_.step(kFrame);
    for (int i = 0; i < 60; ++i) other.step(1.0f / 120.0f);  // half a substep each: 30 substeps
    for (int i = 0; i < 5; ++i) other.step(0.1f);            // six substeps each: 30 more

    EXPECT_FLOAT_EQ(ball_->position().y, twin->position().y);
}

TEST_F(PhysicsTest, LongStallIsCappedInsteadOfCatchingUp) {
    PhysicsWorld other;
    auto twin = PhysicsBody::createCircle(kRadius);
    twin->setPosition({480, 200});
    other.addBody(*twin);

    // Five seconds would be 300 substeps of 1/60 s, but a single call may run only
    // kMaxSubstepsPerStep. The twin takes exactly that many one at a time.
    world_.step(5.0f);
    for (int i = 0; i < PhysicsWorld::kMaxSubstepsPerStep; ++i) other.step(PhysicsWorld::kDefaultSubstep);
    EXPECT_FLOAT_EQ(ball_->position().y, twin->position().y);

    // Nothing of the stall is left over for the next frame.
    world_.step(0.0f);
    // A step of zero length would move the ball if the unused time had been kept.
    EXPECT_FLOAT_EQ(ball_->position().y, twin->position().y);
}

TEST_F(PhysicsTest, BadStepsAndSettingsAreLoggedAndIgnored) {
    WarningCount warnings;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    world_.step(nan);
    world_.step(-1.0f);
    world_.setSubstep(0.0f);
    world_.setGravity({nan, 0});
    ball_->setPosition({nan, 3});

    // Each of the five calls gives one warning and changes nothing. The position is refused as a
    // whole: its y of 3 is valid, but the ball stays at 200 because x is not a number.
    EXPECT_EQ(warnings.count(), 5);
    EXPECT_FLOAT_EQ(ball_->position().y, 200.0f);
    EXPECT_FLOAT_EQ(world_.substep(), PhysicsWorld::kDefaultSubstep);
    EXPECT_FLOAT_EQ(world_.gravity().y, -98.0f);
}

TEST_F(PhysicsTest, MovedEdgeBoxCollidesWhereItNowStands) {
    // Chipmunk does not refresh the collision shapes of a static body by itself when the body is
    // moved, so setPosition has to see to it. Otherwise the ball would meet the edge at its old
    // height.
    edges_->setPosition({480, 420});  // bottom edge now at y = 100
    run(10.0f);
    EXPECT_NEAR(ball_->position().y, 100.0f + kRestingY, 0.5f);
}

TEST_F(PhysicsTest, BitmasksChooseWhatCollides) {
    struct Case {
        uint32_t ballCategory, ballMask, edgeCategory, edgeMask;
        bool lands;
    };
    // Two bodies collide only if each one's mask contains the other's category. In the second row
    // 0x2 & 0x2 and 0x1 & 0x1 are both nonzero; in each of the last two rows one of the pairs
    // gives zero.
    const Case cases[] = {
        {0x1, 0xFFFFFFFF, 0x2, 0xFFFFFFFF, true},
        {0x1, 0x2, 0x2, 0x1, true},
        {0x1, 0x4, 0x2, 0x1, false},  // the ball does not accept the edge's category
        {0x1, 0x2, 0x2, 0x4, false},  // the edge does not accept the ball's category
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.ballCategory << "/" << c.ballMask << " vs "
                                          << c.edgeCategory << "/" << c.edgeMask);
        // All rows share one world, so the ball is lifted back and its speed cleared. Otherwise a
        // row would begin with the height and speed left by the one before.
        ball_->setPosition({480, 200});
        ball_->setVelocity({0, 0});
        ball_->setCategoryBitmask(c.ballCategory);
        ball_->setCollisionBitmask(c.ballMask);
        edges_->setCategoryBitmask(c.edgeCategory);
        edges_->setCollisionBitmask(c.edgeMask);
        run(8.0f);
        EXPECT_EQ(ball_->position().y > 0.0f, c.lands);
    }
}

TEST_F(PhysicsTest, PositionCallbackLetsANodeFollowItsBody) {
    struct FollowingNode {
        PhysicsVec position;
        float rotation = 0.0f;
        int updates = 0;
    };
    FollowingNode ballNode;
    FollowingNode edgeNode;
    ball_->setPositionCallback([&](PhysicsBody& body) {
        ballNode.position = body.position();
        ballNode.rotation = body.rotation();
        ++ballNode.updates;
    });
    edges_->setPositionCallback([&](PhysicsBody&) { ++edgeNode.updates; });

    world_.step(kFrame);
    // A frame holds two substeps, yet the callback runs once, after the last of them, so the node
    // sees only the final position.
    EXPECT_EQ(ballNode.updates, 1);
    EXPECT_FLOAT_EQ(ballNode.position.y, ball_->position().y);
    EXPECT_EQ(edgeNode.updates, 0) << "static bodies never move by themselves";

    world_.step(kFrame / 4);  // less than a substep: nothing moved
    // The quarter frame is half a substep and is kept for later, so there is no movement to
    // report.
    EXPECT_EQ(ballNode.updates, 1);
}

TEST_F(PhysicsTest, BallRollingRightTurnsClockwise) {
    // Node rotations are clockwise-positive; a ball rolling to the right on the floor turns clockwise.
    ball_->setPosition({200, kRestingY});
    // The ball starts at its resting height, in touch with the floor, so friction acts on it
    // almost at once. Without friction it would slide 100 units in the second; some of that speed
    // goes into spin, so the test asks for only 50.
    ball_->setVelocity({100, 0});
    run(1.0f);
    EXPECT_GT(ball_->position().x, 250.0f);
    EXPECT_GT(ball_->rotation(), 10.0f);
}

TEST(PhysicsBodyTest, MassFollowsDensityAndBadSizesGetSaneDefaults) {
    struct Case {
        const char* name;
        std::unique_ptr<PhysicsBody> body;
        float mass;
        int warnings;
    };
    WarningCount warnings;
    int before = 0;
    const float pi = 3.14159265f;
    std::vector<Case> cases;
    auto add = [&](const char* name, std::unique_ptr<PhysicsBody> body, float mass) {
        // The body is built as an argument, before this function runs, so its warnings are already
        // counted. The difference from the previous total belongs to this row alone.
        cases.push_back({name, std::move(body), mass, warnings.count() - before});
        before = warnings.count();
    };
    // Mass is area times density: 10 * 20 * 0.5 = 100 for the box and pi * 10 * 10 * 1 for the
    // circle.
    add("box", PhysicsBody::createBox({10, 20}, {0.5f, 0.5f, 0.5f}), 100.0f);
    add("circle", PhysicsBody::createCircle(10, {1.0f, 0.5f, 0.5f}), 100.0f * pi);
    // A bad size is replaced by 1 and a bad density by the default 0.1. That gives pi * 1 * 1 *
    // 0.1 here, 10 * 10 * 0.1 = 10 for zero density, and 1 * 10 * 0.1 = 1 for the width that is
    // not a number.
    add("negative radius", PhysicsBody::createCircle(-5), 0.1f * pi);
    add("zero density", PhysicsBody::createBox({10, 10}, {0.0f, 0.5f, 0.5f}), 10.0f);
    add("nan width", PhysicsBody::createBox({std::nanf(""), 10}), 1.0f);

    const int expectedWarnings[] = {0, 0, 1, 1, 1};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The tolerance scales with the expected mass, because the rows range from about 0.3 to
        // 314.
        EXPECT_NEAR(cases[i].body->mass(), cases[i].mass, cases[i].mass * 1e-4f);
        EXPECT_EQ(cases[i].warnings, expectedWarnings[i]);
    }
}

}  // namespace
}  // namespace easel

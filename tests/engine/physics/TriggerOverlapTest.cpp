#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/physics/PhysicsSystem.h"

using engine::PhysicsSystem;

namespace {

// Both ways of the test on one pair: the answer, and where they overlap the depth and normal, as bits.
std::string Outcome(bool lanes, const btTransform& ta, const btVector3& a, const btTransform& tb, const btVector3& b)
{
    btScalar depth = 0;
    btVector3 normal(7, 7, 7);
    if (!PhysicsSystem::TriggerBoxesOverlapForTesting(lanes, ta, a, tb, b, depth, normal)) return "apart";
    const float values[4] = {depth, normal.x(), normal.y(), normal.z()};
    uint32_t bits[4];
    std::memcpy(bits, values, sizeof bits);
    return "overlap " + std::to_string(bits[0]) + " " + std::to_string(bits[1]) + " " + std::to_string(bits[2]) + " " +
           std::to_string(bits[3]);
}

btTransform Pose(btVector3 at, btQuaternion turn = btQuaternion(0, 0, 0, 1))
{
    return btTransform(turn, at);
}

// A zone and a car-sized box in the places the trigger test meets: well inside, across a face,
// just apart on a face, apart across edges where no face parts them, turned about the vertical or
// any axis, and with a pose that is not all numbers. The lanes must give the one-at-a-time answer to
// the bit.
TEST(TriggerOverlap, LanesGiveTheOneAtATimeAnswer)
{
    const btVector3 zone(3, 2, 3), car(0.9f, 0.7f, 2.0f);
    const btQuaternion yaw30(btVector3(0, 1, 0), 0.52f), yaw90(btVector3(0, 1, 0), 1.5707964f);
    const btQuaternion tilted(btVector3(1, 1, 0).normalized(), 0.785f), rolled(btVector3(0, 1, 1).normalized(), 0.9f);
    struct Case {
        const char* what;
        btTransform zone, car;
        bool overlap;
    };
    const Case cases[] = {
        {"well inside", Pose({0, 2, 0}), Pose({0.5f, 0.8f, 1.0f}), true},
        {"across a face", Pose({0, 2, 0}), Pose({0, 0.8f, 4.0f}), true},
        {"across a face, turned", Pose({0, 2, 0}, yaw30), Pose({0.3f, 0.8f, 4.1f}, yaw90), true},
        {"just apart on a face", Pose({0, 2, 0}), Pose({0, 0.8f, 5.01f}), false},
        {"apart, turned", Pose({10, 2, 0}, yaw30), Pose({0, 0.8f, 0}, yaw30), false},
        {"the zone's centre in the car", Pose({0, 0, 0}), Pose({0, 0, 0}, tilted), true},
        {"edge to edge", Pose({0, 0, 0}, tilted), Pose({2.6f, 2.2f, 2.4f}, rolled), true},
        {"apart across edges alone", Pose({0, 0, 0}, tilted), Pose({3.0f, 1.5f, 4.5f}, rolled), false},
        {"not all numbers", Pose({0, 2, 0}), Pose({std::nanf(""), 0.8f, 4.0f}), true},
    };
    for (const Case& c : cases) {
        const std::string one = Outcome(false, c.zone, zone, c.car, car);
        EXPECT_EQ(Outcome(true, c.zone, zone, c.car, car), one) << c.what;
        EXPECT_EQ(Outcome(true, c.car, car, c.zone, zone), Outcome(false, c.car, car, c.zone, zone)) << c.what;
        EXPECT_EQ(one != "apart", c.overlap) << c.what;
    }
    // Poses spread over every kind of turn and place, near each other and not.
    uint32_t seed = 2024;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 23) - 1.0f;
    };
    int overlaps = 0, apart = 0;
    for (int i = 0; i < 20000; ++i) {
        btQuaternion qa(btVector3(0, 1, 0), next() * 3.2f), qb(btVector3(0, 1, 0), next() * 3.2f);
        if (i % 3 != 0) {
            qa = btQuaternion(next(), next(), next(), next() + 1.5f).normalized();
            qb = btQuaternion(next(), next(), next(), next() + 1.5f).normalized();
        }
        const btTransform ta = Pose({next() * 6, next() * 3, next() * 6}, qa);
        const btTransform tb = Pose({next() * 6, next() * 3, next() * 6}, qb);
        const btVector3 a(2.5f + next(), 1.5f + next() * 0.5f, 2.5f + next()), b(0.9f, 0.7f, 2.0f + next());
        const std::string one = Outcome(false, ta, a, tb, b);
        ASSERT_EQ(Outcome(true, ta, a, tb, b), one) << "pose " << i;
        ++(one == "apart" ? apart : overlaps);
    }
    EXPECT_GT(overlaps, 1000);
    EXPECT_GT(apart, 1000);
}

}  // namespace

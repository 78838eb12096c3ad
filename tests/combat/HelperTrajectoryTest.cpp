/*
 * Checks the trajectory helper against physics worked out independently in the test.
 * LaunchVelocity turns a speed, an angle and a heading into a velocity, Flight moves a point along
 * the resulting parabola, and the tests compare the helper's angles, speeds, times, ranges and
 * sampled paths with where that parabola really goes. Angles are in degrees and y is up. Questions
 * with no real answer are expected to come back as NaN, so callers have to test for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "combat/HelperTrajectory.hpp"
#include "platform/core/Engine.hpp"

namespace {

constexpr float G = 9.81f;

// Splits the speed into a part along the heading and a part along y. The heading is normalized, so
// {6, 0, 8} works as well as a unit vector, but it must be flat and not zero for the result to
// have the given speed.
glm::vec3 LaunchVelocity(float speed, float degrees, glm::vec3 horizontal) {
    const float r = degrees * 0.017453292f;
    return glm::normalize(horizontal) * (speed * std::cos(r)) +
           glm::vec3(0.0f, speed * std::sin(r), 0.0f);
}

// Where a launch is after t seconds, straight from the equations of motion.
glm::vec3 Flight(glm::vec3 start, glm::vec3 velocity, float t) {
    return start + velocity * t + glm::vec3(0.0f, -0.5f * G * t * t, 0.0f);
}

}  // namespace

TEST(HelperTrajectory, GravityIsTheWorldsDownwardPull) {
    EXPECT_EQ(HelperTrajectory::Gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
}

TEST(HelperTrajectory, BothAnglesReachTheTargetAtTheGivenSpeed) {
    const glm::vec3 start(1.0f, 2.0f, -1.0f);
    // The offset is (6, 1, 8), and 6-8-10 makes the flat distance exactly 10. At speed 15 the two
    // solutions are about 19 and 76.7 degrees.
    const glm::vec3 target(7.0f, 3.0f, 7.0f);  // 10 units away in x-z, 1 unit higher
    const float speed = 15.0f;
    const float low = HelperTrajectory::GetAngle(speed, start, target, false);
    const float high = HelperTrajectory::GetAngle(speed, start, target, true);
    EXPECT_LT(low, high);
    EXPECT_GT(low, 0.0f);
    EXPECT_LT(high, 90.0f);

    for (float angle : {low, high}) {
        SCOPED_TRACE(angle);
        const glm::vec3 v = LaunchVelocity(speed, angle, {6.0f, 0.0f, 8.0f});
        // Horizontal speed never changes in flight, so distance over horizontal speed is the
        // moment the shot is above or below the target; only y then tells whether the angle was
        // right.
        const float flightTime = 10.0f / (speed * std::cos(angle * 0.017453292f));
        const glm::vec3 end = Flight(start, v, flightTime);
        EXPECT_NEAR(end.x, target.x, 1e-3f);
        EXPECT_NEAR(end.y, target.y, 1e-3f);
        EXPECT_NEAR(end.z, target.z, 1e-3f);

        // The inverse question gives the speed back.
        const glm::vec3 solved = HelperTrajectory::GetVelocityWithAngleAndTarget(
            start, {0.0f, 0.0f, 1.0f}, target, angle);
        // Only the length is compared, because the forward passed in is +z while the target lies
        // along (6, 8) in x-z.
        EXPECT_NEAR(glm::length(solved), speed, 1e-3f);
    }
}

TEST(HelperTrajectory, TargetOutOfReachGivesANonNumberAngle) {
    const float angle =
        HelperTrajectory::GetAngle(5.0f, {0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, false);
    // Speed 5 carries at most 25 / 9.81, about 2.5 units, on the flat and rises at most about 1.3,
    // so neither 100 away nor 50 up has a real angle.
    EXPECT_TRUE(std::isnan(angle));
    EXPECT_TRUE(std::isnan(
        HelperTrajectory::GetAngle(5.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 50.0f, 0.0f}, true)));
}

TEST(HelperTrajectory, VelocityForAnAngleFollowsTheLaunchersForwardNotTheTarget) {
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);
    const glm::vec3 v = HelperTrajectory::GetVelocityWithAngleAndTarget({0.0f, 0.0f, 0.0f}, forward,
                                                                        {10.0f, 0.0f, 0.0f}, 45.0f);
    // The target is along x, yet the result lies wholly on forward: the target supplies only the
    // distance. The y of 0 shows that the angle sets the length and is not built into the
    // direction.
    EXPECT_FLOAT_EQ(v.x, 0.0f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_NEAR(v.z, std::sqrt(G * 10.0f), 1e-4f);  // flat range formula at 45 degrees

    // An angle whose line passes under the target can never reach it.
    const glm::vec3 never = HelperTrajectory::GetVelocityWithAngleAndTarget(
        {0.0f, 0.0f, 0.0f}, forward, {10.0f, 20.0f, 0.0f}, 45.0f);
    // At 45 degrees the aiming line is only 10 high after 10 units, and gravity pulls the shot
    // below that line, so no speed reaches a height of 20.
    EXPECT_TRUE(std::isnan(never.z));

    // From a launcher in the scene: its position and its turned forward axis.
    dr::World::Get().Reset();
    dr::GameObject* launcher = dr::GameObject::Create("Launcher");
    launcher->transform().position({1.0f, 0.0f, 0.0f});
    launcher->transform().eulerAngles({0.0f, 90.0f, 0.0f});  // forward now points along +x
    // From x = 1 to x = 11 is again 10 units, so the speed is the same square root of 98.1, about
    // 9.9, now along x.
    const glm::vec3 fromScene = HelperTrajectory::GetVelocityWithAngleAndTarget(
        launcher->transform(), {11.0f, 0.0f, 0.0f}, 45.0f);
    EXPECT_NEAR(fromScene.x, std::sqrt(G * 10.0f), 1e-4f);
    EXPECT_NEAR(fromScene.y, 0.0f, 1e-5f);
    EXPECT_NEAR(fromScene.z, 0.0f, 1e-5f);
    dr::World::Get().Reset();
}

TEST(HelperTrajectory, FlightTimesAndRangeMatchTheEquationsOfMotion) {
    // 19.62 is twice 9.81, so at 30 degrees the upward part is 9.81 and gravity uses it up in
    // exactly 1 second.
    const glm::vec3 v(0.0f, 0.0f, 19.62f);  // only its length matters
    EXPECT_NEAR(HelperTrajectory::TimeToReachApex(v, 30.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(HelperTrajectory::TimeToReachApex(v, 0.0f), 0.0f, 1e-6f);

    // Same height: twice the time to the apex. Landing lower takes longer.
    EXPECT_NEAR(HelperTrajectory::TimeToReachTarget(v, 30.0f, 0.0f, 0.0f), 2.0f, 1e-5f);
    // The last two arguments are the start height and the target height. Landing 5 lower takes
    // about 2.42 seconds, and the Flight check below confirms it.
    const float lower = HelperTrajectory::TimeToReachTarget(v, 30.0f, 5.0f, 0.0f);
    EXPECT_GT(lower, 2.0f);
    EXPECT_NEAR(Flight({}, LaunchVelocity(19.62f, 30.0f, {1, 0, 0}), lower).y, -5.0f, 1e-3f);
    // The apex is only about 4.9 above the start, so a target 100 higher is never met.
    EXPECT_TRUE(std::isnan(HelperTrajectory::TimeToReachTarget(v, 30.0f, 0.0f, 100.0f)));

    const glm::vec3 ten(6.0f, 8.0f, 0.0f);
    EXPECT_NEAR(HelperTrajectory::GetMaxRange(ten, 45.0f, 0.0f, 0.0f), 100.0f / G, 1e-4f);
    // Start height 3 and target height 1 give about 1.57 seconds, and a horizontal speed of 7.66
    // then covers about 12 units.
    const float t = HelperTrajectory::TimeToReachTarget(ten, 40.0f, 3.0f, 1.0f);
    EXPECT_NEAR(HelperTrajectory::GetMaxRange(ten, 40.0f, 3.0f, 1.0f),
                10.0f * std::cos(40.0f * 0.017453292f) * t, 1e-4f);
}

TEST(HelperTrajectory, PathSamplesTheFlightEvenlyInTime) {
    const glm::vec3 start(1.0f, 2.0f, 3.0f);
    const glm::vec3 v(2.0f, 10.0f, -1.0f);

    EXPECT_TRUE(HelperTrajectory::GetTrajectoryPath(v, start, 0, 2.0f).empty());
    EXPECT_TRUE(HelperTrajectory::GetTrajectoryPath(v, start, -3, 2.0f).empty());

    // With one sample there is no gap to divide the time over, so the result is the start alone.
    const auto one = HelperTrajectory::GetTrajectoryPath(v, start, 1, 2.0f);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], start);

    const auto two = HelperTrajectory::GetTrajectoryPath(v, start, 2, 2.0f);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], start);
    const glm::vec3 end = Flight(start, v, 2.0f);
    EXPECT_NEAR(two[1].x, end.x, 1e-5f);
    EXPECT_NEAR(two[1].y, end.y, 1e-5f);
    EXPECT_NEAR(two[1].z, end.z, 1e-5f);

    // Five samples leave four gaps, so 2 seconds are cut into steps of 0.5 and both ends are
    // included.
    const auto many = HelperTrajectory::GetTrajectoryPath(v, start, 5, 2.0f);
    ASSERT_EQ(many.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const glm::vec3 expected = Flight(start, v, 0.5f * static_cast<float>(i));
        EXPECT_NEAR(glm::length(many[i] - expected), 0.0f, 1e-5f) << i;
    }
}

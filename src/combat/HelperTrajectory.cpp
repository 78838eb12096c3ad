/*
 * Solves projectile motion without drag in closed form, using the length of Gravity() as g.
 * Horizontal distance d comes from x and z, and height from y. The functions are independent of
 * each other and keep no state, except that GetTrajectoryPath also stores its result in a shared
 * static list, which each call replaces.
 */
#include "combat/HelperTrajectory.hpp"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Transform.hpp"

std::vector<glm::vec3> HelperTrajectory::pathPointsList;

namespace {

float HorizontalDistance(glm::vec3 from, glm::vec3 to) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    return std::sqrt(dx * dx + dz * dz);
}

float GravityStrength() {
    return glm::length(HelperTrajectory::Gravity());
}

}  // namespace

glm::vec3 HelperTrajectory::GetVelocityWithAngleAndTarget(glm::vec3 launchPosition,
                                                          glm::vec3 launchForward,
                                                          glm::vec3 destinationPos, float angle) {
    const float g = GravityStrength();
    const float d = HorizontalDistance(launchPosition, destinationPos);
    const float h = destinationPos.y - launchPosition.y;
    const float t = std::tan(angle * Deg2Rad);
    // From h = d·tan(a) - g·d²·(tan²(a) + 1) / (2v²), solved for v. With d = 10, h = 0 and 45
    // degrees, this is sqrt(100 · 4.905 · 2 / 10), about 9.9. A target above the line of aim makes
    // d·t - h negative and the result a non-number.
    const float speed = std::sqrt(d * d * (g * 0.5f) * (t * t + 1.0f) / (d * t - h));
    return launchForward * speed;
}

glm::vec3 HelperTrajectory::GetVelocityWithAngleAndTarget(const dr::Transform& initialTransform,
                                                          glm::vec3 destinationPos, float angle) {
    const glm::vec3 forward = initialTransform.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    return GetVelocityWithAngleAndTarget(initialTransform.position(), forward, destinationPos,
                                         angle);
}

float HelperTrajectory::GetAngle(float initialVelocity, glm::vec3 initialPosition,
                                 glm::vec3 targetPosition, bool useHighAngle) {
    const float g = GravityStrength();
    const float v2 = initialVelocity * initialVelocity;
    const float x = HorizontalDistance(initialPosition, targetPosition);
    const float y = targetPosition.y - initialPosition.y;
    // The root is a non-number when the speed is too low for the target. At speed 10, x = 5 and y
    // = 0 it is about 87.1, giving about 14.7 degrees for the low angle and 75.3 for the high one.
    const float root = std::sqrt(v2 * v2 - g * (g * x * x + 2.0f * y * v2));
    const float rise = useHighAngle ? v2 + root : v2 - root;
    // atan2 also copes with a target straight above, where x is 0 and a plain division would fail.
    return std::atan2(rise, g * x) * Rad2Deg;
}

float HelperTrajectory::TimeToReachApex(glm::vec3 initialVelocity, float initialAngle) {
    // Only the length of the velocity is used; the elevation comes from the angle. Speed 10 at 30
    // degrees rises at 5, so the apex comes after 5 / 9.81, about 0.51 seconds.
    return std::sin(initialAngle * Deg2Rad) * glm::length(initialVelocity) / GravityStrength();
}

float HelperTrajectory::TimeToReachTarget(glm::vec3 initialVelocity, float launchAngle,
                                          float startingYHeight, float targetYHeight) {
    const float g = GravityStrength();
    const float vy = std::sin(launchAngle * Deg2Rad) * glm::length(initialVelocity);
    // Adding the root selects the later crossing of the height. With equal heights the root equals
    // vy, giving 2·vy / g, twice the apex time. A target height above the apex gives a non-number.
    return (vy + std::sqrt(vy * vy + 2.0f * g * (startingYHeight - targetYHeight))) / g;
}

float HelperTrajectory::GetMaxRange(glm::vec3 initialVelocity, float initialAngle, float startYPos,
                                    float targetYPos) {
    const float g = GravityStrength();
    const float v = glm::length(initialVelocity);
    const float vy = std::sin(initialAngle * Deg2Rad) * v;
    // Horizontal speed times the flight time of TimeToReachTarget. Speed 10 at 45 degrees over
    // level ground reaches about 10.2.
    return std::cos(initialAngle * Deg2Rad) * v / g *
           (vy + std::sqrt(vy * vy + (startYPos - targetYPos) * 2.0f * g));
}

std::vector<glm::vec3> HelperTrajectory::GetTrajectoryPath(glm::vec3 initialVelocity,
                                                           glm::vec3 startPos, int numOfPoints,
                                                           float totalTime) {
    std::vector<glm::vec3> path;
    if (numOfPoints > 0) path.reserve(static_cast<std::size_t>(numOfPoints));
    const float gy = Gravity().y;
    // One point has no time span to divide; it is the start rather than a non-number.
    const float last = numOfPoints > 1 ? static_cast<float>(numOfPoints - 1) : 1.0f;
    for (int i = 0; i < numOfPoints; ++i) {
        // Five points over 2 seconds divide by 4, giving times 0, 0.5, 1, 1.5 and 2, so the last
        // point falls exactly on totalTime.
        const float t = static_cast<float>(i) / last * totalTime;
        path.emplace_back(startPos.x + initialVelocity.x * t,
                          startPos.y + initialVelocity.y * t + t * t * gy * 0.5f,
                          startPos.z + initialVelocity.z * t);
    }
    pathPointsList = path;
    return path;
}

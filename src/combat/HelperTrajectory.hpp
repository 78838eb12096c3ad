#pragma once
// Ballistic launches under the 3D gravity of the world: the speed or angle that reaches a target,
// flight times, range and the sampled path. Angles are in degrees; y is up and horizontal
// distances are measured in the x-z plane. An unreachable target gives a non-number, which
// callers test with std::isnan.
#include <vector>

#include <glm/vec3.hpp>

namespace dr {
class Transform;
}

class HelperTrajectory {
  public:
    static glm::vec3 Gravity() { return {0.0f, -9.81f, 0.0f}; }

    // The launch velocity along `launchForward` (the launcher's forward direction, normally of
    // length 1) that lands on `destinationPos` when fired `angle` degrees above the horizontal.
    // Only the speed is solved for: the direction stays the launcher's.
    static glm::vec3 GetVelocityWithAngleAndTarget(glm::vec3 launchPosition,
                                                   glm::vec3 launchForward,
                                                   glm::vec3 destinationPos, float angle);
    // The same for a launcher in the scene: its world position, and its forward direction (its
    // local +z turned by its world rotation).
    static glm::vec3 GetVelocityWithAngleAndTarget(const dr::Transform& initialTransform,
                                                   glm::vec3 destinationPos, float angle);

    // The elevation in degrees that reaches the target at this launch speed; the steeper of the
    // two solutions when `useHighAngle`.
    static float GetAngle(float initialVelocity, glm::vec3 initialPosition,
                          glm::vec3 targetPosition, bool useHighAngle);

    static float TimeToReachApex(glm::vec3 initialVelocity, float initialAngle);

    // Time until the falling part of the flight passes `targetYHeight`.
    static float TimeToReachTarget(glm::vec3 initialVelocity, float launchAngle,
                                   float startingYHeight, float targetYHeight);

    // Horizontal distance covered until the flight comes down to `targetYPos`.
    static float GetMaxRange(glm::vec3 initialVelocity, float initialAngle, float startYPos,
                             float targetYPos);

    // `numOfPoints` positions evenly spaced in time from the start to `totalTime`; a single point
    // is the start itself.
    static std::vector<glm::vec3> GetTrajectoryPath(glm::vec3 initialVelocity, glm::vec3 startPos,
                                                    int numOfPoints, float totalTime);

  private:
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;

    // The last path handed out.
    static std::vector<glm::vec3> pathPointsList;
};

/*
 * Collects unscaled time and turns the object by one step once a full interval has passed.
 */
#include "ui/LoadingSpinner.hpp"

void LoadingSpinner::Update() {
    if (stepSeconds <= 0.f) return;
    m_elapsed += dr::Time::unscaledDeltaTime();
    if (m_elapsed < stepSeconds) return;
    // Removes whole steps and keeps the rest: with 0.1 s steps, 0.25 s leaves about 0.05 s and
    // still turns once.
    m_elapsed -= stepSeconds * static_cast<float>(static_cast<int>(m_elapsed / stepSeconds));
    glm::vec3 euler = transform().localEulerAngles();
    // Clockwise on screen.
    euler.z -= stepDegrees;
    if (euler.z <= -360.f) euler.z += 360.f;
    transform().localEulerAngles(euler);
}

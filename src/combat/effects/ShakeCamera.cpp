#include "combat/effects/ShakeCamera.hpp"

#include <cmath>

#include "platform/services/Random.hpp"

void ShakeCamera::DoShake() {
    const bool running = isShakeRunning;
    if (!running) {
        m_restPos = transform().position();
        m_restRot = transform().rotation();
    }
    OriginalPos = transform().position();
    OriginalRot = transform().rotation();
    const dr::RoutineHandle started = StartCoroutine(ProcessShake());
    if (!running) m_shake = started;
}

void ShakeCamera::OnDisable() {
    // Settle now: a shake cut short would otherwise never let another one start.
    if (!isShakeRunning) return;
    StopCoroutine(m_shake);
    Restore();
}

dr::Routine ShakeCamera::ProcessShake() {
    if (isShakeRunning) co_return;
    isShakeRunning = true;
    float strength = shakeIntensity;
    while (strength > 0.f) {
        if (shakePosition)
            transform().position(OriginalPos + dr::Random::InsideUnitSphere() * strength);
        if (shakeRotation) {
            const float x = OriginalRot.x + dr::Random::Range(-strength, strength) * 0.2f;
            const float y = OriginalRot.y + dr::Random::Range(-strength, strength) * 0.2f;
            const float z = OriginalRot.z + dr::Random::Range(-strength, strength) * 0.2f;
            const float w = OriginalRot.w + dr::Random::Range(-strength, strength) * 0.2f;
            // A rotation must be a unit quaternion, or the view would be scaled as well.
            const glm::quat q = glm::quat(w, x, y, z);
            const float length = glm::length(q);
            if (length > 1e-6f && std::isfinite(length)) transform().rotation(q / length);
        }
        // A decay of zero or less would shake for ever; such a shake lasts one frame.
        strength = shakeDecay > 0.f ? strength - shakeDecay : 0.f;
        co_await dr::NextFrame{};
    }
    Restore();
}

void ShakeCamera::Restore() {
    isShakeRunning = false;
    if (shakePosition) transform().position(m_restPos);
    if (shakeRotation) transform().rotation(m_restRot);
}

#include "game/text/FloatingTextMotion.hpp"

#include <algorithm>

#include "core/PoolObject.hpp"
#include "game/text/WorldToCanvas.hpp"
#include "platform/ui/CanvasGroup.hpp"

void FloatingTextMotion::OnEnable() {
    m_age = 0.f;
    m_placed = false;
    Apply();
    // Unseen until its first frame has made sure of its place.
    if (auto* group = GetComponent<dr::CanvasGroup>()) group->alpha(0.f);
}

void FloatingTextMotion::Update() {
    if (!m_placed) TakePlace();
    m_age += dr::Time::deltaTime();
    if (m_age >= lifetime) {
        End();
        return;
    }
    Apply();
}

void FloatingTextMotion::TakePlace() {
    m_placed = true;
    // A copy whose Transform was moved to a world point (rather than placed over it on the
    // canvas) is put over that point now; the Transform goes back to carrying the rise only.
    const glm::vec3 local = transform().localPosition();
    if (local.x == m_written.x && local.y == m_written.y) return;
    const glm::vec3 world = transform().position();
    transform().localPosition(m_written);
    WorldToCanvas::Place(gameObject(), world);
}

void FloatingTextMotion::Apply() {
    glm::vec3 p = transform().localPosition();
    p.x = 0.f;
    p.y = riseSpeed * m_age;
    transform().localPosition(p);
    m_written = p;
    if (auto* group = GetComponent<dr::CanvasGroup>()) {
        const float fadeTime = lifetime * fadeFraction;
        const float left = lifetime - m_age;
        group->alpha(fadeTime > 0.f ? std::clamp(left / fadeTime, 0.f, 1.f) : 1.f);
    }
}

void FloatingTextMotion::End() {
    // Pooled copies go back for the next number; one-off copies are removed.
    if (auto* pooled = GetComponent<PoolObject>(); pooled && pooled->GetPoolContainer()) {
        pooled->Despawn();
        return;
    }
    dr::Destroy(&gameObject());
}

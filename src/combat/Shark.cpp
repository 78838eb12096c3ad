/*
 * Takes a pooled shark through one appearance after another. Awake records the template's health
 * and scale, and Show must run for each appearance to roll size and speed and clear the dead
 * state. Update swims it left and adds the fall once isDead is set. Hit lowers health and at zero
 * or below calls Die, which scores and leaves removal to CoDie or to leaving the screen.
 */
#include "combat/Shark.hpp"

#include <string>

#include "combat/ColliderOps.hpp"
#include "combat/HitPoints.hpp"
#include "combat/Player.hpp"
#include "combat/RunContext.hpp"
#include "core/PoolObject.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/services/Random.hpp"
#include "profile/DataManager.hpp"

namespace {

constexpr float kFallAcceleration = 9.8f;
constexpr const char* kStruggle = "struggle";
constexpr const char* kMoveSlow = "move_slow";
constexpr glm::vec4 kScoreColor{1.f, 0.92156863f, 0.015686275f, 1.f};
const dr::Color kGlowOff{0.f, 0.f, 0.f, 1.f};
const dr::Color kGlowOn{0.4f, 0.4f, 0.4f, 1.f};

}  // namespace

void Shark::Awake() {
    m_originalHealth = health;
    m_templateScale = transform().localScale();
    // Its own material, with the glow's keyword and colour known to it, made now rather than
    // on the first hit mid-run.
    if (dr::Renderer* body = renderer.Get()) {
        dr::Material* material = body->material();
        material->SetColor("_EmissionColor", kGlowOff);
        material->EnableKeyword("_EMISSION");
        material->DisableKeyword("_EMISSION");
    }
}

void Shark::Show() {
    // Each appearance varies the template's size, so a reused shark never drifts in size.
    const float r = dr::Random::Range(-randomScale, randomScale) * 0.01f;
    transform().localScale(
        glm::vec3(m_templateScale.x + r, m_templateScale.y + r, m_templateScale.z));
    // The run's speed is sampled here once: a roll of 3 in a run at 5 gives 8, and later changes
    // of the run do not alter it.
    speed = dr::Random::Range(speedMin, speedMax) + RunContext::instance().Speed();
    if (animation) animation->SetLoop(kStruggle, true);
    isDead = false;
    EnableBoxCollider(true);
    m_fallVelocity = 0.f;
    health = m_originalHealth;
}

void Shark::Update() {
    if (!RunContext::instance().Playing()) return;
    const float dt = dr::Time::deltaTime();
    transform().Translate(transform().right() * (-speed * dt));
    if (isDead) {
        glm::vec3 p = transform().position();
        // Position moves before velocity grows, so the first dead frame drops by nothing; with a
        // 0.1 s frame the second drops by 0.098.
        p.y += m_fallVelocity * dt;
        transform().position(p);
        m_fallVelocity -= kFallAcceleration * dt;
    }
}

void Shark::Hit(int damage) {
    health = LoseHitPoints(health, damage);
    StartCoroutine(CoBlink(1.f, 0.1f));
    if (health <= 0) {
        Die();
    } else {
        StartCoroutine(CoHurt());
    }
}

void Shark::Die() {
    // Further lethal hits on a dead shark stop here, so score and mission progress count once per
    // appearance.
    if (isDead) return;
    isDead = true;
    RunContext& run = RunContext::instance();
    run.Score(run.Score() + score);
    const glm::vec3 p = transform().position();
    run.ShowFloatingText(std::to_string(score), {p.x, p.y}, kScoreColor);
    DataManager::instance().user().missionGroup.KillShark();
    EnableBoxCollider(false);
    StartCoroutine(CoDie());
}

dr::Routine Shark::CoHurt() {
    if (animation) animation->CrossFade(kStruggle);
    co_await dr::WaitForSeconds{0.3f};
    // A shark killed during the wait keeps the struggle clip that CoDie started.
    if (animation && !isDead) animation->CrossFade(kMoveSlow);
}

dr::Routine Shark::CoDie() {
    // Without an animator there is no timed removal; the shark falls on until OnBecameInvisible.
    if (!animation) co_return;
    animation->CrossFade(kStruggle);
    co_await dr::WaitForSeconds{2.f};
    gameObject().SetActive(false);
    if (auto* marker = GetComponent<PoolObject>()) marker->Despawn();
}

dr::Routine Shark::CoBlink(float time, float seconds) {
    dr::Material* material = renderer ? renderer->material() : nullptr;
    if (!material) co_return;
    dr::Ref<dr::Renderer> body = renderer;
    material->EnableKeyword("_EMISSION");
    float timer = time;
    for (;;) {
        material->SetColor("_EmissionColor", kGlowOff);
        // Tested just after the glow goes off, so the blink ends dark: time 0.4 with seconds 0.2
        // gives one dark and one lit phase. A zero interval would never run the timer down, hence
        // the second test.
        if (timer <= 0.f || seconds <= 0.f) {
            material->DisableKeyword("_EMISSION");
            co_return;
        }
        co_await dr::WaitForSeconds{seconds};
        // The renderer can disappear during a wait, so it is checked before the material is
        // touched again.
        if (!body) co_return;
        timer -= seconds;
        material->SetColor("_EmissionColor", kGlowOn);
        co_await dr::WaitForSeconds{seconds};
        if (!body) co_return;
        timer -= seconds;
    }
}

void Shark::OnTriggerEnter2D(dr::Collider2D& other) {
    if (isDead) return;
    if (auto* player = other.gameObject().GetComponent<Player>()) player->Damage(damage);
}

void Shark::OnBecameInvisible() {
    if (auto* marker = GetComponent<PoolObject>()) marker->Despawn();
}

void Shark::EnableBoxCollider(bool on) {
    ColliderOps::EnableBox(gameObject(), on);
}

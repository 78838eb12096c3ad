/*
 * Flies a shot from launch to removal. Shot has to follow activation, because OnEnable stops the
 * particles and levels the rotation, while Shot starts the particles and, for type Rocket, drops
 * the old target and turns the radar on. Update then moves straight while Search looks for a
 * target and hands over to Home once isDetect is set. Touching an Enemy or leaving the screen ends
 * in Hide, which pools, parks or destroys the object.
 */
#include "combat/Rocket.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "audio/SoundManager.hpp"
#include "combat/ColliderOps.hpp"
#include "combat/Enemy.hpp"
#include "combat/RunContext.hpp"
#include "combat/Shark.hpp"
#include "core/GlobalResource.hpp"
#include "core/PoolManager.hpp"
#include "core/PoolObject.hpp"
#include "platform/physics/Collider2D.hpp"

namespace {

// Share of the remaining angle turned in each homing frame: from 0 towards 90 degrees the heading
// goes to 9, then 17.1 if the bearing holds.
constexpr float kTurnShare = 0.1f;
// A shark found first must not lie further behind the projectile than this.
constexpr float kSharkBehindLimit = 5.f;

glm::quat ZRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 0.f, 1.f));
}

}  // namespace

void Rocket::Awake() {
    if (ExplosionFX) {
        PoolManager::CreateGamePool(GlobalResource::RocketExplisonPoolId, ExplosionFX, 15, nullptr);
    }
    std::vector<dr::ParticleSystem*> found;
    gameObject().GetComponentsInChildren(found);
    m_particleSystems.clear();
    m_particleSystems.reserve(found.size());
    for (dr::ParticleSystem* ps : found) {
        ps->Stop();
        m_particleSystems.emplace_back(ps);
    }
}

void Rocket::OnEnable() {
    isDetect = false;
    transform().rotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    for (const auto& ps : m_particleSystems) {
        if (ps) ps->Stop();
    }
}

void Rocket::Shot() {
    for (const auto& ps : m_particleSystems) {
        if (ps) ps->Play();
    }
    detectSharkFirst = true;
    isDetect = false;
    if (rocketType == RocketType::Rocket) {
        target.Reset();
        isUseRadar = true;
    }
}

void Rocket::Update() {
    const float step = speed * dr::Time::deltaTime();
    // A searching shot still moves ahead in the frame it finds a target; homing starts with the
    // next Update.
    if (!isDetect && isUseRadar) {
        Search();
        MoveAhead(step);
        return;
    }
    if (dr::Transform* aim = target.Get()) {
        Home(*aim);
        return;
    }
    MoveAhead(step);
}

void Rocket::Search() {
    const glm::vec3 p = transform().position();
    // The shark lookup takes one whole frame after launch or a lost target, found or not; the
    // circle search starts on the next.
    if (detectSharkFirst) {
        detectSharkFirst = false;
        if (Shark* shark = dr::FindObjectOfType<Shark>()) {
            if (!shark->isDead && shark->transform().position().x > p.x - kSharkBehindLimit) {
                target = &shark->transform();
                isDetect = true;
            }
        }
        return;
    }
    // The circle's centre lies one radius ahead, so with radius 3 it spans x from the shot to 6
    // units in front and nothing behind.
    if (dr::Transform* hit =
            ColliderOps::OverlapCircleNode({p.x + radarRadius, p.y}, radarRadius, targetLayer)) {
        isDetect = true;
        target = hit;
    }
}

void Rocket::Home(dr::Transform& aim) {
    const float maxStep = speed * dr::Time::deltaTime();
    const glm::vec3 p = transform().position();
    const glm::vec3 t = aim.position();
    const glm::vec2 delta{t.x - p.x, t.y - p.y};
    const float dist = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    glm::vec2 next{t.x, t.y};
    // Steps at most maxStep and lands on the target when closer, so it cannot overshoot; the dist
    // test also prevents division by zero.
    if (dist > maxStep && dist > 0.f) next = glm::vec2(p.x, p.y) + delta / dist * maxStep;
    transform().position(glm::vec3(next, 0.f));

    float h = transform().eulerAngles().z;
    // Brings the heading into the range of atan2: 350 becomes -10, so a bearing of 10 turns it to
    // -8 instead of back through 316.
    if (h > 180.f) h -= 360.f;
    const float w = glm::degrees(std::atan2(delta.y, delta.x));
    transform().rotation(ZRotation(h + (w - h) * kTurnShare));

    const Shark* shark = aim.gameObject().GetComponent<Shark>();
    // Tested after the move, so losing the target takes effect next frame, when a shot with its
    // radar on searches again, sharks first.
    if (!aim.gameObject().activeInHierarchy() || (shark && shark->isDead)) {
        detectSharkFirst = true;
        isDetect = false;
    }
}

void Rocket::MoveAhead(float step) {
    transform().Translate(transform().right() * step);
}

void Rocket::OnTriggerEnter2D(dr::Collider2D& other) {
    dr::GameObject& go = other.gameObject();
    auto* enemy = go.GetComponent<Enemy>();
    if (!enemy) return;
    // Read before Hit, so the explosion marks the point of impact whatever Hit does to the enemy.
    const glm::vec3 at = go.transform().position();
    enemy->Hit(damage);
    SoundManager::instance().PlayOneShot("explosion", 1.f);
    if (ExplosionFX) {
        if (PoolManager* pools = PoolManager::Game()) {
            if (dr::GameObject* fx = pools->Spawn(GlobalResource::RocketExplisonPoolId)) {
                fx->transform().position(at);
                fx->transform().rotation(glm::quat(1.f, 0.f, 0.f, 0.f));
            }
        }
    }
    Hide();
}

void Rocket::OnBecameInvisible() {
    Hide();
}

void Rocket::Hide() {
    if (auto* marker = GetComponent<PoolObject>()) {
        marker->Despawn();
        return;
    }
    RunContext& run = RunContext::instance();
    dr::GameObject* rocketHolder = run.RocketHolder();
    // Without a pool, a missing rocket holder destroys bullets as well as rockets.
    if (!rocketHolder || !gameObject().activeInHierarchy()) {
        dr::Destroy(&gameObject());
        return;
    }
    dr::GameObject* holder = rocketType == RocketType::Bullet ? run.BulletHolder() : rocketHolder;
    if (holder) transform().SetParent(&holder->transform());
    gameObject().SetActive(false);
}

// The three projectiles: the straight bullet, the homing rocket and the automatic homing bolt.
#include "combat/ColliderOps.hpp"
#include "combat/CombatLayers.hpp"
#include "combat/Rocket.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "scene/templates/TemplateFamilies.hpp"
#include "scene/templates/TemplateKit.hpp"
#include "scene/templates/Templates.hpp"

namespace combat_templates {
namespace {

using namespace template_kit;

// Above the hull (20) and shield (25), below the muzzle flash (31), so a new shot emerges from
// under the flash.
constexpr int kProjectileOrder = 30;

::Rocket& Projectile(dr::GameObject& root, std::string_view sprite, glm::vec2 pivotPixel,
                     glm::vec2 box) {
    // Set before any child is made, because Child copies the parent's layer and AddTrail relies on
    // that.
    root.layer = CombatLayers::Projectile;
    AddSprite(root, RunSprite(sprite, pivotPixel), kProjectileOrder);
    AddBody(root, dr::RigidbodyType2D::Kinematic);
    // The box is centred on the pivot pixel, so moving the pivot also moves the hit area over the
    // image.
    ColliderOps::AddBox(root, box, {0.f, 0.f}, true);
    // The leading :: is needed: inside this namespace plain Rocket names the builder function, not
    // the component.
    auto* shot = root.AddComponent<::Rocket>();
    shot->ExplosionFX = Explosion();
    return *shot;
}

// A wake of small bubbles left behind the projectile.
void AddTrail(dr::GameObject& root, glm::vec2 tail, dr::Color tint) {
    dr::GameObject& trail = Child(root, "Trail", tail);
    auto* ps = trail.AddComponent<dr::ParticleSystem>();
    ps->sprite = RunSprite("bubble");
    ps->sortingOrder = kProjectileOrder - 1;
    // The trail stays quiet until something tells it to play.
    ps->playOnAwake = false;
    // At 30 per second and at most 0.6 s of life, about 18 bubbles exist at once, within the cap
    // of 30.
    ps->rateOverTime = 30.f;
    ps->direction = {-1.f, 0.f};
    ps->coneAngle = 20.f;
    ps->startSpeed = {0.3f, 0.8f};
    ps->startLifetime = {0.3f, 0.6f};
    ps->startSize = {0.06f, 0.14f};
    // Both colour ends get the same tint, so the bubbles don't vary in colour.
    ps->startColor = tint;
    ps->startColorB = tint;
    ps->maxParticles = 30;
}

}  // namespace

dr::Template Bullet() {
    return {CombatTemplates::Bullet, [](dr::GameObject& root) {
                ::Rocket& shot = Projectile(root, "bullet", {20.f, 7.f}, {0.24f, 0.12f});
                shot.rocketType = ::Rocket::RocketType::Bullet;
                // No target search and no trail: this shot just flies straight.
                shot.isUseRadar = false;
            }};
}

dr::Template Rocket() {
    return {CombatTemplates::Rocket, [](dr::GameObject& root) {
                ::Rocket& shot = Projectile(root, "rocket", {54.f, 15.f}, {0.62f, 0.2f});
                shot.rocketType = ::Rocket::RocketType::Rocket;
                shot.isUseRadar = true;
                shot.detectSharkFirst = true;
                // Shorter reach than the automatic bolt's 4, but this one looks for sharks first.
                shot.radarRadius = 3.f;
                shot.targetLayer = CombatLayers::RocketTargets();
                AddTrail(root, {-0.5f, 0.f}, {1.f, 0.85f, 0.6f, 0.9f});
            }};
}

dr::Template AutoFire() {
    return {CombatTemplates::AutoFire, [](dr::GameObject& root) {
                ::Rocket& shot = Projectile(root, "auto_shot", {38.f, 12.f}, {0.3f, 0.18f});
                // Shares the rocket's type, so only the radar settings, target layers, art and
                // trail set the two apart.
                shot.rocketType = ::Rocket::RocketType::Rocket;
                shot.isUseRadar = true;
                shot.radarRadius = 4.f;
                shot.targetLayer = CombatLayers::AutoTargets();
                AddTrail(root, {-0.3f, 0.f}, {0.6f, 1.f, 1.f, 0.9f});
            }};
}

}  // namespace combat_templates

#pragma once
// The player's submarine: held at a fixed x while the world scrolls, climbs while the climb
// control is held, tilts with its vertical speed, carries hit points, the shield, the magnet
// and three weapons, and bursts into pieces when it dies.
#include <functional>
#include <string>
#include <string_view>

#include "combat/HpBar.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace dr {
class Rigidbody2D;
class Collider2D;
}  // namespace dr
struct TBSubmarine;
struct TBProjectile;
class Magnet;
class ShakeCamera;

class Player : public dr::Behaviour {
  public:
    // Every hit the submarine takes, for the damage readout the interface sets here.
    static inline std::function<void(int damage)> onDamage;

    static constexpr const char* BulletPoolId = "bullet";
    static constexpr const char* RocketPoolId = "rocket";
    static constexpr const char* AutoPoolId = "auto";

    int health = 100;
    float force = 35.f;
    float rotationSpeed = 2.f;
    float rotationMaxAngle = 10.f;
    dr::Ref<dr::GameObject> Shield;
    float timeRecharge = 15.f;
    float timeUseShield = 5.f;
    float timeBegin = 0.f;
    bool isUsingShield = false;
    dr::Ref<::Magnet> Magnet;
    float timeMagnet = 7.f;
    float fireRate = 0.35f;
    float timeToFire = 0.f;
    dr::Template Rocket;
    float fireBulletRate = 0.2f;
    float timeToFireBullet = 0.f;
    dr::Template Bullet;
    dr::Ref<dr::SpriteAnimator> GunSpawnPoint;
    dr::Template autoFire;
    float autoFireRate = 3.f;
    float m_timeToFireAuto = 0.f;
    float timeBlink = 2.f;
    float blinkSpeed = 0.2f;
    dr::Ref<dr::SpriteRenderer> submarineSprite;
    dr::Color m_blinkColor{0.8f, 0.f, 0.f, 1.f};
    bool godMode = false;
    dr::Ref<dr::Rigidbody2D> rig;
    dr::Ref<::ShakeCamera> SharkCamera;
    bool isDead = false;
    float staticX = 0.f;
    dr::Template explisonFX;
    dr::Ref<::HpBar> hpBar;
    int m_maxHp = 100;
    dr::Ref<dr::GameObject> damageEffect;

    float shieldEnegry() const { return m_shieldEnegry; }
    void shieldEnegry(float value) { m_shieldEnegry = value; }

    // Copies the balance row of the selected model (before the first frame).
    void Init(const TBSubmarine& row);

    void Play(float x);
    void MoveUp();
    void UseShield();
    void UseMagnet();
    void Damage(int damage);
    void Die();
    void Fire();
    void FireBullet();
    dr::Routine DoBlinks(float time, float seconds);

    // For the HUD and the report.
    int MaxHealth() const { return m_maxHp; }
    bool IsDead() const { return isDead; }
    bool IsShieldReady() const { return m_shieldEnegry >= 100.f && !isUsingShield; }
    // Whether the run has automatic fire (the profile holds a charge).
    bool HasAutoFire() const;

    void Start() override;
    void Update() override;
    void OnTriggerStay2D(dr::Collider2D& other) override;

  private:
    void AutoFireStep();
    void UpdateShieldEnergy();
    // Takes a projectile from the pool and places it at the muzzle; null when none is given.
    class Rocket* PlaceShot(std::string_view poolId, const TBProjectile& row);

    float m_shieldEnegry = 0.f;
};

/*
 * Runs the submarine: movement, weapons, shield, contacts, damage and destruction. Init copies the
 * table row, Start prepares components and shot pools, and Play switches gravity on and starts the
 * shield's clock. From then on Update holds the x position, advances the fire timers, reads the
 * keys, tilts the hull and refreshes the shield energy, but only while the run is being played.
 * Contacts arrive through OnTriggerStay2D, which collects coins or passes an enemy's damage to
 * Damage; godMode suspends the latter while DoBlinks runs.
 */
#include "combat/Player.hpp"

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "audio/SoundManager.hpp"
#include "audio/VibrationManager.hpp"
#include "combat/Coin.hpp"
#include "combat/ColliderOps.hpp"
#include "combat/Enemy.hpp"
#include "combat/HitPoints.hpp"
#include "combat/HpBar.hpp"
#include "combat/Magnet.hpp"
#include "combat/Rocket.hpp"
#include "combat/RunContext.hpp"
#include "combat/Shield.hpp"
#include "combat/effects/ShakeCamera.hpp"
#include "core/PoolManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/services/Log.hpp"
#include "platform/slicing/SpriteSlicer.hpp"
#include "profile/DataManager.hpp"
#include "profile/GlobalValue.hpp"
#include "profile/Projectile.hpp"
#include "tables/TBManager.hpp"
#include "tables/TBSubmarine.hpp"

namespace {

constexpr float kGravityInRun = 1.5f;
constexpr float kForceScale = 50.f;

bool IsPlaying() {
    return RunContext::instance().Playing();
}

}  // namespace

// Has to run before Start, which takes the health found then as the maximum for the health bar.
void Player::Init(const TBSubmarine& row) {
    health = row.hp;
    timeRecharge = row.timeRechargeShield;
    timeUseShield = row.timeUseShield;
    timeMagnet = row.timeMagnet;
    fireBulletRate = row.bulletFireRate;
    fireRate = row.rocketFireRate;
    autoFireRate = row.autoFireRate;
}

void Player::Start() {
    SharkCamera = dr::FindObjectOfType<ShakeCamera>();
    rig = GetComponent<dr::Rigidbody2D>();

    if (Shield) Shield->SetActive(false);
    if (Magnet) Magnet->gameObject().SetActive(false);

    if (rig) {
        // No gravity before the run; Play turns it on, so the submarine does not sink while
        // waiting.
        rig->gravityScale(0.f);
        rig->velocity({0.f, 0.f});
    }
    staticX = transform().position().x;
    m_maxHp = health;
    if (damageEffect) damageEffect->SetActive(false);

    if (Bullet) PoolManager::CreateGamePool(BulletPoolId, Bullet, 20, nullptr);
    if (Rocket) PoolManager::CreateGamePool(RocketPoolId, Rocket, 5, nullptr);
    if (autoFire) PoolManager::CreateGamePool(AutoPoolId, autoFire, 20, nullptr);
}

void Player::Play(float x) {
    staticX = x;
    if (hpBar) hpBar->gameObject().SetActive(true);
    // The shield's recharge is measured from here, so each run begins with 0 energy.
    timeBegin = dr::Time::time();
    if (rig) {
        rig->gravityScale(kGravityInRun);
        rig->velocity({0.f, 0.f});
    }
    DataManager::instance().user().missionGroup.PlayGame();
}

void Player::Update() {
    if (!IsPlaying()) return;
    const float dt = dr::Time::deltaTime();

    glm::vec3 p = transform().position();
    // Physics may push the submarine sideways; x is put back every frame, so it moves only up and
    // down.
    p.x = staticX;
    transform().position(p);

    timeToFire += dt;
    timeToFireBullet += dt;

    AutoFireStep();

    if (dr::Input::GetKey(dr::Key::F)) Fire();
    if (dr::Input::GetKey(dr::Key::Space)) MoveUp();
    if (dr::Input::GetKey(dr::Key::S)) UseShield();
    if (dr::Input::GetKey(dr::Key::A)) FireBullet();

    if (rig) {
        // The tilt follows vertical speed: rising turns the nose one way, sinking the other. The
        // clamp needs rotationMaxAngle to be zero or more, otherwise its lower bound would exceed
        // the upper one.
        const float angle =
            std::clamp(rotationSpeed * rig->velocity().y, -rotationMaxAngle, rotationMaxAngle);
        transform().rotation(glm::angleAxis(glm::radians(angle), glm::vec3(0.f, 0.f, 1.f)));
    }

    UpdateShieldEnergy();
}

// timeBegin marks the start of the current phase, recharging or in use, and energy is derived from
// the time since then. With timeRecharge 20, 5 s give 25 %; with timeUseShield 10, 4 s of use
// leave 60 %. A duration of 0 or less completes its phase at once.
void Player::UpdateShieldEnergy() {
    const float now = dr::Time::time();
    if (!isUsingShield) {
        const float e = timeRecharge > 0.f ? (now - timeBegin) * 100.f / timeRecharge : 100.f;
        m_shieldEnegry = std::clamp(e, 0.f, 100.f);
        return;
    }
    const float e = timeUseShield > 0.f ? (now - timeBegin) * 100.f / timeUseShield : 100.f;
    m_shieldEnegry = 100.f - std::clamp(e, 0.f, 100.f);
    // The exact comparison is sound because the clamp yields exactly 100 once the time is up, and
    // 100 minus 100 is exactly 0.
    if (m_shieldEnegry == 0.f) {
        isUsingShield = false;
        if (Shield) {
            if (auto* shield = Shield->GetComponent<::Shield>()) shield->Close();
        }
        // Recharging starts from zero at this moment; the old start time would count the time in
        // use as recharge.
        timeBegin = now;
    }
}

void Player::MoveUp() {
    if (!rig) return;
    // Scaled by frame time: at a frame of 0.02 s the factors cancel (0.02 * 50 = 1) and the push
    // equals `force`.
    rig->AddForce({0.f, force * dr::Time::deltaTime() * kForceScale});
}

void Player::UseShield() {
    // Energy is clamped to 100, so a full charge reaches this bound exactly and anything less is
    // refused.
    if (m_shieldEnegry < 100.f || isUsingShield) return;
    if (Shield) Shield->SetActive(true);
    isUsingShield = true;
    // Restarts the clock for the use phase. Without it the recharge time already passed would be
    // counted as use and drain the shield early.
    timeBegin = dr::Time::time();
    SoundManager::instance().PlayOneShot("shield_begin", 1.f);
    DataManager::instance().user().missionGroup.UseShield();
}

void Player::UseMagnet() {
    if (!Magnet) return;
    Magnet->init(timeMagnet);
    Magnet->gameObject().SetActive(true);
}

void Player::OnTriggerStay2D(dr::Collider2D& other) {
    if (isDead) return;
    dr::GameObject& go = other.gameObject();
    if (go.CompareTag("Coin")) {
        // A coin seen twice in one step (several of its colliders) counts once.
        if (go.activeInHierarchy()) {
            if (auto* coin = go.GetComponent<Coin>()) {
                coin->Collect();
                GlobalValue::AddCoin(1);
            }
        }
    }
    // Comes after the coin branch, so coins can still be collected while enemies do no harm.
    if (godMode) return;
    if (auto* enemy = go.GetComponent<Enemy>()) {
        Damage(enemy->damage);
        // The enemy is hit as well, so one contact both costs health and uses up the enemy. The
        // base Hit ignores the 0.
        enemy->Hit(0);
    }
}

void Player::Damage(int damage) {
    if (isDead) return;
    health = LoseHitPoints(health, damage);
    if (health <= 0) {
        RunContext::instance().GameOver();
    } else {
        // Only a hit that is survived starts the blinking and its spell of invulnerability; the
        // shake, health bar, callback and vibration below also follow a fatal one.
        StartCoroutine(DoBlinks(timeBlink, blinkSpeed));
        SoundManager::instance().PlayOneShot("missile_warning", 1.f);
    }
    if (SharkCamera) SharkCamera->DoShake();
    if (hpBar) hpBar->UpdateUI(health, m_maxHp);
    if (onDamage) onDamage(damage);
    VibrationManager::instance().Damage();
}

dr::Routine Player::DoBlinks(float time, float seconds) {
    dr::ParticleSystem* effect = nullptr;
    if (damageEffect) {
        effect = damageEffect->GetComponent<dr::ParticleSystem>();
        if (effect) {
            damageEffect->SetActive(true);
            effect->Play();
        }
    }
    // Held as a reference because the effect may be destroyed while the routine is waiting; the
    // raw pointer must not be used after a wait.
    dr::Ref<dr::ParticleSystem> effectRef(effect);
    godMode = true;
    float timer = time;
    // A blink speed of 0 would never let the timer run down.
    const float step = seconds > 0.f ? seconds : 0.f;
    // The time is tested once per pair of waits, so the last blink is completed. With 1 s and a
    // step of 0.3 s two passes run, and invulnerability lasts 1.2 s.
    while (timer > 0.f) {
        if (submarineSprite) submarineSprite->color = m_blinkColor;
        co_await dr::WaitForSeconds{step};
        timer -= step;
        if (submarineSprite) submarineSprite->color = dr::Color::White();
        co_await dr::WaitForSeconds{step};
        timer -= step;
        if (step <= 0.f) break;
    }
    if (submarineSprite) submarineSprite->color = dr::Color::White();
    godMode = false;
    if (damageEffect) {
        if (effectRef) {
            effectRef->Stop();
            // Invulnerability has already ended; this wait only gives the stopped particles time
            // to fade before their object is hidden.
            co_await dr::WaitForSeconds{0.5f};
            if (damageEffect) damageEffect->SetActive(false);
        } else {
            damageEffect->SetActive(false);
        }
    }
}

void Player::Die() {
    SoundManager::instance().PlayOneShot("gameover", 1.f);
    // Stops further contacts and damage, as OnTriggerStay2D and Damage both return on it.
    isDead = true;
    if (rig) {
        rig->gravityScale(0.f);
        rig->velocity({0.f, 0.f});
    }
    ColliderOps::EnableBox(gameObject(), false);
    if (dr::Transform* engine = transform().Find("EngineFX")) engine->gameObject().SetActive(false);
    if (GunSpawnPoint) {
        if (dr::Transform* gun = GunSpawnPoint->transform().parent())
            gun->gameObject().SetActive(false);
    }
    if (explisonFX) {
        dr::Instantiate(explisonFX, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
    }
    if (submarineSprite) {
        dr::GameObject& hull = submarineSprite->gameObject();
        if (!hull.GetComponent<dr::Rigidbody2D>()) hull.AddComponent<dr::Rigidbody2D>();
        std::vector<dr::Ref<dr::Collider2D>> disabled;
        // Clears the way for the polygon outline used by the cut. Unlike in Enemy::CreateFragment
        // the colliders are not switched on again, as the hull is being broken up for good.
        ColliderOps::DisableAll(hull, disabled);
        ColliderOps::AddPolygon(hull);
        std::vector<dr::SpriteSliceResult> results;
        dr::SpriteSlicer::ExplodeSprite(hull, 10, 8.f, false, results);
        const int layer = dr::Layers::NameToLayer("Fragment0");
        for (const dr::SpriteSliceResult& result : results) {
            for (const dr::Ref<dr::GameObject>& piece : result.childObjects) {
                if (piece && layer >= 0) piece->layer = layer;
            }
        }
    }
    if (hpBar) hpBar->gameObject().SetActive(false);
}

bool Player::HasAutoFire() const {
    return DataManager::instance().user().GetProjectileAmount(Projectile::AutoFireId) > 0;
}

// Takes a shot from the pool, puts it unrotated at the gun, or at the submarine when there is no
// gun, and gives it the row's speed and damage. Returns null when there is no pool manager,
// nothing was spawned or the object has no Rocket component.
Rocket* Player::PlaceShot(std::string_view poolId, const TBProjectile& row) {
    PoolManager* pools = PoolManager::Game();
    if (!pools) return nullptr;
    dr::GameObject* go = pools->Spawn(poolId);
    if (!go) return nullptr;
    // The leading :: is needed because Rocket inside this class names the template field, not the
    // component type.
    auto* shot = go->GetComponent<::Rocket>();
    if (!shot) return nullptr;
    const glm::vec3 muzzle =
        GunSpawnPoint ? GunSpawnPoint->transform().position() : transform().position();
    go->transform().position(muzzle);
    go->transform().rotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    shot->speed = static_cast<float>(row.speed);
    shot->damage = row.damage;
    return shot;
}

void Player::FireBullet() {
    // The key may be held down, so this gate sets the pace. The timer restarts at 0 and drops any
    // excess: with a rate of 0.2 s and frames of 0.15 s, a bullet leaves every second frame, 0.3 s
    // apart.
    if (timeToFireBullet < fireBulletRate || GlobalValue::Bullet() <= 0) return;
    timeToFireBullet = 0.f;
    if (!Bullet) {
        dr::Log::Warning("There is no Bullet on this Submarine, please add one");
        return;
    }
    const TBProjectile* row = TBManager::instance().GetProjectile(Projectile::BulletId);
    if (!row) return;
    PlaceShot(BulletPoolId, *row);
    if (GunSpawnPoint) GunSpawnPoint->SetTrigger("Fire");
    GlobalValue::Bullet(GlobalValue::Bullet() - 1);
    SoundManager::instance().PlayOneShot("fire_bullet", 1.f);
}

void Player::Fire() {
    if (!Rocket) {
        dr::Log::Warning("There is no Rocket on this Submarine, please add one");
        return;
    }
    if (GlobalValue::Rocket() <= 0 || timeToFire < fireRate) return;
    timeToFire = 0.f;
    const TBProjectile* row = TBManager::instance().GetProjectile(Projectile::RocketId);
    // Without a table row the call ends before ammunition is spent or the mission is told.
    if (!row) return;
    PlaceShot(RocketPoolId, *row);
    GlobalValue::Rocket(GlobalValue::Rocket() - 1);
    SoundManager::instance().PlayOneShot("missile", 1.f);
    DataManager::instance().user().missionGroup.UseRocket();
}

void Player::AutoFireStep() {
    // Runs even while no automatic shot is owned, so the first one can leave as soon as it is
    // acquired if the interval has already passed. Firing takes nothing from the owned amount.
    m_timeToFireAuto += dr::Time::deltaTime();
    if (!HasAutoFire()) return;
    const TBProjectile* row = TBManager::instance().GetProjectile(Projectile::AutoFireId);
    if (!row || m_timeToFireAuto < autoFireRate) return;
    m_timeToFireAuto = 0.f;
    PoolManager* pools = PoolManager::Game();
    dr::GameObject* go = pools ? pools->Spawn(Player::AutoPoolId) : nullptr;
    if (auto* shot = go ? go->GetComponent<::Rocket>() : nullptr) {
        const glm::vec3 muzzle =
            GunSpawnPoint ? GunSpawnPoint->transform().position() : transform().position();
        go->transform().position(muzzle);
        go->transform().rotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        shot->Shot();
        shot->speed = static_cast<float>(row->speed);
        shot->damage = row->damage;
    }
    SoundManager::instance().PlayOneShot("missile", 1.f);
    if (GunSpawnPoint) GunSpawnPoint->SetTrigger("Fire");
}

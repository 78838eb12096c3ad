/*
 * Scrolls pickups left at the run's speed while it is playing and, on touching an object with a
 * Player, runs the subclass's Apply and then sends the pickup back to its pool. Leaving the screen
 * returns it too, without the effect. Without a PoolObject, ReturnToPool does nothing and the
 * pickup stays.
 */
#include "combat/PowerUp.hpp"

#include "audio/SoundManager.hpp"
#include "combat/Player.hpp"
#include "combat/RunContext.hpp"
#include "core/PoolObject.hpp"
#include "platform/physics/Collider2D.hpp"
#include "profile/DataManager.hpp"
#include "profile/GlobalValue.hpp"

void PowerUp::Update() {
    RunContext& run = RunContext::instance();
    if (!run.Playing()) return;
    transform().Translate(transform().right() * (-run.Speed() * dr::Time::deltaTime()));
}

void PowerUp::OnTriggerEnter2D(dr::Collider2D& other) {
    auto* player = other.gameObject().GetComponent<Player>();
    if (!player) return;
    Apply(*player);
    ReturnToPool();
}

void PowerUp::OnBecameInvisible() {
    ReturnToPool();
}

void PowerUp::ReturnToPool() {
    if (auto* marker = GetComponent<PoolObject>()) marker->Despawn();
}

void PowerUpGun::Apply(Player& /*player*/) {
    GlobalValue::Bullet(GlobalValue::Bullet() + bulletAdded);
    SoundManager::instance().PlayOneShot("powerup", 1.f);
    DataManager::instance().user().missionGroup.CollectBullet();
}

void PowerUpMagnet::Apply(Player& player) {
    player.UseMagnet();
    SoundManager::instance().PlayOneShot("powerup", 1.f);
    DataManager::instance().user().missionGroup.CollectMagnet();
}

void PowerUpShield::Apply(Player& player) {
    // Energy is filled before the shield is raised, as IsShieldReady asks for at least 100.
    player.shieldEnegry(100.f);
    player.UseShield();
    DataManager::instance().user().missionGroup.CollectShield();
}

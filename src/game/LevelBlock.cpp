/*
 * Runs one block of the level chain. Awake places it and caches its enemies, coins and trigger
 * zones; Show resets them through those lists, so it has nothing to reset before Awake. Update
 * scrolls the block, requests one successor per pass and finally retires it.
 */
#include "game/LevelBlock.hpp"

#include "combat/Coin.hpp"
#include "combat/Enemy.hpp"
#include "combat/TriggerEnemy.hpp"
#include "core/PoolObject.hpp"
#include "game/GameManager.hpp"

void Level::Awake() {
    transform().position(glm::vec3(spawnPosition, 0.f, 0.f));
    std::vector<Enemy*> enemies;
    gameObject().GetComponentsInChildren(enemies, true);
    m_enemies.assign(enemies.begin(), enemies.end());
    std::vector<Coin*> coins;
    gameObject().GetComponentsInChildren(coins, true);
    m_coins.assign(coins.begin(), coins.end());
    std::vector<TriggerEnemy*> triggers;
    gameObject().GetComponentsInChildren(triggers, true);
    m_triggers.assign(triggers.begin(), triggers.end());
}

void Level::Show() {
    // Without this reset a reused block would never request a successor, and the chain would stop.
    isSpawnNew = false;
    for (auto& enemy : m_enemies) {
        if (Enemy* e = enemy.Get()) e->ShowEnemy();
    }
    // Showing the enemies woke the hidden ones too; a pooled block must hide them on every pass,
    // not only when it was created.
    for (auto& trigger : m_triggers) {
        if (TriggerEnemy* t = trigger.Get()) {
            for (auto& hidden : t->Objects) {
                if (hidden) hidden->SetActive(false);
            }
        }
    }
    for (auto& coin : m_coins) {
        if (Coin* c = coin.Get()) c->Show();
    }
}

void Level::Update() {
    GameManager& gm = GameManager::instance();
    if (gm.State() == GameState::Playing) {
        transform().Translate(glm::vec3(-gm.Speed() * dr::Time::deltaTime(), 0.f, 0.f));
    }
    const float x = transform().position().x;
    // The flag stops a repeat request on every later frame spent at or left of zero.
    if (!isSpawnNew && x <= 0.f) {
        isSpawnNew = true;
        gm.SpawnLevelBlock();
    }
    if (x <= destroyAtPosition) {
        // A block carrying a PoolObject is despawned for reuse; one without it is destroyed.
        if (auto* marker = GetComponent<PoolObject>()) {
            marker->Despawn();
        } else {
            dr::Destroy(&gameObject());
        }
    }
}

/*
 * Handles a coin's life in its level block: Awake records its place, Show restores it there, and
 * Collect plays the effect and sound and hides it. The profile's count is raised by the caller.
 */
#include "combat/Coin.hpp"

#include <glm/gtc/quaternion.hpp>

#include "audio/SoundManager.hpp"
#include "combat/MoveToPlayer.hpp"
#include "core/GlobalResource.hpp"
#include "core/PoolManager.hpp"

void Coin::Awake() {
    m_originalPosition = transform().position();
}

void Coin::Start() {
    if (CollectedEffect) {
        PoolManager::CreateGamePool(GlobalResource::CoinFXPoolId, CollectedEffect, 10, nullptr);
    }
}

void Coin::Show() {
    gameObject().SetActive(true);
    transform().position(m_originalPosition);
    // The pull has moved the coin and would drag it off again, so it stays off until something
    // re-enables it.
    if (auto* pull = GetComponent<MoveToPlayer>()) pull->enabled(false);
}

void Coin::Collect() {
    if (PoolManager* pools = PoolManager::Game()) {
        if (dr::GameObject* fx = pools->Spawn(GlobalResource::CoinFXPoolId)) {
            fx->transform().position(transform().position());
            fx->transform().rotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        }
    }
    SoundManager::instance().PlayOneShot("coin_pickup_1", 1.f);
    gameObject().SetActive(false);
    if (auto* pull = GetComponent<MoveToPlayer>()) pull->enabled(false);
}

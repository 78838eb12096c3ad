#pragma once
// The busy scene of a run, kept up through the game's own pools: 8+ sharks, 30+ projectiles in
// flight and the magnet on. Shared by the benchmarks that measure the game's busiest frame.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "audio/SoundManager.hpp"
#include "audio/SoundSceneData.hpp"
#include "combat/Coin.hpp"
#include "combat/Magnet.hpp"
#include "combat/Player.hpp"
#include "combat/Rocket.hpp"
#include "core/GlobalResource.hpp"
#include "core/PoolManager.hpp"
#include "game/GameManager.hpp"
#include "platform/core/FrameAllocator.hpp"
#include "profile/GlobalValue.hpp"
#include "profile/Projectile.hpp"
#include "scene/templates/Templates.hpp"
#include "tables/TBManager.hpp"

namespace busy_scene {

constexpr int kSharks = 8;
constexpr int kProjectiles = 30;
// The pilot's own shots fly on top of those: one per fire interval (0.12 s at the fastest
// submarine) for the second or so a shot needs to leave the view.
constexpr int kPilotShots = 10;

inline int ActiveIn(PoolManager& pools, std::string_view id) {
    int n = 0;
    for (const auto& pool : pools.poolContainers) {
        if (!pool || pool->Id() != id) continue;
        for (const auto& item : pool->Stores())
            if (item && item->gameObject().activeSelf()) ++n;
    }
    return n;
}

// The most coins one level block carries. With the magnet always on, the pilot can collect a
// whole block's coins within the two seconds that each collect effect lives, and one block
// more is coming into view.
inline int CoinFXPeak(const PoolManager& pools) {
    std::vector<Coin*> coins;
    std::size_t most = 0;
    for (const auto& pool : pools.poolContainers) {
        if (!pool || pool->Stores().empty() || !pool->Stores().front()) continue;
        coins.clear();
        pool->Stores().front()->gameObject().GetComponentsInChildren(coins, true);
        most = std::max(most, coins.size());
    }
    return static_cast<int>(2 * most);
}

// Grows the pool to `count` copies and takes all of its free copies at once before putting them
// back, so the pool and the timed routines its copies start when enabled have met the peak
// that the measurement then sees.
inline void WarmPool(PoolContainer& pool, int count) {
    if (pool.Stores().size() >= static_cast<std::size_t>(count)) return;
    pool.Reserve(count);
    std::vector<PoolObject*> taken;
    for (const auto& item : pool.Stores()) {
        if (item && !item->gameObject().activeSelf()) taken.push_back(item.Get());
    }
    for (PoolObject* item : taken)
        item->gameObject().SetActive(true);
    for (PoolObject* item : taken)
        item->Despawn();
}

// Timed routines take their frames from free lists that, like pools, grow only when more
// routines of one size run at once than ever before; sharks hit by many shots start many.
// Room for a few dozen of every size is made before the measurement.
inline void WarmRoutineFrames() {
    constexpr std::size_t kGranule = 64, kSizes = 32, kEach = 64;
    static void* blocks[kSizes][kEach];
    for (std::size_t c = 0; c < kSizes; ++c)
        for (std::size_t i = 0; i < kEach; ++i)
            blocks[c][i] = dr::FrameAllocator::Allocate((c + 1) * kGranule);
    for (std::size_t c = 0; c < kSizes; ++c)
        for (std::size_t i = 0; i < kEach; ++i)
            dr::FrameAllocator::Free(blocks[c][i], (c + 1) * kGranule);
}

// The sound record makes its entry for a clip on the clip's first play; every clip but the
// music is played once, silently, before the measurement.
inline void WarmSoundRecord() {
    for (std::string_view name : kGameClipNames) {
        if (name != "bgm") SoundManager::instance().PlayOneShot(name, 0.f);
    }
}

// Tops the scene up to the busy figures through the game's own pools, outside the timing.
inline void KeepBusy(GameManager& gm) {
    PoolManager* pools = gm.poolManager();
    Player* player = gm.Player();
    if (!pools || !player || player->IsDead()) return;
    const glm::vec3 at = player->transform().position();
    int sharks = 0;
    for (const char* id : CombatTemplates::Sharks)
        sharks += ActiveIn(*pools, id);
    for (int i = sharks; i < kSharks; ++i) {
        const char* id = CombatTemplates::Sharks[static_cast<std::size_t>(i) % 2];
        if (dr::GameObject* go = pools->Spawn(id)) {
            go->transform().position(at + glm::vec3(12.f + 1.5f * static_cast<float>(i),
                                                    -3.f + 0.8f * static_cast<float>(i), 0.f));
        }
    }
    static const std::string bullet = Player::BulletPoolId;
    // The game's pool of 20 covers the pilot alone; the load added here would make it grow to
    // a new peak now and then, so it is warmed to the level measured.
    if (PoolContainer* pool = pools->Find(bullet)) WarmPool(*pool, kProjectiles + kPilotShots);
    GlobalValue::Bullet(1000);
    static const std::string coinFX = GlobalResource::CoinFXPoolId;
    if (PoolContainer* pool = pools->Find(coinFX)) WarmPool(*pool, CoinFXPeak(*pools));
    const TBProjectile* row = TBManager::instance().GetProjectile(Projectile::BulletId);
    for (int i = ActiveIn(*pools, bullet); row && i < kProjectiles; ++i) {
        dr::GameObject* go = pools->Spawn(bullet);
        if (!go) break;
        go->transform().position(at + glm::vec3(1.f, 0.3f * static_cast<float>(i % 10) - 1.5f, 0));
        if (auto* shot = go->GetComponent<Rocket>()) {
            shot->speed = static_cast<float>(row->speed) * 0.25f;
            shot->damage = row->damage;
        }
    }
    if (player->Magnet && !player->Magnet->gameObject().activeSelf()) player->UseMagnet();
}

}  // namespace busy_scene

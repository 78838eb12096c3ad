/*
 * Keeps a list of pool containers, which are components on the manager's own object, and passes
 * spawn and clear calls on to them. The static functions find or make the manager on a home
 * object. For the game that object comes from the function given to SetGameHome, and until one is
 * set the two game-wide calls return null.
 */
#include "core/PoolManager.hpp"

PoolContainer* PoolManager::Create(std::string_view id, const dr::Template& tmpl,
                                   dr::Transform* itemRoot, int count) {
    auto* pool = gameObject().AddComponent<PoolContainer>();
    pool->Create(std::string(id), tmpl, itemRoot, count);
    poolContainers.push_back(pool);
    return pool;
}

// Entries whose pool is gone read as null and are passed over. With two pools of one id, the older
// one wins.
PoolContainer* PoolManager::Find(std::string_view id) const {
    for (const auto& ref : poolContainers) {
        if (PoolContainer* pool = ref.Get(); pool && pool->Id() == id) return pool;
    }
    return nullptr;
}

dr::GameObject* PoolManager::Spawn(std::string_view id) {
    PoolContainer* pool = Find(id);
    return pool ? pool->Spawn() : nullptr;
}

void PoolManager::DespawnAll() {
    for (std::size_t i = 0; i < poolContainers.size(); ++i) {
        if (PoolContainer* pool = poolContainers[i].Get()) pool->DespawnAll();
    }
}

void PoolManager::ClearAll() {
    for (auto& ref : poolContainers) {
        if (PoolContainer* pool = ref.Get()) {
            pool->ClearAll();
            dr::Destroy(pool);
        }
    }
    poolContainers.clear();
}

// `make` concerns the home object alone: a home without a PoolManager gives null, and none is
// added here.
PoolManager* PoolManager::Game(bool make) {
    dr::Behaviour* home = s_gameHome ? s_gameHome(make) : nullptr;
    return home ? home->GetComponent<PoolManager>() : nullptr;
}

PoolManager* PoolManager::CreateGamePool(std::string_view id, const dr::Template& tmpl, int count,
                                         dr::Transform* parent, bool make) {
    dr::Behaviour* home = s_gameHome ? s_gameHome(make) : nullptr;
    return home ? CreatePool(*home, id, tmpl, count, parent) : nullptr;
}

PoolManager* PoolManager::CreatePool(dr::Behaviour& home, std::string_view id,
                                     const dr::Template& tmpl, int count, dr::Transform* parent) {
    PoolManager* pools = home.GetComponent<PoolManager>();
    if (!pools) pools = home.gameObject().AddComponent<PoolManager>();
    // An existing id leaves its pool as it is, so template, count and parent are then ignored.
    if (pools->Find(id)) return pools;
    if (!parent) parent = &home.transform();
    pools->Create(id, tmpl, parent, count);
    return pools;
}

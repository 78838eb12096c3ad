#include "core/PoolManager.hpp"

PoolContainer* PoolManager::Create(std::string_view id, const dr::Template& tmpl,
                                   dr::Transform* itemRoot, int count) {
    auto* pool = gameObject().AddComponent<PoolContainer>();
    pool->Create(std::string(id), tmpl, itemRoot, count);
    poolContainers.push_back(pool);
    return pool;
}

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

/*
 * Keeps reusable copies of one template. Create stores the template and parent, then fills the
 * pool through MakeCopy, which gives each copy a PoolObject marker pointing back here. Spawn hands
 * out the first inactive copy or makes one more. DespawnAll goes through the markers, whose
 * Despawn leads back to Despawn here.
 */
#include "core/PoolContainer.hpp"

#include "platform/services/Log.hpp"

void PoolContainer::Create(const dr::Template& tmpl, dr::Transform* itemRoot, int count) {
    m_Cached = tmpl;
    m_hasCached = static_cast<bool>(tmpl);
    m_ItemRoot = itemRoot;
    // A negative count adds nothing: the reserve treats it as 0 and the loop does not run.
    m_Stores.reserve(m_Stores.size() + static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        MakeCopy();
}

void PoolContainer::Create(const std::string& id, const dr::Template& tmpl, dr::Transform* itemRoot,
                           int count) {
    m_Id = id;
    Create(tmpl, itemRoot, count);
}

PoolObject* PoolContainer::MakeCopy() {
    // Without a template, before Create or after ClearAll, the pool cannot grow.
    if (!m_hasCached) return nullptr;
    dr::GameObject* copy = dr::Instantiate(m_Cached, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    copy->transform().SetParent(m_ItemRoot.Get(), false);
    copy->SetActive(false);
    // A template may already carry the marker; a second one is not added.
    PoolObject* marker = copy->GetComponent<PoolObject>();
    if (!marker) marker = copy->AddComponent<PoolObject>();
    marker->SetPoolContainer(this);
    m_Stores.push_back(marker);
    return marker;
}

dr::GameObject* PoolContainer::Spawn() {
    // Position and other state from the last use stay on a copy, so the caller must set them.
    for (auto& ref : m_Stores) {
        PoolObject* item = ref.Get();
        if (item && !item->gameObject().activeSelf()) {
            item->gameObject().SetActive(true);
            return &item->gameObject();
        }
    }
    PoolObject* grown = MakeCopy();
    if (!grown) return nullptr;
    grown->gameObject().SetActive(true);
    dr::Log::Info("pool grow: " + m_Id);
    return &grown->gameObject();
}

void PoolContainer::Despawn(IPoolObject* item) {
    if (!item) return;
    dr::Transform* node = item->PoolTransform();
    if (!node) return;
    node->gameObject().SetActive(false);
    node->SetParent(m_ItemRoot.Get(), false);
}

void PoolContainer::DespawnAll() {
    // The index and fresh size check keep the loop valid if m_Stores grows while an item is
    // returned.
    for (std::size_t i = 0; i < m_Stores.size(); ++i) {
        if (PoolObject* item = m_Stores[i].Get()) item->Despawn();
    }
}

void PoolContainer::ClearAll() {
    m_Cached = {};
    m_hasCached = false;
    for (auto& ref : m_Stores) {
        if (PoolObject* item = ref.Get()) dr::Destroy(&item->gameObject());
    }
    // Drops the references to the destroyed copies, so Spawn does not meet them again.
    m_Stores.clear();
}

void PoolContainer::Reserve(int count) {
    // The count is a total, not an addition: Reserve(10) on a pool of 6 makes 4.
    if (count <= 0 || m_Stores.size() >= static_cast<std::size_t>(count)) return;
    m_Stores.reserve(static_cast<std::size_t>(count));
    while (m_Stores.size() < static_cast<std::size_t>(count)) {
        if (!MakeCopy()) return;
    }
}

PoolContainer* PoolContainer::CreatePool(dr::GameObject& host, const dr::Template& tmpl,
                                         dr::Transform* itemsRoot, int count) {
    auto* pool = host.AddComponent<PoolContainer>();
    pool->Create(tmpl, itemsRoot, count);
    return pool;
}

PoolContainer* PoolContainer::CreatePool(const std::string& id, dr::GameObject& host,
                                         const dr::Template& tmpl, dr::Transform* itemsRoot,
                                         int count) {
    auto* pool = host.AddComponent<PoolContainer>();
    pool->Create(id, tmpl, itemsRoot, count);
    return pool;
}

#pragma once
// One named pool of copies of a template. A copy is free exactly when its own active flag is
// off; taking one activates it, and a dry pool grows by one copy (and says so in the log).
#include <string>
#include <vector>

#include "core/PoolObject.hpp"
#include "platform/core/Engine.hpp"

class PoolContainer : public dr::Behaviour {
  public:
    void Create(const dr::Template& tmpl, dr::Transform* itemRoot, int count);
    void Create(const std::string& id, const dr::Template& tmpl, dr::Transform* itemRoot,
                int count);

    dr::GameObject* Spawn();
    void Despawn(IPoolObject* item);
    void DespawnAll();
    void ClearAll();
    // Makes idle copies until the pool holds `count`, without the growth log: for a caller that
    // knows its peak ahead and wants no growth while it runs.
    void Reserve(int count);

    static PoolContainer* CreatePool(dr::GameObject& host, const dr::Template& tmpl,
                                     dr::Transform* itemsRoot, int count);
    static PoolContainer* CreatePool(const std::string& id, dr::GameObject& host,
                                     const dr::Template& tmpl, dr::Transform* itemsRoot, int count);

    const std::string& Id() const { return m_Id; }
    void Id(std::string id) { m_Id = std::move(id); }
    dr::Transform* Root() const { return m_ItemRoot.Get(); }
    const std::vector<dr::Ref<PoolObject>>& Stores() const { return m_Stores; }

    void OnDestroy() override { ClearAll(); }

  private:
    PoolObject* MakeCopy();

    std::string m_Id;
    dr::Template m_Cached;
    bool m_hasCached = false;
    dr::Ref<dr::Transform> m_ItemRoot;
    std::vector<dr::Ref<PoolObject>> m_Stores;
};

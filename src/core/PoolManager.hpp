#pragma once
// The named pools of the game, in order of creation; lookups are linear and by exact id.
#include <string_view>
#include <vector>

#include "core/PoolContainer.hpp"

class PoolManager : public dr::Behaviour {
  public:
    // Does not check for an existing pool with the same id (the game controller does).
    PoolContainer* Create(std::string_view id, const dr::Template& tmpl, dr::Transform* itemRoot,
                          int count);
    PoolContainer* Find(std::string_view id) const;
    dr::GameObject* Spawn(std::string_view id);
    void DespawnAll();
    void ClearAll();

    std::vector<dr::Ref<PoolContainer>> poolContainers;
};

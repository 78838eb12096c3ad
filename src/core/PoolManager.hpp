#pragma once
// The named pools of the game, in order of creation; lookups are linear and by exact id.
#include <string_view>
#include <vector>

#include "core/PoolContainer.hpp"

class PoolManager : public dr::Behaviour {
  public:
    // Does not check for an existing pool with the same id (CreateGamePool and CreatePool do).
    PoolContainer* Create(std::string_view id, const dr::Template& tmpl, dr::Transform* itemRoot,
                          int count);
    PoolContainer* Find(std::string_view id) const;
    dr::GameObject* Spawn(std::string_view id);
    void DespawnAll();
    void ClearAll();

    std::vector<dr::Ref<PoolContainer>> poolContainers;

    // The game's pools live on the game controller's object. The game names it once (made on
    // first use when `make`), so that what uses the pools need not know the controller.
    using GameHome = dr::Behaviour* (*)(bool make);
    static void SetGameHome(GameHome home) { s_gameHome = home; }
    // The pool manager on the game's object, or null before its first pool.
    static PoolManager* Game(bool make = true);
    // Makes a pool on the game's object unless one with this id exists there; copies go under
    // `parent`, or under that object without one. Null when there is no such object.
    static PoolManager* CreateGamePool(std::string_view id, const dr::Template& tmpl, int count,
                                       dr::Transform* parent, bool make = true);
    // The same on the pool manager of `home`, made there with the first pool.
    static PoolManager* CreatePool(dr::Behaviour& home, std::string_view id,
                                   const dr::Template& tmpl, int count, dr::Transform* parent);

  private:
    static inline GameHome s_gameHome = nullptr;
};

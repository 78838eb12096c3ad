#pragma once
// A level block: a 20 x 10 piece of seabed that slides left while the game is playing, asks for
// its successor once it crosses x = 0 and leaves the world at destroyAtPosition.
#include <vector>

#include "platform/core/Engine.hpp"

class Enemy;
class Coin;
class TriggerEnemy;

class Level : public dr::Behaviour {
  public:
    float spawnPosition = 20.f;
    float destroyAtPosition = -20.f;
    bool isSpawnNew = false;

    void Awake() override;
    void Update() override;

    // Makes the block's enemies and coins whole again for a new pass; mines that a trigger
    // zone reveals are hidden again.
    void Show();

    const std::vector<dr::Ref<Enemy>>& Enemies() const { return m_enemies; }
    const std::vector<dr::Ref<Coin>>& Coins() const { return m_coins; }

  private:
    std::vector<dr::Ref<Enemy>> m_enemies;
    std::vector<dr::Ref<Coin>> m_coins;
    std::vector<dr::Ref<TriggerEnemy>> m_triggers;
};

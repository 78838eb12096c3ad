#pragma once
// A spawner right of the view that, while a run goes on, releases a pooled copy of one of its
// templates at a random place of its zone after a random whole number of seconds.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Engine.hpp"

class RandomSpawn : public dr::Behaviour {
  public:
    static constexpr int kPoolSize = 6;

    std::vector<dr::Template> Items;
    int timeMin = 5;
    int timeMax = 15;
    glm::vec2 spawnZone{0.f};

    void Start() override;

  private:
    dr::Routine SpawnObject();
};

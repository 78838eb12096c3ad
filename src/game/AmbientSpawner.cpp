/*
 * Start makes a pool for each template, named after it, and the SpawnObject loop later asks for
 * copies by that same name. Each round waits, picks a template and places the copy around this
 * object.
 */
#include "game/AmbientSpawner.hpp"

#include <glm/gtc/quaternion.hpp>

#include "combat/Shark.hpp"
#include "game/GameManager.hpp"
#include "platform/services/Random.hpp"

void RandomSpawn::Start() {
    GameManager& gm = GameManager::instance();
    for (const dr::Template& item : Items)
        gm.CreatePool(item.name, item, kPoolSize, nullptr);
    StartCoroutine(SpawnObject());
}

dr::Routine RandomSpawn::SpawnObject() {
    for (;;) {
        co_await dr::WaitForSeconds{static_cast<float>(dr::Random::Range(timeMin, timeMax))};
        GameManager& gm = GameManager::instance();
        // A skipped round draws a new wait, so missed spawns do not pile up.
        if (gm.State() != GameState::Playing || Items.empty() || !gm.poolManager()) continue;
        const int index = dr::Random::Range(0, static_cast<int>(Items.size()));
        dr::GameObject* copy = gm.poolManager()->Spawn(Items[static_cast<std::size_t>(index)].name);
        if (!copy) continue;
        const glm::vec3 centre = transform().position();
        // The zone is centred: centre 10 and width 4 give x from 8 to 12.
        const float x =
            dr::Random::Range(centre.x - spawnZone.x * 0.5f, centre.x + spawnZone.x * 0.5f);
        const float y =
            dr::Random::Range(centre.y - spawnZone.y * 0.5f, centre.y + spawnZone.y * 0.5f);
        copy->transform().position(glm::vec3(x, y, 0.f));
        copy->transform().rotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        if (auto* shark = copy->GetComponent<Shark>()) shark->Show();
    }
}

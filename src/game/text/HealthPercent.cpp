#include "game/text/HealthPercent.hpp"

#include <charconv>
#include <string_view>

#include "combat/Player.hpp"
#include "game/GameManager.hpp"
#include "game/text/WorldToCanvas.hpp"
#include "platform/ui/Text.hpp"

namespace {

// The submarine of the running game, without conjuring up a game controller when there is none.
Player* CurrentSubmarine() {
    if (!GameManager::HasInstance() && !dr::FindObjectOfType<GameManager>()) return nullptr;
    return GameManager::instance().Player();
}

}  // namespace

void HealthPercent::Start() {
    healthPercent = GetComponent<dr::Text>();
    // Hidden until needed; a hit that came before this first frame keeps it shown.
    if (!m_showing) gameObject().SetActive(false);
}

void HealthPercent::ShowDamage(int damage) {
    gameObject().SetActive(true);
    StartCoroutine(CoShowDamage(damage));
}

dr::Routine HealthPercent::CoShowDamage(int damage) {
    m_showing = true;
    if (const Player* submarine = CurrentSubmarine()) {
        const glm::vec3 p = submarine->transform().position();
        WorldToCanvas::Place(gameObject(), {p.x + offset.x, p.y + offset.y, p.z});
    }
    if (!healthPercent) healthPercent = GetComponent<dr::Text>();
    if (dr::Text* label = healthPercent.Get()) {
        char buffer[16] = {'-'};
        const auto end = std::to_chars(buffer + 1, buffer + sizeof buffer, damage).ptr;
        label->text(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }
    co_await dr::WaitForSeconds{1.f};
    // Ends the routine of any later hit as well: the readout goes one second after the first.
    m_showing = false;
    gameObject().SetActive(false);
}

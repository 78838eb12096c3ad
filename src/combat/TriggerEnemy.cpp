/*
 * Hides the listed objects on waking and shows them when an object with a Player enters; a zone
 * with an empty list switches itself off.
 */
#include "combat/TriggerEnemy.hpp"

#include "combat/Player.hpp"
#include "platform/physics/Collider2D.hpp"

void TriggerEnemy::Awake() {
    if (Objects.empty()) {
        gameObject().SetActive(false);
        return;
    }
    for (const auto& o : Objects) {
        if (o) o->SetActive(false);
    }
}

void TriggerEnemy::OnTriggerEnter2D(dr::Collider2D& other) {
    if (!other.gameObject().GetComponent<Player>()) return;
    for (const auto& o : Objects) {
        if (o) o->SetActive(true);
    }
}

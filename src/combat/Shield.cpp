#include "combat/Shield.hpp"

#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "audio/SoundManager.hpp"
#include "combat/Enemy.hpp"
#include "platform/physics/Collider2D.hpp"

void Shield::Start() {
    anim = GetComponent<dr::SpriteAnimator>();
}

void Shield::Close() {
    // Close can come before the first frame of a shield raised and spent at once.
    if (!anim) anim = GetComponent<dr::SpriteAnimator>();
    if (anim) {
        anim->SetTrigger(CloseTrigger);
    } else {
        ClosebyAnimator();
    }
}

void Shield::ClosebyAnimator() {
    gameObject().SetActive(false);
}

void Shield::OnTriggerEnter2D(dr::Collider2D& other) {
    dr::GameObject& go = other.gameObject();
    auto* enemy = go.GetComponent<Enemy>();
    if (!enemy) return;
    const glm::vec3 at = go.transform().position();
    enemy->Hit(std::numeric_limits<int>::max());
    SoundManager::instance().PlayOneShot("shield_protect", 1.f);
    if (colliderFX) dr::Instantiate(colliderFX, at, glm::quat(1.f, 0.f, 0.f, 0.f));
}

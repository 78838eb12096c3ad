#include "combat/Shield.hpp"

#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "audio/SoundManager.hpp"
#include "combat/Enemy.hpp"
#include "core/PoolManager.hpp"
#include "platform/physics/Collider2D.hpp"

void Shield::Start() {
    anim = GetComponent<dr::SpriteAnimator>();
    // The first shield fixes the pool's template, as the first coin does for its effect.
    if (colliderFX)
        PoolManager::CreateGamePool(Shield::FXPoolId, colliderFX, FXPoolSize, nullptr, false);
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
    if (colliderFX) ShowHitFX(at);
}

void Shield::ShowHitFX(const glm::vec3& at) {
    const glm::quat upright(1.f, 0.f, 0.f, 0.f);
    dr::GameObject* fx = nullptr;
    // A shield hit before its first frame still finds the pool.
    if (PoolManager* pools =
            PoolManager::CreateGamePool(Shield::FXPoolId, colliderFX, FXPoolSize, nullptr, false))
        fx = pools->Spawn(Shield::FXPoolId);
    if (!fx) {
        // No pool to take from (no game controller, or a pool that can make no copies): a copy
        // of its own, which removes itself.
        dr::Instantiate(colliderFX, at, upright);
        return;
    }
    fx->transform().position(at);
    fx->transform().rotation(upright);
}

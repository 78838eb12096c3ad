/*
 * Cuts the enemy's sprite into pieces once, in Awake, and keeps them hidden until a hit shows them
 * as a burst. The pieces live beside the enemy under the same parent, each with its rest placement
 * remembered in m_fragments. Hit deactivates the enemy, releases the pieces and starts a timed
 * task that puts them away; ShowEnemy makes the same enemy and pieces usable again.
 * DisableFragments is the common reset on all these paths.
 */
#include "combat/Enemy.hpp"

#include <cmath>
#include <exception>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "audio/SoundManager.hpp"
#include "combat/ColliderOps.hpp"
#include "core/GlobalResource.hpp"
#include "core/PoolManager.hpp"
#include "platform/core/Layers.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/services/Log.hpp"
#include "platform/slicing/SpriteSlicer.hpp"
#include "profile/DataManager.hpp"

namespace {

constexpr float kFragmentsShownFor = 1.5f;
constexpr int kFragmentLayerCount = 10;

// Hides the pieces of one burst later on; a newer burst or a destroyed enemy makes it a no-op.
dr::Routine CoHideFragments(dr::Ref<Enemy> enemy, unsigned burst) {
    co_await dr::WaitForSeconds{kFragmentsShownFor};
    if (Enemy* e = enemy.Get(); e && e->BurstSerial() == burst) e->DisableFragments();
}

}  // namespace

void Enemy::Awake() {
    if (destroyFX) {
        PoolManager::CreateGamePool(GlobalResource::RocketExplisonPoolId, destroyFX, 15, nullptr);
    }
    CreateFragment();
}

int Enemy::NextFragmentLayer() {
    const std::string name = "Fragment" + std::to_string(m_fragmentNum);
    // Counts 0 to 9 and wraps: after "Fragment9" the next name is "Fragment0".
    m_fragmentNum = m_fragmentNum + 1 >= kFragmentLayerCount ? 0 : m_fragmentNum + 1;
    return dr::Layers::NameToLayer(name);
}

void Enemy::CreateFragment() {
    if (m_isFragment) return;
    try {
        dr::GameObject& self = gameObject();
        const bool wasActive = self.activeSelf();
        std::vector<dr::Ref<dr::Collider2D>> disabled;
        // Only colliders that were enabled go into the list, so EnableAll at the end does not
        // switch on one that was off before the cut.
        ColliderOps::DisableAll(self, disabled);
        dr::Component* outline = ColliderOps::AddPolygon(self);
        // Stays null when the enemy has a body of its own, so the clean-up below removes just a
        // body added here.
        dr::Rigidbody2D* body = nullptr;
        if (!self.GetComponent<dr::Rigidbody2D>()) {
            body = self.AddComponent<dr::Rigidbody2D>();
            // Only the cut needs it; it must not move the enemy meanwhile.
            body->simulated(false);
        }

        std::vector<dr::SpriteSliceResult> results;
        dr::SpriteSlicer::ExplodeSprite(self, 3, 5.f, false, results);

        for (const dr::SpriteSliceResult& result : results) {
            for (const dr::Ref<dr::GameObject>& pieceRef : result.childObjects) {
                dr::GameObject* piece = pieceRef.Get();
                if (!piece) continue;
                // Pieces left active are kept and hidden; inactive ones are destroyed. The enemy
                // itself may be among the results and must be neither stored nor destroyed.
                if (piece->activeSelf() && piece != &self) {
                    Fragment f;
                    f.target = piece;
                    f.originalPosition = piece->transform().localPosition();
                    f.origianlRotation = piece->transform().localEulerAngles();
                    f.rigidBody = piece->GetComponent<dr::Rigidbody2D>();
                    f.meshFilter = piece->GetComponent<dr::MeshFilter>();
                    piece->SetActive(false);
                    m_fragments.push_back(f);
                } else if (piece != &self) {
                    dr::Destroy(piece);
                }
            }
        }
        dr::Transform* parent = transform().parent();
        const int layer = NextFragmentLayer();
        for (Fragment& f : m_fragments) {
            dr::GameObject* piece = f.target.Get();
            if (!piece) continue;
            if (layer >= 0) piece->layer = layer;
            // As siblings rather than children, the pieces can stay visible after Hit deactivates
            // the enemy.
            piece->transform().SetParent(parent, true);
            // Rest placement is relative to the enemy's parent, where the pieces now live.
            f.originalPosition = piece->transform().localPosition();
            f.origianlRotation = piece->transform().localEulerAngles();
        }

        dr::Destroy(outline);
        if (body) dr::Destroy(body);
        ColliderOps::EnableAll(disabled);
        // The cut hides the enemy; it stays as it was until it is hit.
        if (wasActive && !self.activeSelf()) self.SetActive(true);
        m_isFragment = true;
    } catch (const std::exception& e) {
        dr::Log::Info(std::string("fragment : ") + e.what());
    }
}

// Returns every surviving piece to its rest placement without motion, so the next burst starts
// from the same state. Calling it on pieces already hidden does no harm, which matters because
// several paths may reach it for one burst.
void Enemy::DisableFragments() {
    for (Fragment& f : m_fragments) {
        dr::GameObject* piece = f.target.Get();
        if (!piece) continue;
        piece->transform().localPosition(f.originalPosition);
        piece->transform().localEulerAngles(f.origianlRotation);
        if (dr::Rigidbody2D* rb = f.rigidBody.Get()) {
            rb->velocity({0.f, 0.f});
            rb->angularVelocity(0.f);
        }
        piece->SetActive(false);
    }
}

void Enemy::OnDisable() {
    DisableFragments();
}

void Enemy::ShowEnemy() {
    DisableFragments();
    gameObject().SetActive(true);
    // Lets Hit work again; until this is cleared, it returns at once.
    m_isDead = false;
}

// The amount is ignored, as any hit destroys the enemy. The m_isDead guard keeps a second contact
// or shot from repeating the sound, the mission count and the burst.
void Enemy::Hit(int /*takedamage*/) {
    if (m_isDead) return;
    m_isDead = true;
    if (CompareTag("Bomb")) {
        SoundManager::instance().PlayOneShot("explosion", 1.f);
        DataManager::instance().user().missionGroup.DestroyBomb();
    }
    SoundManager::instance().PlayOneShot("explosion", 1.f);
    // Must come before the pieces are shown: OnDisable hides them, so deactivating the enemy
    // afterwards would undo the burst.
    gameObject().SetActive(false);
    if (destroyFX) {
        if (PoolManager* pools = PoolManager::Game()) {
            if (dr::GameObject* fx = pools->Spawn(GlobalResource::RocketExplisonPoolId)) {
                fx->transform().position(transform().position());
                fx->transform().rotation(glm::quat(1.f, 0.f, 0.f, 0.f));
            }
        }
    }
    try {
        for (Fragment& f : m_fragments) {
            dr::GameObject* piece = f.target.Get();
            if (!piece) continue;
            piece->SetActive(true);
            if (dr::MeshFilter* mf = f.meshFilter.Get(); mf && mf->sharedMesh) {
                if (!std::isfinite(mf->sharedMesh->bounds().min().x)) dr::Log::Info("nan");
            }
            piece->transform().localPosition(f.originalPosition);
            piece->transform().localEulerAngles(f.origianlRotation);
            if (dr::Rigidbody2D* rb = f.rigidBody.Get()) {
                rb->velocity({0.f, 0.f});
                rb->angularVelocity(0.f);
                rb->AddForceAtPosition({0.f, 3.f}, {0.f, 0.f});
            }
        }
    } catch (const std::exception&) {
        dr::Log::Info("exception");
        DisableFragments();
        return;
    }
    // Each burst gets a new number for its hide task. If burst 1 starts at 0 s and the enemy is
    // shown and hit again at 1 s, task 1 wakes at 1.5 s, sees number 2 and does nothing; task 2
    // hides the pieces at 2.5 s.
    ++m_burst;
    dr::StartTask(CoHideFragments(dr::Ref<Enemy>(this), m_burst));
}

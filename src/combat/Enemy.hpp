#pragma once
// A hazard that hurts the submarine on contact and is destroyed by its first hit, bursting
// into pieces cut from its sprite once, when it is created.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Engine.hpp"

namespace dr {
class Rigidbody2D;
class MeshFilter;
class Collider2D;
}  // namespace dr

class Enemy : public dr::Behaviour {
  public:
    struct Fragment {
        dr::Ref<dr::GameObject> target;
        dr::Ref<dr::Rigidbody2D> rigidBody;
        dr::Ref<dr::MeshFilter> meshFilter;
        glm::vec3 originalPosition{0.f};
        glm::vec3 origianlRotation{0.f};
    };

    int damage = 20;
    int score = 10;
    dr::Template destroyFX;
    bool m_isDead = false;
    std::vector<Fragment> m_fragments;
    int m_fragmentNum = 0;
    bool m_isFragment = false;

    void ShowEnemy();
    void CreateFragment();
    virtual void Hit(int takedamage);
    void DisableFragments();

    void Awake() override;
    void OnDisable() override;

    // Counts the bursts, so that a late hide of an old burst leaves a newer one alone.
    unsigned BurstSerial() const { return m_burst; }

  protected:
    // Layer name of the pieces: "Fragment" + m_fragmentNum.
    int NextFragmentLayer();

  private:
    unsigned m_burst = 0;
};

#pragma once
// A pooled enemy that swims leftwards faster than the world, flashes and flinches when hit,
// and when killed scores, shows its points and falls out of the sea.
#include "combat/Enemy.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteAnimator.hpp"

class Shark : public Enemy {
  public:
    dr::Ref<dr::SpriteAnimator> animation;
    dr::Ref<dr::Renderer> renderer;
    int health = 50;
    int m_originalHealth = 50;
    float speedMin = 2.f;
    float speedMax = 4.f;
    float speed = 0.f;
    float randomScale = 10.f;
    bool isDead = false;
    float m_fallVelocity = 0.f;

    void Show();
    void Hit(int damage) override;
    void Die();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(dr::Collider2D& other) override;
    void OnBecameInvisible() override;

  private:
    dr::Routine CoHurt();
    dr::Routine CoDie();
    dr::Routine CoBlink(float time, float seconds);
    void EnableBoxCollider(bool on);

    glm::vec3 m_templateScale{1.f};
};

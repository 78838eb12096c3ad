#pragma once
// The projectile of every weapon: flies along its heading or, with its radar on, locks onto a
// target and steers towards it; damages the first enemy it touches and goes back to its pool.
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace dr {
class Collider2D;
}

class Rocket : public dr::Behaviour {
  public:
    enum class RocketType { Rocket = 0, Bullet = 1 };

    RocketType rocketType = RocketType::Rocket;
    int damage = 10;
    bool detectSharkFirst = false;
    std::uint32_t targetLayer = 0;
    float speed = 1.f;
    bool isUseRadar = true;
    float radarRadius = 3.f;
    dr::Template ExplosionFX;
    bool isDetect = false;
    dr::Ref<dr::Transform> target;
    std::vector<dr::Ref<dr::ParticleSystem>> m_particleSystems;

    void Shot();
    virtual void Hide();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(dr::Collider2D& other) override;
    void OnBecameInvisible() override;

  private:
    void Search();
    void Home(dr::Transform& aim);
    void MoveAhead(float step);
};

/*
 * Keeps movement, touch and pool return in a shared base class, and leaves the effect of a pickup
 * to each subclass through Apply.
 */
#pragma once
// A power-up drifting with the world; the submarine collects it by touching it.
#include "platform/core/Engine.hpp"

namespace dr {
class Collider2D;
}
class Player;

class PowerUp : public dr::Behaviour {
  public:
    void Update() override;
    void OnTriggerEnter2D(dr::Collider2D& other) override;
    void OnBecameInvisible() override;

  protected:
    // Runs before the object returns to its pool, so an override can still read its own fields.
    virtual void Apply(Player& player) = 0;

  private:
    void ReturnToPool();
};

class PowerUpGun : public PowerUp {
  public:
    int bulletAdded = 20;

  protected:
    void Apply(Player& player) override;
};

class PowerUpMagnet : public PowerUp {
  protected:
    void Apply(Player& player) override;
};

class PowerUpShield : public PowerUp {
  protected:
    void Apply(Player& player) override;
};

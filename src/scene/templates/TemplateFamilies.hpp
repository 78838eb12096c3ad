#pragma once
// The builders of each template family; Templates.cpp registers them under their names.
#include "platform/core/Template.hpp"

namespace combat_templates {

// Effects.
dr::Template Explosion();
dr::Template BigExplosion();
dr::Template CoinFX();
dr::Template ShieldHitFX();

// Projectiles.
dr::Template Bullet();
dr::Template Rocket();
dr::Template AutoFire();

// Submarines (1, 2, 3).
dr::Template Submarine(int id);

// Sharks.
dr::Template SharkSmall();
dr::Template SharkBig();

// Level-block objects.
dr::Template Bomb();
dr::Template BombChained();
dr::Template Coin();

// Power-ups.
dr::Template PowerUpGun();
dr::Template PowerUpMagnet();
dr::Template PowerUpShield();

}  // namespace combat_templates

/*
 * Names five layers and switches off contacts between chosen pairs of them. Pairs not listed here,
 * such as Projectile with Enemy, are left untouched.
 */
#include "combat/CombatLayers.hpp"

#include "platform/core/Layers.hpp"
#include "platform/physics/Physics2D.hpp"

namespace CombatLayers {

void Define() {
    dr::Layers::Define(Shark, "Shark");
    dr::Layers::Define(Enemy, "Enemy");
    dr::Layers::Define(Projectile, "Projectile");
    dr::Layers::Define(Pickup, "Pickup");
    dr::Layers::Define(Player, "Player");
    dr::Physics2D::IgnoreLayerCollision(Projectile, Projectile);
    dr::Physics2D::IgnoreLayerCollision(Projectile, Pickup);
    dr::Physics2D::IgnoreLayerCollision(Shark, Shark);
    dr::Physics2D::IgnoreLayerCollision(Shark, Pickup);
    dr::Physics2D::IgnoreLayerCollision(Shark, Enemy);
    dr::Physics2D::IgnoreLayerCollision(Enemy, Pickup);
    dr::Physics2D::IgnoreLayerCollision(Pickup, Pickup);
    dr::Physics2D::IgnoreLayerCollision(Player, Player);
}

std::uint32_t RocketTargets() {
    // Targets are bit masks, not layer numbers: layer 10 becomes 1 << 10 = 1024.
    return 1u << Shark;
}

std::uint32_t AutoTargets() {
    // Either layer matches: 1024 | 2048 = 3072.
    return (1u << Shark) | (1u << Enemy);
}

}  // namespace CombatLayers

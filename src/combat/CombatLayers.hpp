#pragma once
// The physics layers of the combat objects, defined once by name; "Floor" and "Fragment0".."9"
// come with the engine.
#include <cstdint>

namespace CombatLayers {

inline constexpr int Shark = 10;
inline constexpr int Enemy = 11;
inline constexpr int Projectile = 12;
inline constexpr int Pickup = 13;
inline constexpr int Player = 14;

// Names the layers and keeps projectiles from meeting each other; safe to call again.
void Define();
// What rockets home on, and what the automatic shot homes on.
std::uint32_t RocketTargets();
std::uint32_t AutoTargets();

}  // namespace CombatLayers

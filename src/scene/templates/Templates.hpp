#pragma once
// Names of the combat templates (submarines, sharks, bombs, coins, power-ups, projectiles and
// their effects) as registered in the TemplateLibrary; each object is named like its template.
#include <array>

namespace CombatTemplates {

// Names contain the submarine ids, which is how the selected model finds its template.
inline constexpr const char* Submarine1 = "Submarine1";
inline constexpr const char* Submarine2 = "Submarine2";
inline constexpr const char* Submarine3 = "Submarine3";
inline constexpr std::array<const char*, 3> Submarines{Submarine1, Submarine2, Submarine3};

inline constexpr const char* SharkSmall = "SharkSmall";
inline constexpr const char* SharkBig = "SharkBig";
inline constexpr std::array<const char*, 2> Sharks{SharkSmall, SharkBig};

inline constexpr const char* Bomb = "Bomb";
inline constexpr const char* BombChained = "BombChained";
inline constexpr const char* Coin = "Coin";

inline constexpr const char* PowerUpGun = "PowerUpGun";
inline constexpr const char* PowerUpMagnet = "PowerUpMagnet";
inline constexpr const char* PowerUpShield = "PowerUpShield";
inline constexpr std::array<const char*, 3> PowerUps{PowerUpGun, PowerUpMagnet, PowerUpShield};

inline constexpr const char* Bullet = "Bullet";
inline constexpr const char* Rocket = "Rocket";
inline constexpr const char* AutoFire = "AutoFire";

inline constexpr const char* Explosion = "Explosion";
inline constexpr const char* BigExplosion = "BigExplosion";
inline constexpr const char* CoinFX = "CoinFX";
inline constexpr const char* ShieldHitFX = "ShieldHitFX";

}  // namespace CombatTemplates

// Adds every template above to the TemplateLibrary.
void RegisterCombatTemplates();

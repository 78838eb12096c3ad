#pragma once
// The sound manager's scene data: every clip of the game and its players.
#include <array>
#include <string_view>

class SoundManager;

// Every clip the game ships, by name ("Sound/<name>").
inline constexpr std::array<std::string_view, 15> kGameClipNames = {
    "bgm",          "fire_bullet",    "missile",
    "shield_begin", "shield_protect", "missile_warning",
    "gameover",     "explosion",      "coin_pickup_1",
    "powerup",      "click",          "shield_end",
    "purchase",     "purchase_fail",  "reward"};

inline constexpr int kLoopEffectPlayers = 3;

// Loads every clip into the manager's list and creates its music, one-shot and looping-effect
// players as children of its object. Clips that cannot be loaded are left out (each warns once).
void SetupSoundManager(SoundManager& manager, int loopEffectPlayers = kLoopEffectPlayers);

#pragma once
// Shortcuts over the profile's coins and ammunition. Only the coin setter saves: ammunition
// spent in a run reaches the file with the next coin or the end of the run.
#include <string_view>

class GlobalValue {
  public:
    static int Coin();
    static void Coin(int value);
    // Coin += amount, stopping at the largest 32-bit amount; saves like the setter.
    static void AddCoin(int amount);
    static int Rocket();
    static void Rocket(int value);
    static int Bullet();
    static void Bullet(int value);

    // Stored preference "HighestMission" (1 when absent); unrelated to the missions.
    static int HighestMission();
    static void HighestMission(int value);

    static inline int worldPlaying = 1;
    static inline int levelPlaying = 1;
    static inline bool openShop = false;
    static constexpr std::string_view WorldReached = "WorldReached";
    static constexpr std::string_view Points = "Points";
    static constexpr std::string_view Character = "Character";
    static constexpr std::string_view ChoosenCharacterID = "choosenCharacterID";
    static constexpr std::string_view ChoosenCharacterInstanceID = "ChoosenCharacterInstanceID";
};

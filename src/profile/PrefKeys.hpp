#pragma once
// Every stored-preference key of the game with its default. Values are integers; the
// switches read 1 as on and anything else as off.
#include <string_view>

struct PrefKeys {
    static constexpr std::string_view Bgm = "bgm_key";
    static constexpr int BgmDefault = 1;
    static constexpr std::string_view Sfx = "sfx_key";
    static constexpr int SfxDefault = 1;
    static constexpr std::string_view Vibration = "vibration_key";
    static constexpr int VibrationDefault = 1;
    static constexpr std::string_view HighestMission = "HighestMission";
    static constexpr int HighestMissionDefault = 1;
    // Day markers of Util::CheckToday use a key given by the caller; absent reads as 0.
    static constexpr int DayMarkerDefault = 0;
};

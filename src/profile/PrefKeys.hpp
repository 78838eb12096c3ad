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
    // Music and effects volume in percent, 0..100.
    static constexpr std::string_view BgmVolume = "bgm_volume_key";
    static constexpr int BgmVolumeDefault = 100;
    static constexpr std::string_view SfxVolume = "sfx_volume_key";
    static constexpr int SfxVolumeDefault = 100;
    // The on-screen controls name their key or pad button: 1 shown, anything else hidden.
    static constexpr std::string_view ButtonHints = "button_hints_key";
    static constexpr int ButtonHintsDefault = 1;
    // Kept by the window itself (platform/render/Window): full screen (1 on), and the size and
    // maximised state of the window when it is not full screen.
    static constexpr std::string_view Fullscreen = "fullscreen_key";
    static constexpr int FullscreenDefault = 0;
    static constexpr std::string_view WindowWidth = "window_width_key";
    static constexpr std::string_view WindowHeight = "window_height_key";
    static constexpr std::string_view WindowMaximized = "window_maximized_key";
    static constexpr std::string_view HighestMission = "HighestMission";
    static constexpr int HighestMissionDefault = 1;
    // Day markers of Util::CheckToday use a key given by the caller; absent reads as 0.
    static constexpr int DayMarkerDefault = 0;
};

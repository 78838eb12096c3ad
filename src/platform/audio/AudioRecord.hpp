#pragma once
// What the game asked of the audio players, kept in every run so that tests and the run report
// can tell which sounds were played ("explosion" twice) without listening.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace dr {

struct AudioRecord {
    // One-shots fired, by clip name.
    std::map<std::string, int, std::less<>> oneShots;
    // Clips started on a player (Play), by clip name.
    std::map<std::string, int, std::less<>> plays;
    // The clip of the music player and whether it is sounding now.
    std::string music;
    bool musicPlaying = false;
    // The latest one-shot.
    std::string lastOneShot;
    float lastVolumeScale = 0;

    int OneShots(std::string_view clipName) const {
        auto it = oneShots.find(clipName);
        return it == oneShots.end() ? 0 : it->second;
    }
    int Plays(std::string_view clipName) const {
        auto it = plays.find(clipName);
        return it == plays.end() ? 0 : it->second;
    }
    int TotalOneShots() const {
        int n = 0;
        for (const auto& [name, count] : oneShots)
            n += count;
        return n;
    }
};

}  // namespace dr

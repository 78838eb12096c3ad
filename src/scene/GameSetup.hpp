#pragma once
// The one place where the program hands over to the game: it registers the scenes, templates
// and report sections, and names the scene to start with.
#include <string>

struct GameLaunch {
    bool headless = false;
    bool debug = false;
    std::string lang;  // "", "en", "kr"
    bool skipTitle = false;
    bool autoplay = false;
};

// Returns the name of the first scene to load.
std::string SetupGame(const GameLaunch& launch);

#include "game/scripts/Reset.hpp"

#include "platform/services/Prefs.hpp"

void Reset::ResetAll() {
    // Preferences only: the profile lives in the save file, which stays.
    dr::Prefs::DeleteAll();
    dr::SceneManager::LoadScene(dr::SceneManager::ActiveSceneBuildIndex());
}

/*
 * Updates both scores before calling SaveData, so the save can include them.
 */
#include "profile/StagePlay.hpp"

#include "profile/DataManager.hpp"

void StagePlay::SetScore(float score) {
    lastScore = score;
    if (score > bestScore) bestScore = score;
    DataManager::instance().SaveData();
}

/*
 * Reads and writes go straight to the live profile in DataManager, or to the stored preferences
 * for the highest mission, so no copy here can go stale.
 */
#include "profile/GlobalValue.hpp"

#include "platform/services/Prefs.hpp"
#include "profile/DataManager.hpp"
#include "profile/PrefKeys.hpp"
#include "profile/WrapInt.hpp"

int GlobalValue::Coin() {
    return DataManager::instance().user().coin;
}

// Requests a save on each call, even when the value is unchanged, so a caller with several changes
// should add them up first.
void GlobalValue::Coin(int value) {
    DataManager& data = DataManager::instance();
    data.user().coin = value;
    data.SaveData();
}

// The sum goes through the setter, which is what gets it saved.
void GlobalValue::AddCoin(int amount) {
    Coin(SaturatingAdd(Coin(), amount));
}

int GlobalValue::Rocket() {
    return DataManager::instance().user().GetProjectileAmount(Projectile::RocketId);
}

void GlobalValue::Rocket(int value) {
    DataManager::instance().user().SetProjectileAmount(Projectile::RocketId, value);
}

int GlobalValue::Bullet() {
    return DataManager::instance().user().GetProjectileAmount(Projectile::BulletId);
}

void GlobalValue::Bullet(int value) {
    DataManager::instance().user().SetProjectileAmount(Projectile::BulletId, value);
}

int GlobalValue::HighestMission() {
    return dr::Prefs::GetInt(PrefKeys::HighestMission, PrefKeys::HighestMissionDefault);
}

void GlobalValue::HighestMission(int value) {
    dr::Prefs::SetInt(PrefKeys::HighestMission, value);
}

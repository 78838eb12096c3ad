#include "scene/GameSetup.hpp"

#include "scene/GameReport.hpp"
#include "scene/GameScene.hpp"
#include "scene/PlaceholderTemplates.hpp"
#include "scene/templates/Templates.hpp"
#include "tables/LocalManager.hpp"

std::string SetupGame(const GameLaunch& launch) {
    // --lang fixes the language before the string table loads; otherwise the device decides.
    if (auto language = LocalManager::ParseLanguage(launch.lang)) {
        LocalManager::SetLanguageOverride(language);
    }
    RegisterCombatTemplates();
    PlaceholderTemplates::RegisterMissing();
    GameScene::Register(launch);
    GameReport::Register();
    return GameScene::kName;
}

/*
 * Builds the process-wide settings object from an optional JSON resource, taking each member only
 * when it has a usable type and leaving its default otherwise.
 */
#include "tables/GlobalAppSettings.hpp"

#include <nlohmann/json.hpp>

#include "platform/services/Log.hpp"
#include "platform/services/Resources.hpp"

GlobalAppSettings& GlobalAppSettings::instance() {
    // The lambda runs on the first call only, so later changes to the resource are not picked up.
    static GlobalAppSettings settings = [] {
        const auto text = dr::Resources::LoadText(std::string(m_settingsAssetName) + ".json");
        return text ? FromText(*text) : GlobalAppSettings{};
    }();
    return settings;
}

GlobalAppSettings GlobalAppSettings::FromText(std::string_view text) {
    GlobalAppSettings settings;
    // With exceptions off, bad JSON yields a discarded value, which the object check below
    // rejects.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() ||
        json.value("type", std::string(m_settingsAssetName)) != m_settingsAssetName) {
        dr::Log::Warning("GlobalAppSettings: the resource is not a settings object; defaults used");
        return settings;
    }
    if (auto it = json.find("isCheat"); it != json.end() && it->is_boolean())
        settings.m_isCheat = it->get<bool>();
    if (auto it = json.find("isDetectLanguage"); it != json.end() && it->is_boolean())
        settings.m_isDetectLanguage = it->get<bool>();
    if (auto it = json.find("language"); it != json.end()) {
        if (it->is_string()) {
            if (auto language = LocalManager::ParseLanguage(it->get<std::string>()))
                settings.m_language = *language;
        } else if (it->is_number_integer()) {
            // 1 selects En; other integers, such as 0 or 7, select Kr.
            settings.m_language =
                it->get<int>() == 1 ? LocalManager::Language::En : LocalManager::Language::Kr;
        }
    }
    return settings;
}

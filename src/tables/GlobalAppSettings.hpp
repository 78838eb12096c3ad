#pragma once
// Application settings kept as a resource; the defaults stand when the resource is absent.
// The game itself reads nothing here (the localization manager has its own scene fields).
#include <string_view>

#include "tables/LocalManager.hpp"

class GlobalAppSettings {
  public:
    static constexpr std::string_view m_settingsAssetName = "GlobalAppSettings";
    static constexpr std::string_view m_settingsPath = "Setting/Resources";
    static constexpr std::string_view m_settingsAssetExtension = ".asset";

    // The one settings object, loaded on first use from the resource "GlobalAppSettings"
    // (a JSON object); the defaults when there is none or it is not a settings object.
    static GlobalAppSettings& instance();

    bool isCheat() const { return m_isCheat; }
    void isCheat(bool value) { m_isCheat = value; }
    bool isDetectLanguage() const { return m_isDetectLanguage; }
    LocalManager::Language language() const { return m_language; }

    // The settings of a resource text; the defaults (with a warning) when it is unreadable.
    static GlobalAppSettings FromText(std::string_view text);

  private:
    bool m_isCheat = false;
    bool m_isDetectLanguage = true;
    LocalManager::Language m_language = LocalManager::Language::Kr;
};

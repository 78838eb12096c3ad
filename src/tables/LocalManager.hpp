#pragma once
// The localization manager: picks the language once at start-up, loads the string table and
// answers text lookups by id. Code reaches it through UtilLocal::Get.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SingletonComponent.hpp"
#include "platform/services/Log.hpp"

class LocalManager : public SingletonComponent<LocalManager> {
  public:
    // The enumerator's name is also the string table's column name.
    enum class Language : std::int32_t { Kr = 0, En = 1 };
    // One row of the string table: column name to value.
    using Row = nlohmann::json::object_t;

    static constexpr std::string_view ThinFontFile = "NotoSansCJKkr-Thin";
    static constexpr std::string_view RegularFontFile = "NotoSansCJKkr-Regular";
    static constexpr std::string_view NoText = "No Text";

    // Chooses the language (the command-line override, else the device when automatic, else
    // the scene's value) and loads the string table "String".
    void Init() override;

    // The text of the first row with this id that has the current language's column;
    // "No Text" when there is none or it is empty.
    std::string GetText(int id) const;
    // GetText, loading the table first if it has not been loaded yet.
    std::string GetTextInEditor(int id);

    // Korean when the device's preferred language is Korean, English for everything else.
    static Language GetDeviceLanguage();
    // Maps a locale's language code ("ko", "ko_KR", "en-US", "ja") to the game's language.
    static Language LanguageFromLocale(std::string_view locale);
    // "kr"/"ko" and "en" in any letter case, for the command line; nothing for other texts.
    static std::optional<Language> ParseLanguage(std::string_view name);
    static std::string_view LanguageName(Language language);

    // Fixes the language regardless of the device (the --lang option); nothing restores the
    // automatic choice. Applies to the live manager at once and to every later Init.
    static void SetLanguageOverride(std::optional<Language> language);

    // The language texts and number/date formats currently follow: the live manager's, or the
    // one Init would choose when no manager exists yet.
    static Language CurrentLanguage();

    // The table fileName as rows: the encrypted resource "Table/" + fileName, or in a debug run
    // the plain source "tables/" + fileName + ".json". Empty (failure logged) when unreadable.
    std::vector<Row> Load(std::string_view fileName);
    template <class T>
    std::vector<T> Load(std::string_view fileName);
    // The rows of a string table's JSON text; empty (failure logged) when it is not an array
    // of objects.
    static std::vector<Row> ReadRows(std::string_view json, std::string_view fileName);

    Language curLanguage() const { return m_Language; }
    void curLanguage(Language language) { m_Language = language; }
    bool autoLanguage() const { return m_AutoLanguage; }
    void autoLanguage(bool value) { m_AutoLanguage = value; }

    // Replaces the string table (tests, tools).
    void SetStrings(std::vector<Row> rows) { m_Strings = std::move(rows); }
    const std::vector<Row>& strings() const { return m_Strings; }

  private:
    static constexpr std::string_view JapanThinFontFile = "SpoqaHanSansJP-Thin";
    static constexpr std::string_view JapanRegularFontFile = "SpoqaHanSansJP-Regular";
    static constexpr std::string_view ThaiThinFontFile = "NotoSansThai-Thin";
    static constexpr std::string_view ThaiRegularFontFile = "NotoSansThai-Regular";

    // The table's JSON text; "" with `failure` set when the resource is missing or cannot be
    // decrypted, "" with "not exist file:" logged when it is empty.
    std::string LoadTable(std::string_view fileName, std::string& failure);

    std::vector<Row> m_Strings;
    Language m_Language = Language::Kr;
    bool m_AutoLanguage = true;
    std::string m_CustomThinFont{ThinFontFile};
    std::string m_CustomRegularFont{RegularFontFile};
};

template <class T>
std::vector<T> LocalManager::Load(std::string_view fileName) {
    std::string failure;
    const std::string text = LoadTable(fileName, failure);
    if (!failure.empty()) {
        dr::Log::Error(failure);
        return {};
    }
    try {
        return nlohmann::json::parse(text).get<std::vector<T>>();
    } catch (const std::exception& e) {
        dr::Log::Error(e.what());
        return {};
    }
}

// Reserved for localization helpers that belong to no manager.
class GlobalLocal {};

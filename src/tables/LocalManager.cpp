/*
 * Settles the game's language and answers text lookups from a string table kept as JSON rows. Init
 * picks the language, then fills m_Strings through Load, which takes the text from LoadTable
 * (find, read, decrypt) and has ReadRows parse it and check its shape. GetText scans those rows on
 * each call, so a change of m_Language shows at the next lookup without a reload. A table that
 * fails to load is logged and leaves no rows, and lookups then answer NoText.
 */
#include "tables/LocalManager.hpp"

#include <SDL.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/GlobalApp.hpp"
#include "core/UtilCryption.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Resources.hpp"

namespace {

// Kept outside the manager and built on first call, so an override can be stored before any
// instance exists; an empty optional means none is set.
std::optional<LocalManager::Language>& OverrideSlot() {
    static std::optional<LocalManager::Language> language;
    return language;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast to unsigned char.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The "Id" member as an integer, when it is a whole number.
std::optional<std::int64_t> RowId(const LocalManager::Row& row) {
    const auto it = row.find("Id");
    if (it == row.end()) return std::nullopt;
    const nlohmann::json& v = it->second;
    // is_number_integer is also true for unsigned values, so they are handled first; above
    // INT64_MAX the cast could not keep the value.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Accepts 7.0 as 7 and refuses 7.5. The bounds sit inside the int64 range so the cast is
        // defined, and NaN fails the comparisons.
        if (d >= -9.0e18 && d <= 9.0e18 && d == std::floor(d)) return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

}  // namespace

void LocalManager::Init() {
    if (OverrideSlot()) {
        m_Language = *OverrideSlot();
    } else if (m_AutoLanguage) {
        m_Language = GetDeviceLanguage();
    }
    // Assigned even when loading fails, so a repeated Init with an unreadable table drops the rows
    // held before.
    m_Strings = Load("String");
}

std::string LocalManager::GetText(int id) const {
    const std::string_view column = LanguageName(m_Language);
    for (const Row& row : m_Strings) {
        const auto rowId = RowId(row);
        if (!rowId || *rowId != id) continue;
        const auto it = row.find(column);
        // A matching row without the column does not end the search: a later row with the same id
        // may still have it. A null or empty value does end it, with NoText.
        if (it == row.end()) continue;
        const nlohmann::json& value = it->second;
        if (value.is_null()) return std::string(NoText);
        // dump() would put quotes around a string, so it serves only other values: the number 12
        // becomes "12".
        std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        if (text.empty()) return std::string(NoText);
        return text;
    }
    return std::string(NoText);
}

std::string LocalManager::GetTextInEditor(int id) {
    // No rows counts as not loaded, so a table that failed is tried again on the next call.
    if (m_Strings.empty()) m_Strings = Load("String");
    return GetText(id);
}

LocalManager::Language LocalManager::GetDeviceLanguage() {
    Language language = Language::En;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, so the first may already be the
        // end. The result is an enum, so nothing points into the list once it is freed.
        if (locales[0].language) language = LanguageFromLocale(locales[0].language);
        SDL_free(locales);
    }
    return language;
}

LocalManager::Language LocalManager::LanguageFromLocale(std::string_view locale) {
    // "ko_KR" is cut to "ko"; without a separator substr keeps the whole text. Comparing the full
    // code keeps "kok" from passing as Korean.
    const std::string code = Lower(locale.substr(0, locale.find_first_of("_-.@")));
    return code == "ko" || code == "kor" ? Language::Kr : Language::En;
}

std::optional<LocalManager::Language> LocalManager::ParseLanguage(std::string_view name) {
    const std::string code = Lower(name);
    if (code == "kr" || code == "ko") return Language::Kr;
    if (code == "en") return Language::En;
    return std::nullopt;
}

std::string_view LocalManager::LanguageName(Language language) {
    return language == Language::Kr ? "Kr" : "En";
}

void LocalManager::SetLanguageOverride(std::optional<Language> language) {
    // Passing nullopt empties the slot but leaves the live manager's language as it is.
    OverrideSlot() = language;
    if (language && HasInstance()) instance().m_Language = *language;
}

LocalManager::Language LocalManager::CurrentLanguage() {
    // The live manager comes before the override because curLanguage can have changed its language
    // since.
    if (HasInstance()) return instance().m_Language;
    if (OverrideSlot()) return *OverrideSlot();
    return GetDeviceLanguage();
}

std::vector<LocalManager::Row> LocalManager::Load(std::string_view fileName) {
    std::string failure;
    const std::string text = LoadTable(fileName, failure);
    // The text alone cannot signal failure, since an empty table also comes back as "".
    if (!failure.empty()) {
        dr::Log::Error(failure);
        return {};
    }
    return ReadRows(text, fileName);
}

std::vector<LocalManager::Row> LocalManager::ReadRows(std::string_view json,
                                                      std::string_view fileName) {
    try {
        const nlohmann::json doc = nlohmann::json::parse(json);
        if (!doc.is_array())
            throw std::runtime_error("table " + std::string(fileName) + " is not a JSON array");
        std::vector<Row> rows;
        rows.reserve(doc.size());
        for (const nlohmann::json& element : doc) {
            if (!element.is_object())
                throw std::runtime_error("table " + std::string(fileName) +
                                         " has an element that is not an object");
            // Rows are returned only if the loop finishes: one element of the wrong type discards
            // those already collected.
            rows.push_back(element.get<Row>());
        }
        return rows;
    } catch (const std::exception& e) {
        dr::Log::Error(e.what());
        return {};
    }
}

std::string LocalManager::LoadTable(std::string_view fileName, std::string& failure) {
    // A debug run reads the plain sources; a release run the encrypted build resources.
    const std::string name(fileName);
    const std::string path = GlobalApp::isDebug ? "tables/" + name : "Table/" + name;
    const auto file = GlobalApp::isDebug ? dr::Resources::Find(path, {".json"})
                                         : dr::Resources::Find(path, {".txt"});
    std::optional<std::string> text = file ? dr::Files::ReadText(*file) : std::nullopt;
    if (!text) {
        failure = "the table resource " + path + " is missing";
        return {};
    }
    if (!GlobalApp::isDebug) {
        text = UtilCryption::Decrypt(*text);
        if (!text) {
            failure = "the table resource " + path + " cannot be decrypted";
            return {};
        }
    }
    // Leaves `failure` unset, so Load goes on to parse "", which throws in ReadRows and logs a
    // second line.
    if (text->empty()) {
        dr::Log::Error("not exist file:" + name);
        return {};
    }
    // The string sits inside an optional, so it would be copied without the explicit move.
    return std::move(*text);
}

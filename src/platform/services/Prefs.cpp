/*
 * Integer preferences live in a static map that is filled from the JSON file on first access.
 * Readers and writers reach it through Loaded, and a change rewrites the whole file. When writing
 * fails the error is logged and the map keeps the new value for this run.
 */
#include "platform/services/Prefs.hpp"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"

namespace dr {
namespace {

struct PrefsState {
    bool loaded = false;
    std::map<std::string, int, std::less<>> values;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

PrefsState& Loaded() {
    auto& s = State();
    if (s.loaded) return s;
    // Set before reading, so a missing or damaged file is tried once and not on every access until
    // Reload.
    s.loaded = true;
    s.values.clear();
    const auto path = Prefs::FilePath();
    if (!Files::Exists(path)) return s;
    auto text = Files::ReadText(path);
    // With exceptions off, malformed or empty text yields a discarded value, which fails the
    // object check below.
    auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (!json.is_object()) {
        Log::Warning("preferences file is damaged, using defaults: " + path);
        return s;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Entries that are not integers are skipped, so the next Store drops them from the file.
        if (it.value().is_number_integer()) s.values[it.key()] = it.value().get<int>();
    }
    return s;
}

// Writes State as it stands, so callers go through Loaded first.
void Store() {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : State().values)
        json[key] = value;
    std::string error;
    if (!Files::EnsureDataFolder(&error) ||
        !Files::WriteTextAtomic(Prefs::FilePath(), json.dump(2), &error)) {
        Log::Error("cannot store preferences: " + error);
    }
}

}  // namespace

std::string Prefs::FilePath() {
    return Files::Join(Files::DataFolder(), "prefs.json");
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void Prefs::SetInt(std::string_view key, int value) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    if (it != values.end() && it->second == value) return;
    values[std::string(key)] = value;
    Store();
}

bool Prefs::HasKey(std::string_view key) {
    auto& values = Loaded().values;
    return values.find(key) != values.end();
}

void Prefs::DeleteAll() {
    Loaded().values.clear();
    Store();
}

void Prefs::Reload() {
    State().loaded = false;
}

}  // namespace dr

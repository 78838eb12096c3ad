/*
 * Reads typed values out of parsed JSON and keeps the first problem as a message naming the file
 * and the member path. The readers go through Find, check the type and any limits, and on failure
 * return a fallback, or null from Array, instead of throwing. Once Ok() is false Find returns
 * null, so a caller can read a whole record and check for failure at the end. Call Object on a
 * value first, since Find stays silent about a non-object.
 */
#include "scene/levels/LevelJson.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

using nlohmann::json;

namespace {

const char* TypeName(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "a string";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        default:
            return "an unreadable value";
    }
}

}  // namespace

json LevelJson::Parse(std::string_view text) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep line and column.
        std::string what = e.what();
        if (auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
        Fail("", "broken JSON: " + what);
    } catch (const std::exception& e) {
        // Numbers too large for a double, such as 1e999, throw out_of_range rather than
        // parse_error and are reported here.
        Fail("", std::string("broken JSON: ") + e.what());
    }
    return json();
}

void LevelJson::Fail(const std::string& where, const std::string& problem) {
    // The first problem stays, since later ones may just follow from it.
    if (!error_.empty()) return;
    error_ = file_ + ": " + (where.empty() ? "" : where + ": ") + problem;
}

// Checks the type and the member names. A listed name that is absent is no error here; Find
// reports it when it is required.
bool LevelJson::Object(const json& value, const std::string& where,
                       std::initializer_list<std::string_view> members) {
    if (!Ok()) return false;
    if (!value.is_object()) {
        Fail(where, std::string("must be an object, not ") + TypeName(value));
        return false;
    }
    for (const auto& [key, _] : value.items()) {
        // Names starting with an underscore are accepted in every object, so files can carry
        // notes.
        if (!key.empty() && key[0] == '_') continue;
        bool known = false;
        for (auto m : members)
            known = known || key == m;
        if (!known) {
            // A misspelt member would otherwise be dropped without a word.
            Fail(where, "unknown member \"" + key + "\"");
            return false;
        }
    }
    return true;
}

// Gives a pointer into obj, valid as long as obj is neither changed nor destroyed. A member set to
// null counts as present and so fails the reader's type check.
const json* LevelJson::Find(const json& obj, std::string_view key, const std::string& where,
                            bool required) {
    if (!Ok() || !obj.is_object()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) Fail(where, "missing member \"" + std::string(key) + "\"");
        return nullptr;
    }
    return &*it;
}

// Without a fallback the member is required and failure returns min. With one, a missing member is
// fine and the fallback is returned without a range check. Both limits are allowed values.
float LevelJson::Number(const json& obj, std::string_view key, const std::string& where, float min,
                        float max, std::optional<float> fallback) {
    const json* v = Find(obj, key, where, !fallback.has_value());
    float safe = fallback.value_or(min);
    if (!v) return safe;
    std::string at = Member(where, key);
    if (!v->is_number()) {
        Fail(at, std::string("must be a number, not ") + TypeName(*v));
        return safe;
    }
    double d = v->get<double>();
    // NaN compares false with both limits and would pass without the finite test.
    if (!std::isfinite(d) || d < min || d > max) {
        Fail(at, Num(d) + " is out of range (" + Num(min) + " to " + Num(max) + ")");
        return safe;
    }
    return static_cast<float>(d);
}

int LevelJson::Integer(const json& obj, std::string_view key, const std::string& where, int min,
                       int max, std::optional<int> fallback) {
    const json* v = Find(obj, key, where, !fallback.has_value());
    int safe = fallback.value_or(min);
    if (!v) return safe;
    std::string at = Member(where, key);
    if (!v->is_number()) {
        Fail(at, std::string("must be a whole number, not ") + TypeName(*v));
        return safe;
    }
    double d = v->get<double>();
    // Accepts 3.0 as 3 and refuses 3.5.
    if (!std::isfinite(d) || std::floor(d) != d) {
        Fail(at, Num(d) + " must be a whole number");
        return safe;
    }
    // Tested before the cast, as converting a double that does not fit an int is undefined.
    if (d < min || d > max) {
        Fail(at, Num(d) + " is out of range (" + Num(min) + " to " + Num(max) + ")");
        return safe;
    }
    return static_cast<int>(d);
}

bool LevelJson::Bool(const json& obj, std::string_view key, const std::string& where,
                     bool fallback) {
    const json* v = Find(obj, key, where, false);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Fail(Member(where, key), std::string("must be true or false, not ") + TypeName(*v));
        return fallback;
    }
    return v->get<bool>();
}

std::string LevelJson::String(const json& obj, std::string_view key, const std::string& where,
                              std::optional<std::string> fallback) {
    const json* v = Find(obj, key, where, !fallback.has_value());
    std::string safe = fallback.value_or("");
    if (!v) return safe;
    if (!v->is_string()) {
        Fail(Member(where, key), std::string("must be a string, not ") + TypeName(*v));
        return safe;
    }
    return v->get<std::string>();
}

// An absent optional array and an error both give null, so callers need Ok() to tell them apart.
const json* LevelJson::Array(const json& obj, std::string_view key, const std::string& where,
                             bool required) {
    const json* v = Find(obj, key, where, required);
    if (!v) return nullptr;
    if (!v->is_array()) {
        Fail(Member(where, key), std::string("must be an array, not ") + TypeName(*v));
        return nullptr;
    }
    return v;
}

// A single number sets both axes, so 2 becomes (2, 2), while [2, 3] is kept as it is. If either
// part is out of range, both are replaced by the fallback.
glm::vec2 LevelJson::Scale(const json& obj, std::string_view key, const std::string& where,
                           float min, float max, float fallback) {
    const json* v = Find(obj, key, where, false);
    glm::vec2 safe{fallback};
    if (!v) return safe;
    std::string at = Member(where, key);
    glm::vec2 out = safe;
    if (v->is_number()) {
        out = glm::vec2(v->get<float>());
    } else if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
        out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    } else {
        Fail(at, "must be a number or a pair [x, y] of numbers");
        return safe;
    }
    for (float c : {out.x, out.y}) {
        if (!std::isfinite(c) || c < min || c > max) {
            Fail(at, Num(c) + " is out of range (" + Num(min) + " to " + Num(max) + ")");
            return safe;
        }
    }
    return out;
}

// Builds paths such as bombs[2].position, with no leading dot at the top level.
std::string LevelJson::Member(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string LevelJson::Item(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

// Six significant digits hide the rounding tail of a float, so 0.1f prints as 0.1, and 32 bytes
// hold any double in this form.
std::string LevelJson::Num(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

// Allows 1 to 64 ASCII letters, digits, underscores and hyphens, so slashes, dots and spaces are
// refused. The explicit ranges do not depend on the locale.
bool LevelJson::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

/*
 * Turns a profile into JSON and back. Writing has two routes, a document tree for indented text
 * and direct string building for compact text, and both must name the same members. Reading parses
 * the text and fills a default User member by member, with the ReadValue overload chosen by each
 * field's type. A bad value throws, and the public readers turn that into a status and a message,
 * so no partly read profile gets out.
 */
#include "profile/ProfileJson.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/core/FloatText.hpp"
#include "tables/TableReader.hpp"

namespace {

using Json = ProfileJson::Json;

class ProfileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Builds messages such as "coin" is out of range, with the member's name in quotes.
[[noreturn]] void Fail(std::string_view member, std::string_view what) {
    throw ProfileError("\"" + std::string(member) + "\" " + std::string(what));
}

// A float goes out as the shortest decimal that reads back as the same float (120.5, 0.1),
// not as the longer expansion of its double.
double ToJsonNumber(float value) {
    // JSON has no form for NaN or infinity, so both are stored as 0.
    if (!std::isfinite(value)) return 0.0;
    char buffer[32];
    dr::ShortestFloat(value, buffer);
    return std::strtod(buffer, nullptr);
}

void ReadValue(const Json& v, std::string_view name, int& out) {
    if (v.is_number_integer()) {
        // Unsigned values are tested in their own type: read as a signed 64-bit number,
        // 18446744073709551615 would turn into -1 and pass the range test.
        if (v.is_number_unsigned()) {
            const auto n = v.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                Fail(name, "is out of range");
            }
            out = static_cast<int>(n);
            return;
        }
        const auto n = v.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            Fail(name, "is out of range");
        }
        out = static_cast<int>(n);
        return;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A whole number written as a float is accepted, so 120.0 reads as 120 while 120.5 fails.
        // The range is tested before the cast because converting a double that does not fit an int
        // is undefined.
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max()) {
            Fail(name, "must be a whole 32-bit number");
        }
        out = static_cast<int>(d);
        return;
    }
    Fail(name, "must be a number");
}

void ReadValue(const Json& v, std::string_view name, float& out) {
    if (!v.is_number()) Fail(name, "must be a number");
    const double d = v.get<double>();
    // Narrowing a double beyond the float range is undefined, so it is refused here; integers are
    // accepted as scores too.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail(name, "is out of range");
    }
    out = static_cast<float>(d);
}

// Strict on purpose of type: 1 or "true" in place of a boolean fails the whole read.
void ReadValue(const Json& v, std::string_view name, bool& out) {
    if (!v.is_boolean()) Fail(name, "must be true or false");
    out = v.get<bool>();
}

// Declared ahead because the templates below call ReadValue for these types before their bodies
// appear.
void ReadValue(const Json& v, std::string_view name, Projectile& out);
void ReadValue(const Json& v, std::string_view name, Submarine& out);
void ReadValue(const Json& v, std::string_view name, MissionData& out);
void ReadValue(const Json& v, std::string_view name, StagePlay& out);
void ReadValue(const Json& v, std::string_view name, SubmarineGroup& out);
void ReadValue(const Json& v, std::string_view name, MIssionGroup& out);

int ParseKey(const std::string& key, std::string_view name) {
    int value = 0;
    const char* first = key.data();
    const char* last = key.data() + key.size();
    const auto result = std::from_chars(first, last, value);
    // The whole key must be consumed: "12a" stops at the letter and fails, as do "+1" and a
    // leading space, while "01" reads as 1.
    if (key.empty() || result.ec != std::errc() || result.ptr != last) {
        Fail(name, "has the key \"" + key + "\", which is not a 32-bit integer");
    }
    return value;
}

template <class T>
void ReadValue(const Json& v, std::string_view name, IntMap<T>& out) {
    if (!v.is_object()) Fail(name, "must be an object");
    // Entries collect in a local map, so a failure halfway leaves out as it was, and success
    // replaces its old content instead of merging.
    IntMap<T> map;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const int key = ParseKey(it.key(), name);
        // Unlike a null member of an object, a null map entry is an error, since skipping it would
        // silently lose an owned item or a mission.
        if (it.value().is_null()) Fail(name, "has an empty entry \"" + it.key() + "\"");
        T value{};
        ReadValue(it.value(), name, value);
        // "1" and "01" name the same key: the later one wins, in the earlier one's place.
        if (T* existing = map.Find(key)) {
            *existing = std::move(value);
        } else {
            map.Add(key, std::move(value));
        }
    }
    out = std::move(map);
}

// Reads each member of the object into the field it names (any letter case). A null member
// keeps the default, like a missing one.
template <class Fields>
void ReadObject(const Json& v, std::string_view name, Fields&& fields) {
    if (!v.is_object()) Fail(name, "must be an object");
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.value().is_null()) continue;
        // The caller's fields function lists every name with its target and runs once per JSON
        // member; this inner function reads only where the name matches. A member that matches
        // nothing is ignored. If "coin" and "COIN" both occur, both are read and the one visited
        // later stays.
        fields([&](std::string_view field, auto& target) {
            if (TableReader::EqualsIgnoreCase(it.key(), field))
                ReadValue(it.value(), field, target);
        });
    }
}

void ReadValue(const Json& v, std::string_view name, Projectile& out) {
    ReadObject(v, name, [&](auto&& field) {
        field("id", out.id);
        field("amount", out.amount);
    });
}

void ReadValue(const Json& v, std::string_view name, Submarine& out) {
    ReadObject(v, name, [&](auto&& field) { field("id", out.id); });
}

void ReadValue(const Json& v, std::string_view name, MissionData& out) {
    ReadObject(v, name, [&](auto&& field) {
        field("id", out.id);
        field("cur", out.cur);
        field("isRecv", out.isRecv);
    });
}

void ReadValue(const Json& v, std::string_view name, StagePlay& out) {
    ReadObject(v, name, [&](auto&& field) {
        field("lastScore", out.lastScore);
        field("bestScore", out.bestScore);
    });
}

// The nested map goes through the IntMap overload, which comes back to the Submarine overload for
// each entry.
void ReadValue(const Json& v, std::string_view name, SubmarineGroup& out) {
    ReadObject(v, name, [&](auto&& field) {
        field("selectMarineId", out.selectMarineId);
        field("submarines", out.submarines);
    });
}

void ReadValue(const Json& v, std::string_view name, MIssionGroup& out) {
    ReadObject(v, name, [&](auto&& field) { field("missionDatas", out.missionDatas); });
}

// JSON keys are strings, so ids go out as decimal text, which ParseKey turns back into numbers.
template <class T, class Write>
Json MapToJson(const IntMap<T>& map, Write&& write) {
    Json obj = Json::object();
    for (const auto& entry : map)
        obj[std::to_string(entry.key)] = write(entry.value);
    return obj;
}

}  // namespace

// A member added here is also needed in WriteCompact and FromJson, or it is lost on one of the
// routes.
Json ProfileJson::ToJson(const User& user) {
    Json doc = Json::object();
    doc["ver"] = user.ver;
    doc["stagePlay"] = Json{{"lastScore", ToJsonNumber(user.stagePlay.lastScore)},
                            {"bestScore", ToJsonNumber(user.stagePlay.bestScore)}};
    doc["projectiles"] = MapToJson(user.projectiles, [](const Projectile& p) {
        return Json{{"id", p.id}, {"amount", p.amount}};
    });
    Json group = Json::object();
    group["selectMarineId"] = user.submarineGroup.selectMarineId;
    group["submarines"] = MapToJson(user.submarineGroup.submarines, [](const Submarine& s) {
        return Json{{"id", s.id}};
    });
    doc["submarineGroup"] = std::move(group);
    doc["coin"] = user.coin;
    Json missions = Json::object();
    missions["missionDatas"] = MapToJson(user.missionGroup.missionDatas, [](const MissionData& m) {
        return Json{{"id", m.id}, {"cur", m.cur}, {"isRecv", m.isRecv}};
    });
    doc["missionGroup"] = std::move(missions);
    doc["isRightHandUI"] = user.isRightHandUI;
    return doc;
}

// Compact text skips the document tree and its allocations.
std::string ProfileJson::Write(const User& user, bool indented) {
    if (indented) return ToJson(user).dump(2);
    std::string out;
    WriteCompact(user, out);
    return out;
}

namespace {

void AppendInt(std::string& out, int value) {
    // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
    // to_chars writes no terminator, hence the append by end pointer.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

// A score's text as the document tree writes it ("120.5", "0.0", "1e+20"). Scores change once
// a run, so the few recent ones are kept instead of being formatted on every save: formatting
// allocates, and without them bench_busy_run counts 0.35 allocations a busy frame.
void AppendScore(std::string& out, float value) {
    struct Cached {
        std::uint32_t bits = 0;
        // Needed because 0.0 has all bits clear, just like an unfilled slot, and would otherwise
        // match it and append nothing.
        bool used = false;
        char text[40] = {};
        std::size_t size = 0;
    };
    constexpr std::size_t kCached = 4;
    // One cache per thread, so no lock is needed.
    thread_local Cached cache[kCached];
    thread_local std::size_t next = 0;
    std::uint32_t bits = 0;
    // Comparing bits instead of floats keeps 0.0 and -0.0 apart, whose texts differ, and lets a
    // NaN find its own entry.
    std::memcpy(&bits, &value, sizeof bits);
    for (const Cached& c : cache) {
        if (c.used && c.bits == bits) {
            out.append(c.text, c.size);
            return;
        }
    }
    const std::string text = Json(ToJsonNumber(value)).dump();
    Cached& slot = cache[next];
    // Slots are refilled in turn, so a fifth distinct score replaces the oldest of the four.
    next = (next + 1) % kCached;
    slot.bits = bits;
    // A text too long for the slot is stored cut but marked unused, so the cut copy is never
    // appended; this call still appends the full text below.
    slot.used = text.size() < sizeof slot.text;
    slot.size = std::min(text.size(), sizeof slot.text);
    std::memcpy(slot.text, text.data(), slot.size);
    out += text;
}

// "<key>":{ ... } for each entry of an id-keyed map, in its visiting order.
template <class T, class Fields>
void AppendMap(std::string& out, const IntMap<T>& map, Fields&& fields) {
    out += '{';
    bool first = true;
    for (const auto& entry : map) {
        // The comma goes before every entry but the first, so an empty map comes out as {}.
        if (!first) out += ',';
        first = false;
        out += '"';
        AppendInt(out, entry.key);
        out += "\":{";
        fields(entry.value);
        out += '}';
    }
    out += '}';
}

}  // namespace

// Replaces whatever out held. Names are fixed and values are numbers or booleans, so nothing needs
// escaping. The closing braces are part of the next literal, as in the one that ends stagePlay and
// starts projectiles, so moving a member means moving its braces too.
void ProfileJson::WriteCompact(const User& user, std::string& out) {
    out.clear();
    out += "{\"ver\":";
    AppendInt(out, user.ver);
    out += ",\"stagePlay\":{\"lastScore\":";
    AppendScore(out, user.stagePlay.lastScore);
    out += ",\"bestScore\":";
    AppendScore(out, user.stagePlay.bestScore);
    out += "},\"projectiles\":";
    AppendMap(out, user.projectiles, [&](const Projectile& p) {
        out += "\"id\":";
        AppendInt(out, p.id);
        out += ",\"amount\":";
        AppendInt(out, p.amount);
    });
    out += ",\"submarineGroup\":{\"selectMarineId\":";
    AppendInt(out, user.submarineGroup.selectMarineId);
    out += ",\"submarines\":";
    AppendMap(out, user.submarineGroup.submarines, [&](const Submarine& s) {
        out += "\"id\":";
        AppendInt(out, s.id);
    });
    out += "},\"coin\":";
    AppendInt(out, user.coin);
    out += ",\"missionGroup\":{\"missionDatas\":";
    AppendMap(out, user.missionGroup.missionDatas, [&](const MissionData& m) {
        out += "\"id\":";
        AppendInt(out, m.id);
        out += ",\"cur\":";
        AppendInt(out, m.cur);
        out += ",\"isRecv\":";
        out += m.isRecv ? "true" : "false";
    });
    out += "},\"isRightHandUI\":";
    out += user.isRightHandUI ? "true" : "false";
    out += '}';
}

// Starts from a default User, so members the document lacks keep their defaults. Throws on a bad
// value; Read does the catching.
User ProfileJson::FromJson(const Json& doc) {
    if (!doc.is_object()) throw ProfileError("the profile is not a JSON object");
    User user;
    ReadObject(doc, "profile", [&](auto&& field) {
        field("ver", user.ver);
        field("stagePlay", user.stagePlay);
        field("projectiles", user.projectiles);
        field("submarineGroup", user.submarineGroup);
        field("coin", user.coin);
        field("missionGroup", user.missionGroup);
        field("isRightHandUI", user.isRightHandUI);
    });
    return user;
}

namespace {

// Returns the first match as a pointer into doc, valid only while doc lives and is unchanged.
const Json* MemberIgnoringCase(const Json& doc, std::string_view name) {
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (TableReader::EqualsIgnoreCase(it.key(), name)) return &it.value();
    }
    return nullptr;
}

}  // namespace

// Stricter than Read, which accepts {} as a profile made of defaults. Taking that for a save would
// pass off a new player's profile as the stored one, so "ver" must be a number and
// "submarineGroup" an object.
ProfileJson::ReadResult ProfileJson::ReadSaved(std::string_view text) {
    ReadResult result = Read(text);
    if (result.status != Status::Ok) return result;
    try {
        // The text is parsed a second time because the first result holds only the User, where a
        // missing member looks the same as a default.
        const Json doc = Json::parse(text);
        const Json* ver = MemberIgnoringCase(doc, "ver");
        const Json* group = MemberIgnoringCase(doc, "submarineGroup");
        if (!ver || !ver->is_number() || !group || !group->is_object()) {
            result.status = Status::Invalid;
            result.error =
                "it is not a profile this game wrote (no \"ver\" or no "
                "\"submarineGroup\" object)";
            result.user = User{};
        }
    } catch (const std::exception& e) {
        result.status = Status::Invalid;
        result.error = e.what();
        result.user = User{};
    }
    return result;
}

// Tells absent from broken: empty text or a JSON null gives NoProfile, while text that does not
// parse or holds a bad value gives Invalid with the reason.
ProfileJson::ReadResult ProfileJson::Read(std::string_view text) {
    ReadResult result;
    try {
        if (text.empty()) {
            result.status = Status::NoProfile;
            return result;
        }
        const Json doc = Json::parse(text);
        if (doc.is_null()) {
            result.status = Status::NoProfile;
            return result;
        }
        result.user = FromJson(doc);
        // Set only after FromJson has returned, so Ok means every member passed its checks.
        result.status = Status::Ok;
    } catch (const std::exception& e) {
        result.status = Status::Invalid;
        result.error = e.what();
        result.user = User{};
    }
    return result;
}

/*
 * Converts JSON rows into the table structs with checks on type and range. Each ReadRow overload
 * hands ReadObject a lambda that lists the struct's columns; ReadObject runs that list for each
 * JSON member and sends a match to the ReadCell overload chosen by the field's type. Members that
 * match no column are ignored, and columns absent from the row keep the value the field already
 * had. A bad cell throws TableError midway, so the struct may then be half filled.
 */
#include "tables/TableReader.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

using Json = TableReader::Json;

[[noreturn]] void Fail(std::string_view column, std::string_view what) {
    throw TableError("column \"" + std::string(column) + "\" " + std::string(what));
}

// Calls visit(name, field) for each column of the row, then reads every member of the JSON
// object into the column it names; a later member of the same name wins.
template <class Columns>
void ReadObject(const Json& row, Columns&& columns) {
    if (!row.is_object()) throw TableError("a row is not a JSON object");
    for (auto it = row.begin(); it != row.end(); ++it) {
        // The visitor is generic in its field, so one list can mix int, float, text and enum
        // columns. A member "HP" matches the column "hp".
        columns([&](std::string_view column, auto& field) {
            if (TableReader::EqualsIgnoreCase(it.key(), column)) {
                TableReader::ReadCell(it.value(), column, field);
            }
        });
    }
}

// A text that holds a whole number ("2", "-1"), as spreadsheets export number cells.
std::optional<int> NumberText(std::string_view text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a leading minus but no plus, so the plus is skipped by hand.
    if (first != last && *first == '+') ++first;
    const auto result = std::from_chars(first, last, value);
    // Requiring the end of the text refuses "2x" and "2.0"; ec catches an overflowing number, and
    // the first test an empty text or a lone "+".
    if (first == last || result.ec != std::errc() || result.ptr != last) return std::nullopt;
    return value;
}

// Accepts a name in any letter case, a number, or a number as text: for ProjectileType,
// "autofire", 2 and "2" all give AutoFire. Names are tried first, and the closing scan refuses
// numbers that no listed enumerator has, such as 3, so no unlisted value is stored.
template <class Enum, std::size_t N>
void ReadEnum(const Json& cell, std::string_view column,
              const std::array<std::pair<std::string_view, Enum>, N>& names, Enum& out) {
    int number = 0;
    if (cell.is_string()) {
        const auto& text = cell.get_ref<const std::string&>();
        for (const auto& [name, value] : names) {
            if (TableReader::EqualsIgnoreCase(text, name)) {
                out = value;
                return;
            }
        }
        const auto parsed = NumberText(text);
        if (!parsed) Fail(column, "has the unknown value \"" + text + "\"");
        number = *parsed;
    } else {
        if (!cell.is_number()) Fail(column, "must be a name or a number");
        // The int overload brings its own checks, so 2.0 passes and 2.5 fails.
        TableReader::ReadCell(cell, column, number);
    }
    for (const auto& entry : names) {
        if (static_cast<int>(entry.second) == number) {
            out = entry.second;
            return;
        }
    }
    Fail(column, "has the unknown value " + std::to_string(number));
}

// The size must match the list: a larger one would add blank entries, which an empty text would
// match as enumerator 0. An enumerator left out is refused when read.
constexpr std::array<std::pair<std::string_view, TBMission::Condition>, 9> kConditions{{
    {"KIllShark", TBMission::Condition::KIllShark},
    {"DestroyBomb", TBMission::Condition::DestroyBomb},
    {"Distance", TBMission::Condition::Distance},
    {"UseRocket", TBMission::Condition::UseRocket},
    {"UseShield", TBMission::Condition::UseShield},
    {"CollectShield", TBMission::Condition::CollectShield},
    {"CollectMagnet", TBMission::Condition::CollectMagnet},
    {"CollectBullet", TBMission::Condition::CollectBullet},
    {"PlayGame", TBMission::Condition::PlayGame},
}};

constexpr std::array<std::pair<std::string_view, TBProjectile::ProjectileType>, 3> kTypes{{
    {"Bullet", TBProjectile::ProjectileType::Bullet},
    {"Rocket", TBProjectile::ProjectileType::Rocket},
    {"AutoFire", TBProjectile::ProjectileType::AutoFire},
}};

}  // namespace

// Folds only ASCII letters, independent of the locale; other bytes must be equal.
bool TableReader::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

void TableReader::ReadCell(const Json& cell, std::string_view column, int& out) {
    if (cell.is_number_integer()) {
        // Unsigned values are checked in their own type, since 18446744073709551615 read as int64
        // would turn into -1 and pass the range test.
        if (cell.is_number_unsigned()) {
            const auto v = cell.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                Fail(column, "is out of range");
            }
            out = static_cast<int>(v);
            return;
        }
        const auto v = cell.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            Fail(column, "is out of range");
        }
        out = static_cast<int>(v);
        return;
    }
    if (cell.is_number_float()) {
        const double v = cell.get<double>();
        if (!std::isfinite(v) || v != std::floor(v)) Fail(column, "must be a whole number");
        // Checked before the cast, which is undefined for a double outside the int range.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            Fail(column, "is out of range");
        }
        out = static_cast<int>(v);
        return;
    }
    Fail(column, "must be a number");
}

void TableReader::ReadCell(const Json& cell, std::string_view column, float& out) {
    if (!cell.is_number()) Fail(column, "must be a number");
    const double v = cell.get<double>();
    // 1e39 fits a double but not a float, so it is refused before narrowing.
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail(column, "is out of range");
    }
    out = static_cast<float>(v);
}

void TableReader::ReadCell(const Json& cell, std::string_view column, std::string& out) {
    // null stands for an empty text here, while the number overloads refuse it.
    if (cell.is_null()) {
        out.clear();
        return;
    }
    if (!cell.is_string()) Fail(column, "must be a text");
    out = cell.get<std::string>();
}

void TableReader::ReadCell(const Json& cell, std::string_view column, TBMission::Condition& out) {
    ReadEnum(cell, column, kConditions, out);
}

void TableReader::ReadCell(const Json& cell, std::string_view column,
                           TBProjectile::ProjectileType& out) {
    ReadEnum(cell, column, kTypes, out);
}

int TableReader::ReadId(const Json& row) {
    if (!row.is_object()) throw TableError("a row is not a JSON object");
    // The lookup is case-sensitive, unlike ReadObject: a row with only "id" fills the id field but
    // fails here.
    const auto it = row.find("Id");
    if (it == row.end()) throw TableError("a row has no \"Id\"");
    if (!it->is_number()) throw TableError("\"Id\" must be an integer");
    int id = 0;
    ReadCell(*it, "Id", id);
    return id;
}

// A new field needs a line here to be read; the member "Id" reaches id through the
// case-insensitive match.
void TableReader::ReadRow(const Json& row, TBProjectile& out) {
    ReadObject(row, [&](auto&& column) {
        column("id", out.id);
        column("resource", out.resource);
        column("projectileType", out.projectileType);
        column("speed", out.speed);
        column("damage", out.damage);
        column("maxAmount", out.maxAmount);
        column("priceAmount", out.priceAmount);
        column("price", out.price);
        column("nameId", out.nameId);
    });
}

// The field types set the rules: hp refuses 2.5, while the timings and rates accept it.
void TableReader::ReadRow(const Json& row, TBSubmarine& out) {
    ReadObject(row, [&](auto&& column) {
        column("id", out.id);
        column("resource", out.resource);
        column("hp", out.hp);
        column("timeRechargeShield", out.timeRechargeShield);
        column("timeUseShield", out.timeUseShield);
        column("timeMagnet", out.timeMagnet);
        column("bulletFireRate", out.bulletFireRate);
        column("rocketFireRate", out.rocketFireRate);
        column("autoFireRate", out.autoFireRate);
        column("nameId", out.nameId);
        column("price", out.price);
    });
}

// condition goes through ReadEnum; descId is stored as a bare id, which GetDesc looks up later.
void TableReader::ReadRow(const Json& row, TBMission& out) {
    ReadObject(row, [&](auto&& column) {
        column("id", out.id);
        column("condition", out.condition);
        column("targetAmount", out.targetAmount);
        column("rewardCoin", out.rewardCoin);
        column("icon", out.icon);
        column("descId", out.descId);
    });
}

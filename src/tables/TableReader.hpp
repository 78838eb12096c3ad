#pragma once
// Turns the JSON rows of a table into row records. Member names match columns in any letter
// case, unknown members are ignored, missing ones keep the row's default; a cell of the wrong
// type throws TableError, which the table manager catches and logs.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tables/TBMission.hpp"
#include "tables/TBProjectile.hpp"
#include "tables/TBSubmarine.hpp"

class TableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TableReader {
  public:
    using Json = nlohmann::ordered_json;

    // The row's key: its "Id" member, spelled exactly so, an integer.
    static int ReadId(const Json& row);

    static void ReadRow(const Json& row, TBProjectile& out);
    static void ReadRow(const Json& row, TBSubmarine& out);
    static void ReadRow(const Json& row, TBMission& out);

    template <class T>
    static T ReadRow(const Json& row) {
        T out{};
        ReadRow(row, out);
        return out;
    }

    // Cells. Integers accept whole-valued numbers within 32 bits; texts accept null as no text.
    static void ReadCell(const Json& cell, std::string_view column, int& out);
    static void ReadCell(const Json& cell, std::string_view column, float& out);
    static void ReadCell(const Json& cell, std::string_view column, std::string& out);
    // Enumerations: the enumerator's name in any letter case, or its integer value.
    static void ReadCell(const Json& cell, std::string_view column, TBMission::Condition& out);
    static void ReadCell(const Json& cell, std::string_view column,
                         TBProjectile::ProjectileType& out);

    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

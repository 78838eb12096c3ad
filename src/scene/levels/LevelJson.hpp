#pragma once
// Checked reading of one level file: every accessor validates type and range, and the first
// problem found is kept as the file's one error message. After a failure every accessor is a
// no-op returning its fallback, so parsing code can read straight through without branching.
#include <glm/vec2.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

class LevelJson {
  public:
    explicit LevelJson(std::string file) : file_(std::move(file)) {}

    // Parses text; a syntax error becomes the file's error and an empty value is returned.
    nlohmann::json Parse(std::string_view text);

    bool Ok() const { return error_.empty(); }
    // "<file>: <where>: <problem>", or empty while nothing failed.
    const std::string& Error() const { return error_; }
    const std::string& File() const { return file_; }
    // Records a problem unless one is already recorded.
    void Fail(const std::string& where, const std::string& problem);

    // The value must be an object with only these members (names starting with '_' are notes).
    bool Object(const nlohmann::json& value, const std::string& where,
                std::initializer_list<std::string_view> members);
    float Number(const nlohmann::json& obj, std::string_view key, const std::string& where,
                 float min, float max, std::optional<float> fallback = std::nullopt);
    int Integer(const nlohmann::json& obj, std::string_view key, const std::string& where, int min,
                int max, std::optional<int> fallback = std::nullopt);
    bool Bool(const nlohmann::json& obj, std::string_view key, const std::string& where,
              bool fallback);
    std::string String(const nlohmann::json& obj, std::string_view key, const std::string& where,
                       std::optional<std::string> fallback = std::nullopt);
    // A required or optional array member; nullptr when absent (optional) or after a failure.
    const nlohmann::json* Array(const nlohmann::json& obj, std::string_view key,
                                const std::string& where, bool required);
    // A number, or a pair [x, y] of numbers, each in [min, max].
    glm::vec2 Scale(const nlohmann::json& obj, std::string_view key, const std::string& where,
                    float min, float max, float fallback);

    // "where.key" and "where[i]".
    static std::string Member(const std::string& where, std::string_view key);
    static std::string Item(const std::string& where, std::size_t index);
    // Short decimal text of a number ("4.8", "-10", "0.25").
    static std::string Num(double value);
    // True for names made of letters, digits, '_' and '-' (pool ids, file names, sprites).
    static bool IsPlainName(std::string_view name);

  private:
    const nlohmann::json* Find(const nlohmann::json& obj, std::string_view key,
                               const std::string& where, bool required);

    std::string file_;
    std::string error_;
};

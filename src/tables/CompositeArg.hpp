#pragma once
// One argument of a composite format ("{0}", "{1:N0}"): a number or a text, captured by value so
// callers can pass ints, floats, strings and string literals alike. Texts are viewed, not copied:
// an argument lives only for the call that formats it.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

class CompositeArg {
  public:
    enum class Kind { Int, UInt, Float, Text };

    CompositeArg(bool value) : kind_(Kind::Text), text_(value ? "True" : "False") {}
    template <typename T>
    requires(std::is_integral_v<T>&& std::is_signed_v<T> && !std::is_same_v<T, bool>)
        CompositeArg(T value)
        : kind_(Kind::Int), bytes_(sizeof(T)), int_(static_cast<std::int64_t>(value)) {}
    template <typename T>
    requires(std::is_integral_v<T>&& std::is_unsigned_v<T> && !std::is_same_v<T, bool>)
        CompositeArg(T value)
        : kind_(Kind::UInt), bytes_(sizeof(T)), uint_(static_cast<std::uint64_t>(value)) {}
    template <typename T>
    requires std::is_floating_point_v<T> CompositeArg(T value)
        : kind_(Kind::Float), bytes_(sizeof(T) < 8 ? 4 : 8), float_(static_cast<double>(value)) {}
    template <typename T>
    requires std::is_enum_v<T> CompositeArg(T value)
        : kind_(Kind::Int),
          bytes_(sizeof(T)),
          int_(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value))) {}
    CompositeArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
    CompositeArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
    CompositeArg(const char* value) : kind_(Kind::Text), text_(value ? value : "") {}

    Kind kind() const { return kind_; }
    // Size in bytes of the value's own type (4 for int and float, 8 for 64-bit and double).
    int bytes() const { return bytes_; }
    std::int64_t AsInt() const { return int_; }
    std::uint64_t AsUInt() const { return uint_; }
    double AsFloat() const { return float_; }
    std::string_view AsText() const { return text_; }

  private:
    Kind kind_;
    int bytes_ = 0;
    std::int64_t int_ = 0;
    std::uint64_t uint_ = 0;
    double float_ = 0.0;
    std::string_view text_;
};

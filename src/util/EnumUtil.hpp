#pragma once
// Enumeration values by their name as written in code ("KIllShark", "AutoFire"), found at
// compile time from the compiler's function signatures, so no enum needs a name table.
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

class EnumUtil {
  public:
    // The value of T named exactly `s`; nothing when T has no such enumerator in [Min, Max].
    template <class T, int Min = -16, int Max = 64>
    requires std::is_enum_v<T>
    static std::optional<T> Parse(std::string_view s) {
        return ParseIn<T, Min>(s, std::make_integer_sequence<int, Max - Min + 1>{});
    }

    // The enumerator's name, or "" for a value that has none.
    template <auto V>
    static constexpr std::string_view Name() {
        std::string_view p = __PRETTY_FUNCTION__;
        // GCC: "... [with auto V = Ns::E::Name; ...]", clang: "... [V = Ns::E::Name]".
        const auto start = p.find("V = ");
        if (start == std::string_view::npos) return {};
        p.remove_prefix(start + 4);
        p = p.substr(0, p.find_first_of(";]"));
        const auto colon = p.rfind("::");
        if (colon != std::string_view::npos) p.remove_prefix(colon + 2);
        // A value without a name prints as a cast, "(E)12" or "((anonymous namespace)::E)12",
        // while a named one may sit in "(anonymous namespace)::Name".
        if (p.empty() || p.find_first_of("()") != std::string_view::npos ||
            (p.front() >= '0' && p.front() <= '9') || p.front() == '-')
            return {};
        return p;
    }

  private:
    template <class T, int Min, int... I>
    static std::optional<T> ParseIn(std::string_view s, std::integer_sequence<int, I...>) {
        std::optional<T> found;
        ((found || (Name<static_cast<T>(Min + I)>() == s && !s.empty()
                        ? (found = static_cast<T>(Min + I), true)
                        : false)),
         ...);
        return found;
    }
};

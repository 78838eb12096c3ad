#pragma once
// The name of a type as written in code ("GameManager", "dr::Camera"), for logs.
#include <string_view>

namespace dr {

template <class T>
constexpr std::string_view TypeName() {
    std::string_view p = __PRETTY_FUNCTION__;
    // GCC and clang: "... TypeName() [with T = X; ...]" or "... [T = X]".
    auto start = p.find("T = ");
    if (start == std::string_view::npos) return p;
    start += 4;
    auto end = p.find_first_of(";]", start);
    std::string_view name = p.substr(start, end - start);
    if (name.starts_with("class ")) name.remove_prefix(6);
    if (name.starts_with("struct ")) name.remove_prefix(7);
    return name;
}

}  // namespace dr

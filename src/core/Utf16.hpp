#pragma once
// UTF-8 <-> UTF-16 for the few places that work on UTF-16 units. Lone surrogates survive a
// round trip as their 3-byte form; malformed UTF-8 bytes become U+FFFD.
#include <string>
#include <string_view>

class Utf16 {
  public:
    static void FromUtf8(std::string_view text, std::u16string& out);
    static std::string ToUtf8(std::u16string_view units);
};

#pragma once
// Standard Base64 (A-Z a-z 0-9 + /, "=" fill), one line, no line breaks.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Base64 {
  public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    // Into a caller's buffer (replacing its content), which keeps its capacity between calls.
    static void EncodeTo(std::span<const std::uint8_t> bytes, std::string& out);
    // White space (space, tab, CR, LF) anywhere is ignored. Anything else that is not the
    // alphabet, a length that is not a multiple of 4 or misplaced "=" fill gives nullopt.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

#include "platform/core/FloatText.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace dr {

bool ParseFloat(std::string_view text, float& value) {
    if (text.empty()) return false;
    std::string_view digits = text;
    if (digits.front() == '-') digits.remove_prefix(1);
    // strtof would also take these; a float text in a game file never has them.
    if (digits.empty() || digits.front() == '+' || digits.front() == ' ' ||
        (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')))
        return false;
    if (static_cast<unsigned char>(digits.front()) <= ' ') return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    value = parsed;
    return true;
}

std::string_view ShortestFloat(float value, char (&buffer)[32]) {
    // Nine significant digits always read back; the first precision that does is the shortest,
    // and printf rounds correctly, so it is the digits std::to_chars would choose.
    int length = 0;
    for (int precision = 1; precision <= 9; ++precision) {
        length =
            std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value || std::isnan(value)) break;
    }
    return {buffer, static_cast<std::size_t>(length)};
}

}  // namespace dr

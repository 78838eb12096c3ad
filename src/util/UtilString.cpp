/*
 * Turns integers into grouped or clock texts and reads grouped text back. The 32-bit overload
 * widens its number so that a single routine does the grouping.
 */
#include "util/UtilString.hpp"

#include <charconv>

#include "tables/CompositeFormat.hpp"

std::string UtilString::GetComma(std::int32_t number) {
    return GetComma(static_cast<std::int64_t>(number));
}

std::string UtilString::GetComma(std::int64_t number) {
    const bool negative = number < 0;
    // Negated as unsigned because the lowest 64-bit value has no positive signed counterpart,
    // while its magnitude fits here.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    // Written backwards into a fixed buffer: this runs whenever a coin is picked up.
    char buffer[32];
    // The longest text needs 26 characters (19 digits, 6 commas and a sign), so the position never
    // drops below zero.
    int pos = static_cast<int>(sizeof buffer);
    int digits = 0;
    // The body runs before the test so that zero still yields one digit.
    do {
        // The comma waits until a further digit is certain: 1000 becomes "1,000", while 100 gets
        // none.
        if (digits > 0 && digits % 3 == 0) buffer[--pos] = ',';
        buffer[--pos] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (negative) buffer[--pos] = '-';
    return std::string(buffer + pos, sizeof buffer - static_cast<std::size_t>(pos));
}

std::int64_t UtilString::GetNum(std::string_view commaNum) {
    std::string plain;
    plain.reserve(commaNum.size());
    for (char c : commaNum)
        if (c != ',') plain.push_back(c);
    std::string_view text = plain;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // std::from_chars accepts a minus but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12a" gives 0 rather than 12.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
    return value;
}

std::string UtilString::GetFormatTime(std::int64_t second) {
    const std::int64_t hours = second / 3600;
    const std::int64_t minutes = (second % 3600) / 60;
    const std::int64_t seconds = (second % 3600) % 60;
    return CompositeFormat::Format("{0:d2}:{1:d2}:{2:d2}", hours, minutes, seconds);
}

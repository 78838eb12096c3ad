/*
 * Converts bytes to padded Base64 text and back. Both Encode forms end in EncodeTo, which packs
 * three bytes into a 24-bit number and writes it as four 6-bit characters. Decode reverses this
 * through a table built at compile time from the same alphabet, and returns nullopt for malformed
 * text rather than a partial result.
 */
#include "core/Base64.hpp"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet hold -1, since 0 is the valid value of 'A'.
constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto kReverse = MakeReverse();

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size()));
}

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    EncodeTo(bytes, out);
    return out;
}

// Replaces what `out` held. `bytes` must not view `out` itself, because the resize may move that
// storage before it is read.
void Base64::EncodeTo(std::span<const std::uint8_t> bytes, std::string& out) {
    // Sized once and written in place: the save encodes on every coin picked up.
    out.resize((bytes.size() + 2) / 3 * 4);
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        *o++ = kAlphabet[(n >> 18) & 63];
        *o++ = kAlphabet[(n >> 12) & 63];
        *o++ = kAlphabet[(n >> 6) & 63];
        *o++ = kAlphabet[n & 63];
    }
    // One byte left over gives two characters and two fills: 0x4D becomes 0x4D0000, whose top
    // sextets 19 and 16 write "TQ==".
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const std::uint32_t n = bytes[i] << 16;
        *o++ = kAlphabet[(n >> 18) & 63];
        *o++ = kAlphabet[(n >> 12) & 63];
        *o++ = '=';
        *o++ = '=';
    } else if (rest == 2) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
        *o++ = kAlphabet[(n >> 18) & 63];
        *o++ = kAlphabet[(n >> 12) & 63];
        *o++ = kAlphabet[(n >> 6) & 63];
        *o++ = '=';
    }
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (!IsSpace(c)) clean += c;
    }
    if (clean.size() % 4 != 0) return std::nullopt;

    // The last two places are tested separately, so "AB=C" counts one fill; the loop then refuses
    // it, as its '=' is at k = 2, below 4 - 1.
    std::size_t fill = 0;
    if (!clean.empty() && clean.back() == '=') ++fill;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++fill;

    std::vector<std::uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = clean[i + k];
            int v;
            if (c == '=') {
                // Fill only in the last one or two places of the final group.
                if (!last || k < 4 - fill) return std::nullopt;
                v = 0;
            } else {
                v = kReverse[static_cast<unsigned char>(c)];
                if (v < 0) return std::nullopt;
            }
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        // Fill adds zero bits, and the bytes it stands for are left out: "TQ==" gives n = 0x4D0000
        // and only 0x4D is kept.
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (!last || fill < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (!last || fill < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

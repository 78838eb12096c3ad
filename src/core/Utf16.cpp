/*
 * Converts between the two encodings one code point at a time. FromUtf8 checks a whole sequence
 * before it emits one or two units; ToUtf8 joins surrogate pairs and hands each code point to
 * AppendUtf8. Neither direction rejects a lone surrogate, so it passes through both as an ordinary
 * three-byte code point.
 */
#include "core/Utf16.hpp"

#include <cstdint>

namespace {

// Picks the length from the value, then puts six bits in each byte after the lead: 0x20AC gives E2
// 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

void Utf16::FromUtf8(std::string_view text, std::u16string& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        std::uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        std::size_t need = 0;
        // The smallest value a sequence of this length may hold. C0 80 decodes to 0, below 0x80,
        // so this overlong form is refused and each of its two bytes becomes U+FFFD.
        std::uint32_t min = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            need = 1, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            need = 2, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            need = 3, cp = c & 0x07, min = 0x10000;
        }
        if (need > 0) {
            bool ok = i + need < n;
            for (std::size_t k = 1; ok && k <= need; ++k) {
                if ((s[i + k] & 0xC0) != 0x80) ok = false;
            }
            if (ok) {
                for (std::size_t k = 1; k <= need; ++k)
                    cp = (cp << 6) | (s[i + k] & 0x3F);
                if (cp < min || cp > 0x10FFFF) ok = false;
            }
            if (ok) {
                len = need + 1;
            } else {
                // len is still 1 here, so decoding resumes at the very next byte: E2 41 gives
                // U+FFFD and then "A".
                cp = 0xFFFD;
            }
        } else if (c >= 0x80) {
            cp = 0xFFFD;
        }
        i += len;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here: the high ten bits, 0x3D, give D83D and the low ten,
            // 0x200, give DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
}

std::string Utf16::ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t u = units[i];
        // A high surrogate is joined only to a low one right after it. Alone, or last in the text,
        // it goes out as it is.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, u);
    }
    return out;
}

/*
 * Chooses who measures a text: a plugged-in measurer first, then the real fonts, then an estimate
 * that needs no font. The estimate decodes UTF-8 one code point at a time and gathers words into
 * lines, keeping the widest line and the line count.
 */
#include "platform/ui/TextMeasure.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/render/Fonts.hpp"

namespace dr {
namespace {

TextMeasure::Measurer& Custom() {
    static TextMeasure::Measurer m;
    return m;
}

// Next code point of a UTF-8 string; malformed bytes count as one character each.
std::uint32_t Next(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the number of continuation bytes. For E2 82 AC it is two, and the
    // payload bits join to 0x20AC.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    std::uint32_t cp = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0Fu : extra == 1 ? c & 0x1Fu : c;
    ++i;
    for (; extra > 0 && i < s.size(); --extra, ++i) {
        const auto n = static_cast<unsigned char>(s[i]);
        // Leaves i on the byte that broke the sequence, so the next call reads it as a new
        // character.
        if ((n & 0xC0) != 0x80) break;
        cp = (cp << 6) | (n & 0x3Fu);
    }
    return cp;
}

float Advance(std::uint32_t cp, float em) {
    if (cp == ' ') return 0.3f * em;
    if (cp >= 0x1100) return 1.0f * em;  // Hangul, CJK and other wide scripts
    return 0.55f * em;
}

}  // namespace

glm::vec2 TextMeasure::Measure(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    if (Custom()) return Custom()(utf8, style, wrapWidth);
    if (Fonts::Available()) return Fonts::MeasureText(utf8, style, wrapWidth);
    return Estimate(utf8, style, wrapWidth);
}

void TextMeasure::SetMeasurer(Measurer measurer) {
    Custom() = std::move(measurer);
}

glm::vec2 TextMeasure::Estimate(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    const float em = style.sizePx * (style.bold ? 1.05f : 1.f);
    const bool wrap = style.wrap && wrapWidth > 0.f;
    float widest = 0.f, line = 0.f, word = 0.f;
    int lines = utf8.empty() ? 0 : 1;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::uint32_t cp = Next(utf8, i);
        if (cp == '\n') {
            widest = std::max(widest, line + word);
            line = word = 0.f;
            ++lines;
            continue;
        }
        const float adv = Advance(cp, em);
        if (cp == ' ') {
            line += word + adv;
            word = 0.f;
            continue;
        }
        // The line must already hold something before it can break, so a single word wider than
        // wrapWidth stays whole. At 20 px with wrapWidth 100, "hello world" puts 61 on the first
        // line, trailing space included; the fourth letter of "world" brings the total to 105 and
        // the word moves down, giving a size of 61 by 50.
        word += adv;
        // Wide scripts break between characters, others at spaces.
        if (wrap && line + word > wrapWidth && line > 0.f) {
            widest = std::max(widest, line);
            line = 0.f;
            ++lines;
        }
        if (cp >= 0x1100) {
            line += word;
            word = 0.f;
        }
    }
    widest = std::max(widest, line + word);
    return {widest, static_cast<float>(lines) * 1.25f * em};
}

}  // namespace dr

#pragma once
// Size of a text as the renderer draws it, for layout and best fit: the renderer's font
// metrics when a font is available, else an estimate from the character classes (Latin glyphs
// about half an em wide, Hangul and CJK a full em, lines 1.25 em apart, wrapping at spaces).
// Tests may plug in their own measure.
#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/render/Painter.hpp"

namespace dr {

class TextMeasure {
  public:
    // wrapWidth <= 0: no wrapping (only explicit line breaks).
    using Measurer =
        std::function<glm::vec2(std::string_view utf8, const TextStyle& style, float wrapWidth)>;

    static glm::vec2 Measure(std::string_view utf8, const TextStyle& style, float wrapWidth);
    static void SetMeasurer(Measurer measurer);  // empty: back to the default
    static glm::vec2 Estimate(std::string_view utf8, const TextStyle& style, float wrapWidth);
};

}  // namespace dr

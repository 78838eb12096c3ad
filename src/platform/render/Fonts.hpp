#pragma once
// Text through SDL_ttf with a font found by fontconfig ("Noto Sans CJK KR" for Korean and Latin,
// else any sans). Measuring works without a display. Laid-out texts and their rasterised
// textures are cached by (text, size, weight, wrap width, alignment), so a text that does not
// change is never laid out or rasterised again.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/render/Painter.hpp"
#include "platform/render/Texture.hpp"

namespace dr {

class Fonts {
  public:
    // True when a font file was found and opened.
    static bool Available();
    // The font file in use for the weight (empty when none).
    static std::string FontFile(bool bold = false);

    // Size in pixels of the laid-out text; `maxWidth` > 0 wraps (when the style wraps) at words,
    // or inside a word that is wider than the line by itself.
    static glm::vec2 MeasureText(std::string_view utf8, const TextStyle& style,
                                 float maxWidth = 0.f);
    // The text in white on transparent (tinted when drawn), lines aligned as the style's anchor
    // says. Null for an empty text or without a font.
    static std::shared_ptr<Texture> TextTexture(std::string_view utf8, const TextStyle& style,
                                                float maxWidth = 0.f);
    // Height of one line at the style's size.
    static float LineHeight(const TextStyle& style);

    static std::size_t LayoutCount();
    static std::size_t RasterCount();
    static void ClearCache();
};

}  // namespace dr

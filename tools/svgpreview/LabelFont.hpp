#pragma once

#include <SDL_ttf.h>

#include <string>

#include "SvgRaster.hpp"

namespace svgpreview {

// A small sans font for contact-sheet captions, found through fontconfig. Captions are optional:
// without a font the sheet is drawn without them.
class LabelFont {
  public:
    explicit LabelFont(int pointSize);
    ~LabelFont();
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

    bool Ok() const { return m_font != nullptr; }
    Surface Render(const std::string& text, SDL_Color color) const;

  private:
    TTF_Font* m_font = nullptr;
    bool m_ttfStarted = false;
};

}  // namespace svgpreview

/*
 * Finds a sans font through fontconfig, opens it with SDL_ttf and renders captions as RGBA32
 * surfaces. A failure at any step of construction leaves the font null, and Render then returns
 * null instead of raising an error.
 */
#include "LabelFont.hpp"

#include <fontconfig/fontconfig.h>

namespace svgpreview {

namespace {

std::string FindSansFont() {
    std::string path;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    // Both substitutions must run before FcFontMatch, which expects a pattern completed with the
    // configured and default values.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            // The string belongs to the match pattern, so it is copied before that pattern is
            // destroyed.
            path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return path;
}

}  // namespace

LabelFont::LabelFont(int pointSize) {
    if (TTF_Init() != 0) return;
    // Remembered apart from the font, because TTF_Quit is owed even when no font was opened.
    m_ttfStarted = true;
    const std::string path = FindSansFont();
    if (!path.empty()) m_font = TTF_OpenFont(path.c_str(), pointSize);
}

LabelFont::~LabelFont() {
    // The font has to be closed while SDL_ttf is still running.
    if (m_font) TTF_CloseFont(m_font);
    if (m_ttfStarted) TTF_Quit();
}

Surface LabelFont::Render(const std::string& text, SDL_Color color) const {
    if (!m_font || text.empty()) return nullptr;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(m_font, text.c_str(), color);
    if (!raw) return nullptr;
    // Takes ownership at once, so the original surface is freed after a conversion as well.
    Surface owned(raw);
    if (raw->format->format == SDL_PIXELFORMAT_RGBA32) return owned;
    return Surface(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace svgpreview

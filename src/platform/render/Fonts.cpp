/*
 * Turns UTF-8 text into measured lines and, on demand, into textures of white glyphs whose alpha
 * carries the shape. Measuring and drawing both go through Lookup, which finds or builds a cached
 * entry for the text and its style, so a text measured first is not laid out again when drawn.
 * Rasterising waits until TextTexture asks. Fonts are found on first use and opened once for each
 * size and weight. Everything lives in one static State with no lock, and an Entry pointer holds
 * only until the next Lookup or ClearCache, which may remove or refill the entry.
 */
#include "platform/render/Fonts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#if DEEPRUN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "platform/core/Time.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Resources.hpp"

namespace dr {
namespace {

// Reaching this count makes Evict drop entries before another is added.
constexpr std::size_t kMaxEntries = 2048;
// Frames a text goes undrawn and unmeasured before its entry may serve another text.
constexpr std::uint64_t kRecycleAfterFrames = 30;

// An empty file means that no face was found. The index picks a face inside a file that holds
// several.
struct FontFace {
    std::string file;
    int index = 0;
};

// One laid-out text. The fields from text to align are its identity, compared in full by Lookup;
// the rest is derived from them. Lines refer to text by byte offsets, so text must not change
// without a new layout.
struct Entry {
    std::string text;
    int size = 0;
    bool bold = false;
    int wrap = 0;
    int align = 0;  // 0 left, 1 centre, 2 right
    glm::vec2 measured{0.f};
    std::vector<std::pair<int, int>> lines;  // byte offset and length in text
    std::shared_ptr<Texture> texture;
    bool drawn = false;  // texture holds this text (else it is another's, kept for reuse)
    std::uint64_t lastUse = 0;
};

struct State {
    // Fonts and fontconfig are released at exit so that leak checkers see a clean shutdown.
    ~State() {
        entries.clear();
        // Fonts must be closed before TTF_Quit, and the null ones stand for faces that failed to
        // open. The two libraries are shut down only if Init started them here.
        for (auto& [key, font] : fonts) {
            if (font) TTF_CloseFont(font);
        }
        fonts.clear();
        if (ownsTtf) TTF_Quit();
#if DEEPRUN_HAVE_FONTCONFIG
        if (ownsFontconfig) FcFini();
#endif
    }
    bool initialised = false;
    bool ttfOk = false;
    bool ownsTtf = false;
    bool ownsFontconfig = false;
    FontFace faces[2];                         // regular, bold
    std::unordered_map<int, TTF_Font*> fonts;  // key: size * 2 + bold
    std::unordered_map<std::uint64_t, Entry> entries;
    std::size_t layouts = 0;
    std::size_t rasters = 0;
};

State& S() {
    static State s;
    return s;
}

#if DEEPRUN_HAVE_FONTCONFIG
// Asks fontconfig for the closest installed font, which may be of another family than the one
// named. The file name belongs to the match, so it is copied before the match is destroyed.
FontFace Match(const char* pattern) {
    FontFace face;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return face;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            face.file = reinterpret_cast<const char*>(file);
            int index = 0;
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
                face.index = index;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return face;
}

#endif

// Where the system has no font service (the browser), the game's data brings its own faces.
FontFace Bundled(std::string_view name) {
    FontFace face;
    if (auto file = Resources::Find(name)) face.file = *file;
    return face;
}

void Init() {
    State& s = S();
    if (s.initialised) return;
    // Set before the work, so a failed start is logged once and not tried again.
    s.initialised = true;
    // If SDL_ttf is already running, ownsTtf stays false and the shutdown is left to whoever
    // started it.
    s.ttfOk = TTF_WasInit() > 0;
    if (!s.ttfOk) s.ttfOk = s.ownsTtf = TTF_Init() == 0;
    if (!s.ttfOk) {
        Log::Error(std::string("Text is not available: ") + TTF_GetError());
        return;
    }
#if DEEPRUN_HAVE_FONTCONFIG
    if (FcInit()) {
        s.ownsFontconfig = true;
        s.faces[0] = Match("Noto Sans CJK KR");
        s.faces[1] = Match("Noto Sans CJK KR:bold");
        if (s.faces[0].file.empty()) s.faces[0] = Match("sans-serif");
    }
#endif
    if (s.faces[0].file.empty()) s.faces[0] = Bundled("Fonts/text-regular.otf");
    if (s.faces[1].file.empty()) s.faces[1] = Bundled("Fonts/text-bold.otf");
    // Without a bold face, bold text uses the regular one, so faces[1] is empty only when faces[0]
    // is too.
    if (s.faces[1].file.empty()) s.faces[1] = s.faces[0];
    if (s.faces[0].file.empty()) Log::Error("No font was found; texts are measured but not drawn");
}

int PixelSize(const TextStyle& style) {
    // NaN and infinity have no usable rounding, so they become 32 first. Finite sizes round to
    // whole pixels, 15.6 to 16, which lets close sizes share a font and a cache entry.
    const float px = std::isfinite(style.sizePx) ? style.sizePx : 32.f;
    return std::clamp(static_cast<int>(std::lround(px)), 1, 512);
}

// The font stays owned by State and open until exit; ClearCache does not close it. Null means the
// text can only be estimated.
TTF_Font* Font(int size, bool bold) {
    Init();
    State& s = S();
    if (!s.ttfOk) return nullptr;
    // Size 16 gives 32 for regular and 33 for bold, so no two pairs share a key.
    const int key = size * 2 + (bold ? 1 : 0);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    const FontFace& face = s.faces[bold ? 1 : 0];
    TTF_Font* font = nullptr;
    if (!face.file.empty()) {
        font = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
        if (!font)
            Log::Error("Font could not be opened: " + face.file + " (" + TTF_GetError() + ")");
    }
    // Remembered even when null, so a broken font is not retried every frame.
    s.fonts.emplace(key, font);
    return font;
}

// Only the horizontal part of the anchor affects the raster, so upper, middle and lower anchors
// share one cache entry.
int AlignOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 1;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 2;
        default:
            return 0;
    }
}

// Different texts can still land on the same value, so Lookup compares the fields themselves
// before it trusts a hit.
std::uint64_t Hash(std::string_view text, int size, bool bold, int wrap, int align) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (unsigned char c : text)
        mix(c);
    mix(static_cast<std::uint64_t>(size) << 8);
    mix(bold ? 0x9e37u : 0x1u);
    mix(static_cast<std::uint64_t>(wrap) << 16);
    mix(static_cast<std::uint64_t>(align) << 24);
    return h;
}

int WidthOf(TTF_Font* font, const std::string& text, int size) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        // Without a font, an estimate keeps layouts sensible.
        return static_cast<int>(text.size()) * size / 2;
    }
    return w;
}

// Length of the UTF-8 sequence that starts with this byte.
int SeqLen(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // A stray continuation byte counts as one, so loops that step by this length move forward even
    // through malformed text.
    return 1;
}

// Fills lines and measured from the entry's text, size and wrap. Each paragraph is filled
// greedily: lineStart marks where the current line begins and i how far it is known to fit. A null
// font still gives a layout, from estimated widths.
void LayOut(Entry& e, TTF_Font* font) {
    ++S().layouts;
    const std::string& t = e.text;
    const int n = static_cast<int>(t.size());
    e.lines.clear();
    int widest = 0;
    // One buffer for the pieces measured, so measuring allocates nothing once it has grown.
    static std::string piece;
    auto width = [&](int start, int end) {
        piece.assign(t, static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        return WidthOf(font, piece, e.size);
    };
    auto emit = [&](int start, int end) {
        // Spaces at a line's end are cut before measuring, so they neither widen the block nor
        // push centred or right-aligned text aside.
        while (end > start && t[static_cast<std::size_t>(end - 1)] == ' ')
            --end;
        e.lines.emplace_back(start, end - start);
        widest = std::max(widest, width(start, end));
    };
    int paraStart = 0;
    // The bound includes n, so a text ending in a newline gets a last empty line: "a\n" gives two
    // lines.
    while (paraStart <= n) {
        int paraEnd = paraStart;
        while (paraEnd < n && t[static_cast<std::size_t>(paraEnd)] != '\n')
            ++paraEnd;
        if (e.wrap <= 0) {
            emit(paraStart, paraEnd);
        } else {
            int lineStart = paraStart;
            int i = paraStart;
            while (i < paraEnd) {
                // Next word: up to and including the spaces after it.
                int wordEnd = i;
                while (wordEnd < paraEnd && t[static_cast<std::size_t>(wordEnd)] != ' ')
                    wordEnd +=
                        SeqLen(static_cast<unsigned char>(t[static_cast<std::size_t>(wordEnd)]));
                // A sequence cut short at the end of the paragraph could step past it.
                wordEnd = std::min(wordEnd, paraEnd);
                // The width is taken over the whole line so far, not summed from words, and leaves
                // out the spaces after the word, so these never force a break.
                if (width(lineStart, wordEnd) <= e.wrap) {
                    i = wordEnd;
                    while (i < paraEnd && t[static_cast<std::size_t>(i)] == ' ')
                        ++i;
                    continue;
                }
                if (i > lineStart) {
                    // The word goes to the next line.
                    emit(lineStart, i);
                    // i stays put, so the next pass measures the same word again, now alone on its
                    // line. It then either fits or is broken up below.
                    lineStart = i;
                    continue;
                }
                // A word wider than a whole line breaks between characters.
                int cut = i;
                while (cut < wordEnd) {
                    const int next = std::min(
                        wordEnd,
                        cut + SeqLen(static_cast<unsigned char>(t[static_cast<std::size_t>(cut)])));
                    // The first character is taken even if it is too wide, as cut equals lineStart
                    // there. Without that, a wrap narrower than one character would loop forever.
                    if (cut > lineStart && width(lineStart, next) > e.wrap) break;
                    cut = next;
                }
                emit(lineStart, cut);
                lineStart = i = cut;
            }
            // Emits what is left after the last break. The second test keeps an empty paragraph as
            // a blank line.
            if (lineStart < paraEnd || lineStart == paraStart) emit(lineStart, paraEnd);
        }
        paraStart = paraEnd + 1;
    }
    const int lineSkip = font ? TTF_FontLineSkip(font) : e.size * 3 / 2;
    const int height = font ? TTF_FontHeight(font) : e.size * 3 / 2;
    const int count = static_cast<int>(e.lines.size());
    // The last line counts with its full height, not its skip: 3 lines with skip 30 and height 28
    // make 2 * 30 + 28 = 88.
    e.measured = {static_cast<float>(widest),
                  count > 0 ? static_cast<float>((count - 1) * lineSkip + height) : 0.f};
}

// The entry of a text unused for a while, taken out of the cache for reuse; empty if none.
std::unordered_map<std::uint64_t, Entry>::node_type Recycled() {
    auto& entries = S().entries;
    const std::uint64_t now = Time::frameCount();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // An entry last used in frame 100 is free from frame 131 on. The first one found is taken,
        // not the oldest; extracting it keeps its strings, line storage and texture.
        if (it->second.lastUse + kRecycleAfterFrames < now) return entries.extract(it);
    }
    return {};
}

void Evict() {
    auto& entries = S().entries;
    if (entries.size() < kMaxEntries) return;
    const std::uint64_t now = Time::frameCount();
    for (auto it = entries.begin(); it != entries.end();) {
        // Entries used in this frame or the two before it survive the first pass. If that frees
        // nothing, the whole cache goes, which costs new layouts but keeps the size bounded.
        // Textures held elsewhere live on through their shared pointers.
        it = (it->second.lastUse + 2 < now) ? entries.erase(it) : std::next(it);
    }
    if (entries.size() >= kMaxEntries) entries.clear();
}

// Finds the entry for this text and style or lays out a new one, and stamps it with the current
// frame, which keeps it from being recycled. Null comes back only for empty text.
Entry* Lookup(std::string_view utf8, const TextStyle& style, float maxWidth) {
    if (utf8.empty()) return nullptr;
    const int size = PixelSize(style);
    // Zero stands for no wrapping, so a positive width below one pixel is raised to 1 instead of
    // being floored to 0. A width of 200.7 wraps at 200.
    const int wrap = (style.wrap && maxWidth > 0.f && std::isfinite(maxWidth))
                         ? std::max(1, static_cast<int>(std::floor(maxWidth)))
                         : 0;
    const int align = AlignOf(style.anchor);
    const std::uint64_t key = Hash(utf8, size, style.bold, wrap, align);
    auto& entries = S().entries;
    auto it = entries.find(key);
    if (it != entries.end()) {
        Entry& e = it->second;
        if (e.text == utf8 && e.size == size && e.bold == style.bold && e.wrap == wrap &&
            e.align == align) {
            e.lastUse = Time::frameCount();
            return &e;
        }
        // Same hash but another text: a key holds one entry, so the old one makes way.
        entries.erase(it);
    } else {
        Evict();
    }
    // A text gone unused lends its entry, storage and raster to the new one, so a changing
    // text (a counter) allocates nothing once warm (bench_render_frame's game frame: 0.5
    // allocations a frame before).
    auto fill = [&](Entry& e) {
        e.text.assign(utf8);
        e.size = size;
        e.bold = style.bold;
        e.wrap = wrap;
        e.align = align;
        e.lastUse = Time::frameCount();
        // A recycled entry still carries the last text's picture, and this flag keeps TextTexture
        // from returning it.
        e.drawn = false;
        LayOut(e, Font(size, style.bold));
    };
    auto node = Recycled();
    if (node.empty()) {
        Entry e;
        fill(e);
        return &entries.emplace(key, std::move(e)).first->second;
    }
    // A key can be changed only while the node is outside the map. The new key is known to be
    // absent by now, so the insert takes the node back in.
    node.key() = key;
    fill(node.mapped());
    return &entries.insert(std::move(node)).position->second;
}

}  // namespace

// Opens a small font as a test, since a file that was found may still fail to load.
bool Fonts::Available() {
    Init();
    return S().ttfOk && !S().faces[0].file.empty() && Font(16, false) != nullptr;
}

std::string Fonts::FontFile(bool bold) {
    Init();
    return S().faces[bold ? 1 : 0].file;
}

// Also counts as a use, so a text that is measured but not drawn stays cached.
glm::vec2 Fonts::MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
    const Entry* e = Lookup(utf8, style, maxWidth);
    return e ? e->measured : glm::vec2{0.f};
}

// Gives the same height LayOut uses for a single line, including the estimate without a font: size
// 20 gives 30.
float Fonts::LineHeight(const TextStyle& style) {
    const int size = PixelSize(style);
    TTF_Font* f = Font(size, style.bold);
    return static_cast<float>(f ? TTF_FontHeight(f) : size * 3 / 2);
}

// Returns the cached raster, or draws the entry's lines onto a canvas of the measured size. Null
// for empty text, when no font is open, or when either side is under a pixel.
std::shared_ptr<Texture> Fonts::TextTexture(std::string_view utf8, const TextStyle& style,
                                            float maxWidth) {
    Entry* e = Lookup(utf8, style, maxWidth);
    if (!e) return nullptr;
    if (e->texture && e->drawn) return e->texture;
    TTF_Font* font = Font(e->size, e->bold);
    if (!font || e->measured.x < 1.f || e->measured.y < 1.f) return nullptr;
    ++S().rasters;
    const int w = static_cast<int>(e->measured.x);
    const int h = static_cast<int>(e->measured.y);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return nullptr;
    // Transparent white rather than transparent black, so filtered scaling does not mix dark
    // colour into the glyph edges.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    const int lineSkip = TTF_FontLineSkip(font);
    int y = 0;
    for (const auto& [start, len] : e->lines) {
        // SDL_ttf refuses text of zero width, so empty lines are skipped here but still move y
        // down below.
        if (len > 0) {
            static std::string line;  // grown once, reused
            line.assign(e->text, static_cast<std::size_t>(start), static_cast<std::size_t>(len));
            if (SDL_Surface* glyphs =
                    TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                // Lines never overlap, so a plain copy keeps the glyphs' own alpha.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                int x = 0;
                // On a canvas 100 wide, a line of 60 starts at 20 when centred and at 40 when
                // right-aligned.
                if (e->align == 1) x = (w - glyphs->w) / 2;
                if (e->align == 2) x = w - glyphs->w;
                SDL_Rect dst{x, y, glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, canvas, &dst);
                SDL_FreeSurface(glyphs);
            }
        }
        y += lineSkip;
    }
    // The raster left by the entry's last text is reused unless someone still holds it.
    if (e->texture && e->texture.use_count() == 1) {
        e->texture->ReplaceSurface(canvas);
    } else {
        // Someone may still be showing the old texture, so a new one is made and theirs keeps its
        // picture.
        e->texture = std::make_shared<Texture>("text", canvas);
    }
    e->drawn = true;
    return e->texture;
}

// Counts layouts since the start; ClearCache does not reset it, nor the raster count.
std::size_t Fonts::LayoutCount() {
    return S().layouts;
}
std::size_t Fonts::RasterCount() {
    return S().rasters;
}
// Drops layouts and the cache's hold on the textures. Those held by callers stay valid, and open
// fonts are kept.
void Fonts::ClearCache() {
    S().entries.clear();
}

}  // namespace dr

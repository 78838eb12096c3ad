/*
 * Turns a resource name and a scale into a shared Texture, kept in a process-wide cache under its
 * file and scale. Load resolves the name, forms the key and lets LoadFile return the entry or
 * create it through Make. Make leaves an SVG with a declared size unrasterised until its pixels
 * are needed, and WarmUp can do that work and the GPU upload ahead of drawing within a time
 * budget. Fitted stays outside the cache and makes a new texture on each successful call.
 */
#include "platform/render/Textures.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/SvgHeader.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Resources.hpp"

namespace dr {
namespace {

// With is_transparent here and std::equal_to<> in the map, find takes a string_view directly, so a
// cache hit builds no std::string.
struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Cache {
    std::unordered_map<std::string, std::shared_ptr<Texture>> entries;
    // Natural-size loads by the name the caller gave: pooled copies load the same sprites over
    // and over, and resolving the name and building the cache key cost more than the load.
    // Valid while the resource roots stay the same; cleared with the entries.
    std::unordered_map<std::string, std::shared_ptr<Texture>, PathHash, std::equal_to<>> byName;
    std::uint64_t byNameRoots = 0;
    // Counts attempts, failed ones included; Clear leaves it running.
    std::size_t decodes = 0;
    // What WarmUp last left fully warm (entries are only ever added, or all cleared).
    std::size_t warmEntries = 0;
    // Only compared with the renderer passed in, not used to draw.
    SDL_Renderer* warmRenderer = nullptr;
};

Cache& C() {
    static Cache c;
    return c;
}

// Every load asks this, so it reads the extension in place (as std::filesystem::path would:
// a leading dot of the file name starts no extension) instead of building paths.
bool IsSvg(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    // The extension must be a dot and three characters inside the file name: "a.svg/b" fails
    // because its last dot lies in the folder part, and ".svg" because the dot starts the name.
    if (dot == std::string::npos || dot <= nameStart || path.size() - dot != 4) return false;
    static constexpr char kSvg[] = ".svg";
    for (std::size_t i = 1; i < 4; ++i) {
        // The cast matters because tolower is undefined for negative char values.
        const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(path[dot + i])));
        if (ch != kSvg[i]) return false;
    }
    return true;
}

std::string StemOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// Width and height act as a box for SVGs only; other images, and SVGs without a full box, load at
// their natural size. The caller owns the surface and reports a null result.
SDL_Surface* Decode(const std::string& file, int width, int height) {
    ++C().decodes;
    if (width > 0 && height > 0 && IsSvg(file)) {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) return nullptr;
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
        // The sized SVG loader does not close the stream itself.
        SDL_RWclose(rw);
        return s;
    }
    return IMG_Load(file.c_str());
}

std::shared_ptr<Texture> DecodeNow(const std::string& file, int width, int height, float scale) {
    SDL_Surface* s = Decode(file, width, height);
    if (!s) {
        Log::Warning("Image could not be decoded: " + file + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(StemOf(file), s);
    tex->sourcePath = file;
    tex->rasterScale = scale;
    return tex;
}

// An SVG whose size its header gives is rasterised on first need; others are decoded now.
std::shared_ptr<Texture> Make(const std::string& file, int width, int height, float scale) {
    const std::optional<SvgSize> natural = IsSvg(file) ? ReadSvgSize(file) : std::nullopt;
    if (!natural) return DecodeNow(file, width, height, scale);
    int w = 0, h = 0;
    // The declared size must equal what the rasteriser will produce for this box, otherwise
    // Texture has to rescale the pixels when they are made.
    RasterSize(*natural, width, height, w, h);
    // Captures by value, since this runs long after the arguments are gone. A failure here comes
    // too late for a null texture: the caller already holds one, and it stays clear.
    auto tex = std::make_shared<Texture>(StemOf(file), w, h, [file, width, height] {
        SDL_Surface* s = Decode(file, width, height);
        if (!s) Log::Warning("Image could not be decoded: " + file + " (" + IMG_GetError() + ")");
        return s;
    });
    tex->sourcePath = file;
    tex->rasterScale = scale;
    if (natural->height > 0.f) tex->naturalAspect = natural->width / natural->height;
    return tex;
}

// Only successes are stored, so a file that could not be decoded is tried again on the next load.
// Everyone asking for the same key shares one texture, and changing its pixels changes them for
// all.
std::shared_ptr<Texture> LoadFile(const std::string& file, const std::string& key, int width,
                                  int height, float scale) {
    auto& entries = C().entries;
    if (auto it = entries.find(key); it != entries.end()) return it->second;
    auto tex = Make(file, width, height, scale);
    if (tex) entries.emplace(key, tex);
    return tex;
}

// Scales are told apart in thousandths: 1.5 gives "@1500", and 1.2504 shares "@1250" with 1.25.
// The natural size is always "@1000".
std::string ScaleKey(const std::string& file, float scale) {
    const long milli = std::lround(scale * 1000.f);
    return file + "@" + std::to_string(milli);
}

}  // namespace

// Resource folders come first; an absolute path to an existing file is the fallback. An empty
// result means not found, and the error_code form reports a failed check as false instead of
// throwing.
std::string Textures::Resolve(std::string_view path) {
    if (path.empty()) return {};
    if (auto found = Resources::Find(path, {".svg", ".png"})) return *found;
    std::error_code ec;
    const std::filesystem::path p{std::string(path)};
    if (p.is_absolute() && std::filesystem::is_regular_file(p, ec)) return p.string();
    return {};
}

std::shared_ptr<Texture> Textures::Load(std::string_view path, float scale) {
    Cache& c = C();
    // Must come before the lookup, as the same name may lead to another file once the roots
    // change. The entries can stay, because their keys hold the resolved file.
    if (c.byNameRoots != Resources::RootsVersion()) {
        c.byName.clear();
        c.byNameRoots = Resources::RootsVersion();
    }
    if (std::fabs(scale - 1.f) < 1e-3f) {
        if (auto it = c.byName.find(path); it != c.byName.end()) return it->second;
    }
    const std::string file = Resolve(path);
    if (file.empty()) {
        Log::Warning("Texture not found: " + std::string(path));
        return nullptr;
    }
    // Written as a negation so that NaN is caught too; zero, negative and infinite scales also
    // fall back to the natural size.
    if (!(scale > 0.f) || !std::isfinite(scale)) scale = 1.f;
    // Images other than SVGs ignore the scale: a PNG asked for at 2 gives the shared natural-size
    // texture, with rasterScale 1.
    if (!IsSvg(file) || std::fabs(scale - 1.f) < 1e-3f) {
        auto tex = LoadFile(file, ScaleKey(file, 1.f), 0, 0, 1.f);
        // Only names the resource folders resolve: an absolute path is checked on disk each time.
        if (tex && std::fabs(scale - 1.f) < 1e-3f && !path.empty() && path.front() != '/')
            C().byName.emplace(std::string(path), tex);
        return tex;
    }
    const std::string key = ScaleKey(file, scale);
    if (auto it = C().entries.find(key); it != C().entries.end()) return it->second;
    // The natural size comes from the unscaled texture, which is cached as well.
    auto natural = LoadFile(file, ScaleKey(file, 1.f), 0, 0, 1.f);
    if (!natural) return nullptr;
    // The rounded sides form the box to fit into: 100 x 33 at 1.5 gives 150 x 50, and at least one
    // pixel each way for tiny scales.
    const int w = std::max(1, static_cast<int>(std::lround(natural->width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(natural->height() * scale)));
    return LoadFile(file, key, w, h, scale);
}

std::shared_ptr<Texture> Textures::LoadSized(std::string_view path, int width, int height) {
    const std::string file = Resolve(path);
    if (file.empty()) {
        Log::Warning("Texture not found: " + std::string(path));
        return nullptr;
    }
    if (!IsSvg(file) || width <= 0 || height <= 0)
        return LoadFile(file, ScaleKey(file, 1.f), 0, 0, 1.f);
    auto natural = LoadFile(file, ScaleKey(file, 1.f), 0, 0, 1.f);
    if (!natural) return nullptr;
    // The smaller ratio keeps the picture inside the box: 100 x 50 into 300 x 100 gives scale 2
    // and a 200 x 100 texture. Going through Load caches it under that scale.
    const float scale =
        std::min(static_cast<float>(width) / static_cast<float>(natural->width()),
                 static_cast<float>(height) / static_cast<float>(natural->height()));
    return Load(file, scale);
}

std::shared_ptr<Texture> Textures::Fitted(const Texture& texture, int width, int height) {
    if (texture.sourcePath.empty() || width <= 0 || height <= 0) return nullptr;
    if (!IsSvg(texture.sourcePath)) return nullptr;
    auto tex = Make(texture.sourcePath, width, height, 1.f);
    if (tex) {
        // Stated relative to the natural size, not to the given texture: a 200 pixel wide texture
        // of rasterScale 2 fitted to 400 pixels gets 400 / 200 * 2 = 4.
        tex->rasterScale = static_cast<float>(tex->width()) / static_cast<float>(texture.width()) *
                           texture.rasterScale;
    }
    return tex;
}

// The scale is applied to the file's natural size, whatever scale the given texture already has.
std::shared_ptr<Texture> Textures::Rescaled(const Texture& texture, float scale) {
    if (texture.sourcePath.empty()) return nullptr;
    return Load(texture.sourcePath, scale);
}

std::size_t Textures::DecodeCount() {
    return C().decodes;
}
std::size_t Textures::CachedCount() {
    return C().entries.size();
}
// Drops only the cache's references; textures held elsewhere live on, and a later load makes new
// ones beside them. Without resetting warmEntries, a refilled cache of the same size would pass
// for warm.
void Textures::Clear() {
    C().entries.clear();
    C().byName.clear();
    C().warmEntries = 0;
}

// Rasterises cached textures and, given a renderer, makes their GPU copies. Returns how many were
// left when the budget ran out, so callers can repeat it until it gives 0.
std::size_t Textures::WarmUp(SDL_Renderer* renderer, double budgetMs) {
    Cache& c = C();
    // Everything was warm when the cache last had this many entries.
    if (c.warmEntries == c.entries.size() && c.warmRenderer == renderer) return 0;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    std::size_t waiting = 0;
    for (auto& [key, texture] : c.entries) {
        if (!texture) continue;
        const bool cold = !texture->rasterised();
        if (!cold && !renderer) continue;
        // Checked between textures, so one slow image can overrun the budget, and a budget of 0
        // does no work. Past the limit, textures that are already warm may be counted as well; on
        // the next call they cost almost nothing, and the pass gets further.
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) >= budgetMs * ticksPerMs) {
            ++waiting;
            continue;
        }
        (void)texture->surface();
        if (renderer) (void)texture->ForRenderer(renderer);
    }
    // Recorded only after a complete pass, since a match makes later calls return at once.
    if (waiting == 0) {
        c.warmEntries = c.entries.size();
        c.warmRenderer = renderer;
    }
    return waiting;
}

}  // namespace dr

#include "platform/render/TurnedCopy.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/render/Texture.hpp"

namespace dr {

namespace {

// The box a turned w x h rectangle covers, and the sine and cosine the turn reads the source
// with: SDL's own sizing, term for term, so the copy lands on the same pixels.
struct TurnedBox {
    SDL_Rect box;
    double cosine, sine;
};

TurnedBox BoxOf(int w, int h, double angle, SDL_FPoint centre) {
    const double radians = angle * (std::numbers::pi / 180.0);
    const double s = std::sin(radians), c = std::cos(radians);
    double xs[4], ys[4];
    const double corners[4][2] = {{0.5, 0.5}, {w - 0.5, 0.5}, {0.5, h - 0.5}, {w - 0.5, h - 0.5}};
    for (int i = 0; i < 4; ++i) {
        const double x = corners[i][0] - centre.x, y = corners[i][1] - centre.y;
        xs[i] = c * x - s * y + centre.x;
        ys[i] = s * x + c * y + centre.y;
    }
    const int minX = static_cast<int>(std::floor(*std::min_element(xs, xs + 4)));
    const int maxX = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4)));
    const int minY = static_cast<int>(std::floor(*std::min_element(ys, ys + 4)));
    const int maxY = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)));
    // Reversed: the turn is clockwise on screen.
    return {{minX, minY, maxX - minX, maxY - minY}, c, -s};
}

// RGBA32 (R, G, B, A in memory) to ARGB8888.
std::uint32_t ToArgb(std::uint32_t rgba) {
    return (rgba & 0xFF00FF00u) | ((rgba & 0xFFu) << 16) | ((rgba >> 16) & 0xFFu);
}

int Channel(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFFu);
}

// SDL's bilinear mix of four texels, channel by channel with its rounding.
std::uint32_t Mix(std::uint32_t c00, std::uint32_t c01, std::uint32_t c10, std::uint32_t c11,
                  int ex, int ey) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = Channel(c00, shift), b = Channel(c01, shift);
        const int c = Channel(c10, shift), d = Channel(c11, shift);
        const int t1 = ((((b - a) * ex) >> 16) + a) & 0xFF;
        const int t2 = ((((d - c) * ex) >> 16) + c) & 0xFF;
        out |= (static_cast<std::uint32_t>((((t2 - t1) * ey) >> 16) + t1) & 0xFFu) << shift;
    }
    return out;
}

}  // namespace

TurnedCopy::~TurnedCopy() = default;

SDL_Texture* TurnedCopy::Scratch(SDL_Renderer* sdl, int w, int h) {
    if (!scratch_ || scratch_->width() < w || scratch_->height() < h) {
        // Grown with some room, so a copy turning a little further does not make it anew.
        const int width = std::max(w + w / 4, scratch_ ? scratch_->width() : 0);
        const int height = std::max(h + h / 4, scratch_ ? scratch_->height() : 0);
        scratch_ = std::make_unique<Texture>(
            "turned copy",
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
        pixels_.assign(static_cast<std::size_t>(scratch_->width()) * scratch_->height(), 0u);
    }
    if (scratch_->width() < w || scratch_->height() < h) return nullptr;
    return scratch_->ForRenderer(sdl);
}

bool TurnedCopy::Draw(SDL_Renderer* sdl, SDL_Surface* pixels, const SDL_Rect& src,
                      const SDL_FRect& dst, double angle, SDL_RendererFlip flip, bool smooth,
                      SDL_BlendMode mode, SDL_Color modulation) {
    // SDL turns quarter turns another way, and modulates other modes before turning.
    if (!sdl || !pixels || SDL_MUSTLOCK(pixels) ||
        pixels->format->format != SDL_PIXELFORMAT_RGBA32 ||
        (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD) ||
        static_cast<int>(angle / 90) == angle / 90)
        return false;
    // The renderer keeps whole pixels of the destination; a copy of another size is scaled first.
    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    if (at.w != src.w || at.h != src.h || src.w < 1 || src.h < 1 || src.x < 0 || src.y < 0 ||
        src.x + src.w > pixels->w || src.y + src.h > pixels->h)
        return false;
    const SDL_FPoint centre{dst.w / 2.f, dst.h / 2.f};
    const TurnedBox turned = BoxOf(at.w, at.h, angle, centre);
    const SDL_Rect& box = turned.box;
    if (box.w < 1 || box.h < 1) return true;
    SDL_Texture* scratch = Scratch(sdl, box.w, box.h);
    if (!scratch) return false;
    const int outPitch = scratch_->width();

    const int isin = static_cast<int>(turned.sine * 65536.0);
    const int icos = static_cast<int>(turned.cosine * 65536.0);
    const int cx = static_cast<int>(centre.x * 65536.0), cy = static_cast<int>(centre.y * 65536.0);
    constexpr int kHalf = 1 << 15;
    const bool flipX = flip & SDL_FLIP_HORIZONTAL, flipY = flip & SDL_FLIP_VERTICAL;
    const int lastX = src.w - 1, lastY = src.h - 1;
    const auto* base = static_cast<const std::uint8_t*>(pixels->pixels) +
                       static_cast<std::ptrdiff_t>(src.y) * pixels->pitch + src.x * 4;
    auto texel = [&](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) *
                                                                 pixels->pitch)[x];
    };
    // Texel (dx, dy) read for a pixel, and whether the pixel shows it (else it stays clear).
    // The bilinear mix needs the texel to its right and below too, so its range is a texel less.
    const int reachX = smooth ? lastX : src.w, reachY = smooth ? lastY : src.h;
    auto shown = [&](int sdx, int sdy) {
        int dx = sdx >> 16, dy = sdy >> 16;
        if (smooth && flipX) dx = lastX - dx;
        if (smooth && flipY) dy = lastY - dy;
        return dx >= 0 && dy >= 0 && dx < reachX && dy < reachY;
    };
    auto pixel = [&](int sdx, int sdy) -> std::uint32_t {
        int dx = sdx >> 16, dy = sdy >> 16;
        if (flipX) dx = lastX - dx;
        if (flipY) dy = lastY - dy;
        if (!smooth) return ToArgb(texel(dx, dy));
        std::uint32_t c00 = texel(dx, dy), c01 = texel(dx + 1, dy);
        std::uint32_t c10 = texel(dx, dy + 1), c11 = texel(dx + 1, dy + 1);
        if (flipX) std::swap(c00, c01), std::swap(c10, c11);
        if (flipY) std::swap(c00, c10), std::swap(c01, c11);
        return ToArgb(Mix(c00, c01, c10, c11, sdx & 0xFFFF, sdy & 0xFFFF));
    };
    if (runs_.size() < static_cast<std::size_t>(box.h))
        runs_.resize(static_cast<std::size_t>(box.h));
    for (int y = 0; y < box.h; ++y) {
        std::uint32_t* line = pixels_.data() + static_cast<std::ptrdiff_t>(y) * outPitch;
        const double sx = box.x + 0.5 - centre.x, sy = box.y + y + 0.5 - centre.y;
        const int sdx = static_cast<int>((icos * sx - isin * sy) + cx - kHalf);
        const int sdy = static_cast<int>((isin * sx + icos * sy) + cy - kHalf);
        // The texel steps along a row are exact, so the pixels showing the source form one run:
        // found from an estimate and checked at its ends, then filled without a check each.
        auto at = [&](int x) { return shown(sdx + x * icos, sdy + x * isin); };
        double enter = 0.0, leave = box.w;
        auto cut = [&](double start, double step, double reach) {
            if (step == 0.0) {
                if (start < 0.0 || start >= reach) enter = leave;
                return;
            }
            double t0 = (0.0 - start) / step, t1 = (reach - start) / step;
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0), leave = std::min(leave, t1);
        };
        cut(sdx / 65536.0, icos / 65536.0, flipX && smooth ? src.w : reachX);
        cut(sdy / 65536.0, isin / 65536.0, flipY && smooth ? src.h : reachY);
        const double width = box.w;
        int x0 = static_cast<int>(std::clamp(enter, 0.0, width));
        int x1 = std::max(x0, static_cast<int>(std::clamp(leave + 1.0, 0.0, width)));
        while (x0 > 0 && at(x0 - 1))
            --x0;
        while (x0 < x1 && !at(x0))
            ++x0;
        while (x1 < box.w && at(x1))
            ++x1;
        while (x1 > x0 && !at(x1 - 1))
            --x1;
        if (x0 == x1) {
            // The estimate missed a run of a pixel or two: every pixel checked.
            for (int x = 0; x < box.w; ++x)
                line[x] = at(x) ? pixel(sdx + x * icos, sdy + x * isin) : 0u;
        } else {
            std::fill(line, line + x0, 0u);
            std::fill(line + x1, line + box.w, 0u);
        }
        runs_[static_cast<std::size_t>(y)] = x0 == x1 ? Run{0, 0, 0, 0} : Run{x0, x1, sdx, sdy};
    }
    // The runs are filled in tiles: a steep turn reads the source down its columns, and a tile
    // keeps the pages it reads few (bench_render_frame's game frame at 1920x1080: the magnet's
    // aura turned in 0.94 ms instead of 1.05).
    constexpr int kTileRows = 32, kTileColumns = 64;
    for (int top = 0; top < box.h; top += kTileRows) {
        const int bottom = std::min(box.h, top + kTileRows);
        for (int left = 0; left < box.w; left += kTileColumns) {
            const int right = std::min(box.w, left + kTileColumns);
            for (int y = top; y < bottom; ++y) {
                const Run& r = runs_[static_cast<std::size_t>(y)];
                const int x0 = std::max(left, r.x0), x1 = std::min(right, r.x1);
                if (x0 >= x1) continue;
                std::uint32_t* line = pixels_.data() + static_cast<std::ptrdiff_t>(y) * outPitch;
                int px = r.sdx + x0 * icos, py = r.sdy + x0 * isin;
                if (smooth) {
                    for (int x = x0; x < x1; ++x, px += icos, py += isin)
                        line[x] = pixel(px, py);
                } else {
                    // The common case, kept free of calls: a texel a pixel.
                    for (int x = x0; x < x1; ++x, px += icos, py += isin) {
                        const int dx = flipX ? lastX - (px >> 16) : px >> 16;
                        const int dy = flipY ? lastY - (py >> 16) : py >> 16;
                        line[x] = ToArgb(texel(dx, dy));
                    }
                }
            }
        }
    }
    const SDL_Rect area{0, 0, box.w, box.h};
    if (SDL_UpdateTexture(scratch, &area, pixels_.data(), outPitch * 4) != 0) return false;
    SDL_SetTextureBlendMode(scratch, mode);
    SDL_SetTextureColorMod(scratch, modulation.r, modulation.g, modulation.b);
    SDL_SetTextureAlphaMod(scratch, modulation.a);
    const SDL_Rect to{at.x + box.x, at.y + box.y, box.w, box.h};
    return SDL_RenderCopy(sdl, scratch, &area, &to) == 0;
}

}  // namespace dr

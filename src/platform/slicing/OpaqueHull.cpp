/*
 * Turns a sprite's pixels into a small convex outline. On a cache miss, Scan collects the outer
 * texel corners of each row, Hull wraps them, SimplifyOutward lowers the corner count by growing
 * the shape, and ClipToRect trims what then sticks out of the sprite. An empty outline is a valid
 * answer and is cached like any other. The scratch buffers and the cache are static, shared by all
 * calls without a lock.
 */
#include "platform/slicing/OpaqueHull.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/Sprite.hpp"
#include "platform/render/Texture.hpp"
#include "platform/slicing/ConvexCut.hpp"

namespace dr {
namespace {

// Alpha must be strictly above this for a texel to count as drawn.
constexpr float kOpaque = 0.02f;
// A hull this close to the rectangle's area is not worth the extra corners.
constexpr float kFullShare = 0.97f;
constexpr std::size_t kCacheSize = 64;

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Sorts the points and walks them twice, building the lower chain left to right and the upper
// chain back. Popping on a turn of zero or less leaves a counter-clockwise hull without corners in
// the middle of a straight edge. Reorders and dedupes pts; fewer than three distinct points give
// an empty result.
void Hull(std::vector<glm::vec2>& pts, std::vector<glm::vec2>& out) {
    std::sort(pts.begin(), pts.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    out.clear();
    if (pts.size() < 3) return;
    out.resize(pts.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(out[k - 2], out[k - 1], pts[i]) <= 0)
            --k;
        out[k++] = pts[i];
    }
    // t stops the upper chain from popping the last point of the lower one, where it begins.
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(out[k - 2], out[k - 1], pts[i - 1]) <= 0)
            --k;
        out[k++] = pts[i - 1];
    }
    // The walk ends on the point it started from, so the repeated last corner is dropped.
    out.resize(k - 1);
}

// Merges edges until few enough corners are left: each step drops the edge whose neighbours,
// extended until they meet, add the least area. The hull only grows, so it still holds every
// opaque texel.
void SimplifyOutward(std::vector<glm::vec2>& hull) {
    while (hull.size() > static_cast<std::size_t>(kMaxHullCorners)) {
        const std::size_t n = hull.size();
        // n is no valid index and means that no edge can be dropped.
        std::size_t best = n;
        float least = INFINITY;
        glm::vec2 bestPoint(0.f);
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec2 p = hull[(i + n - 1) % n], a = hull[i];
            const glm::vec2 b = hull[(i + 1) % n], q = hull[(i + 2) % n];
            const glm::vec2 da = a - p, db = b - q;
            const float denom = da.x * db.y - da.y * db.x;
            // Parallel neighbours have no single meeting point.
            if (std::abs(denom) < 1e-12f) continue;
            // a + da * s == b + db * t, both beyond the edge's ends.
            const glm::vec2 ab = b - a;
            // For p (0, 0), a (2, 0), b (3, 1), q (3, 3), denom is -4 and both sa and tb are 0.5,
            // so the neighbours meet at x = (3, 0) and add an area of 0.5.
            const float sa = (ab.x * db.y - ab.y * db.x) / denom;
            const float tb = (ab.x * da.y - ab.y * da.x) / denom;
            if (!(sa > 0.f) || !(tb > 0.f)) continue;
            const glm::vec2 x = a + da * sa;
            const float added = std::abs(Cross(a, x, b)) * 0.5f;
            if (added < least) {
                least = added;
                best = i;
                bestPoint = x;
            }
        }
        // Every edge was refused, so the hull keeps more corners than the limit rather than
        // looping forever.
        if (best == n) return;
        hull[best] = bestPoint;
        // The meeting point replaces both ends of the edge. The modulo covers the closing edge:
        // when best is the last corner, the one to erase is corner 0.
        hull.erase(hull.begin() + static_cast<std::ptrdiff_t>((best + 1) % n));
    }
}

// Keeps the hull inside the sprite's rectangle, where its texture coordinates are.
void ClipToRect(std::vector<glm::vec2>& hull, glm::vec2 lo, glm::vec2 hi) {
    static ConvexSet set;
    set.Clear();
    if (set.Add(hull.data(), static_cast<int>(hull.size()), 0) < 0) {
        hull.clear();
        return;
    }
    // Bottom, top, left and right edge, each directed so that the rectangle lies to its left,
    // where Side is positive.
    const glm::vec2 cuts[4][2] = {
        {lo, {1.f, 0.f}}, {hi, {-1.f, 0.f}}, {lo, {0.f, -1.f}}, {hi, {0.f, 1.f}}};
    int current = 0;
    for (const auto& c : cuts) {
        const glm::vec2* pts = set.Corners(set.pieces[static_cast<std::size_t>(current)]);
        const int count = set.pieces[static_cast<std::size_t>(current)].count;
        bool outside = false;
        for (int i = 0; i < count && !outside; ++i) {
            const glm::vec2 d = pts[i] - c[0];
            outside = c[1].x * d.y - c[1].y * d.x < 0.f;
        }
        // Nothing beyond this edge, so the current polygon carries on unchanged to the next one.
        if (!outside) continue;
        const std::size_t before = set.pieces.size();
        if (!set.Cut(current, c[0], c[1], 0.f)) continue;
        // The half left of the line (inside the rectangle) comes first.
        current = static_cast<int>(before);
    }
    const ConvexPiece& kept = set.pieces[static_cast<std::size_t>(current)];
    hull.assign(set.Corners(kept), set.Corners(kept) + kept.count);
}

struct Entry {
    // Weak, so that the cache does not keep a texture alive.
    std::weak_ptr<Texture> texture;
    RectF rect;
    glm::vec2 pivot{0.f};
    float pixelsPerUnit = 0.f;
    std::vector<glm::vec2> hull;
};

void Scan(const Sprite& s, std::vector<glm::vec2>& hull) {
    hull.clear();
    const Texture& tex = *s.texture;
    // Rounded outward to take in texels the rectangle covers only in part, then clamped to the
    // texture. Such texels can reach past the sprite, which ClipToRect trims later.
    const int x0 = std::max(0, static_cast<int>(std::floor(s.rect.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(s.rect.y)));
    const int x1 = std::min(tex.width(), static_cast<int>(std::ceil(s.rect.x + s.rect.w)));
    const int y1 = std::min(tex.height(), static_cast<int>(std::ceil(s.rect.y + s.rect.h)));
    const glm::vec2 size = s.worldSize();
    const glm::vec2 lo = -s.pivot * size;
    const float bottom = s.rect.y + s.rect.h;
    // Texel corners in the sprite's units; texture rows run down, the sprite's y runs up.
    const auto corner = [&](float px, float py) {
        // With rect.y = 0, a height of 16 and 16 pixels per unit, py = 16 lands on lo.y and py = 0
        // one unit above it.
        return lo + glm::vec2(px - s.rect.x, bottom - py) / s.pixelsPerUnit;
    };
    static std::vector<glm::vec2> points;
    points.clear();
    for (int y = y0; y < y1; ++y) {
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x) {
            if (tex.GetPixel(x, y).a > kOpaque) {
                first = x;
                break;
            }
        }
        if (first < 0) continue;
        // Texels between the outermost two of a row cannot be hull corners, so they are not looked
        // for. This search always succeeds, at the latest on first itself.
        for (int x = x1 - 1; x >= first; --x) {
            if (tex.GetPixel(x, y).a > kOpaque) {
                last = x;
                break;
            }
        }
        // The right and lower sides use the next texel's index, so the outline encloses whole
        // texels and not just their origins.
        const float l = static_cast<float>(first), r = static_cast<float>(last + 1);
        const float top = static_cast<float>(y), low = static_cast<float>(y + 1);
        points.push_back(corner(l, top));
        points.push_back(corner(l, low));
        points.push_back(corner(r, top));
        points.push_back(corner(r, low));
    }
    Hull(points, hull);
    SimplifyOutward(hull);
    if (hull.size() >= 3) ClipToRect(hull, lo, lo + size);
    const float area =
        hull.size() >= 3 ? PolygonArea(hull.data(), static_cast<int>(hull.size())) : 0.f;
    // A 1 x 1 sprite with a hull of 0.98 is cleared here, and the caller then cuts the plain
    // rectangle with its four corners.
    if (!(area > 0.f) || area >= kFullShare * size.x * size.y) hull.clear();
}

}  // namespace

// The result refers into the cache, and a later call that adds or evicts an entry can move or
// destroy it. Use or copy it before asking for another sprite.
const std::vector<glm::vec2>& OpaqueHull(const Sprite& sprite) {
    static std::vector<Entry> cache;
    static const std::vector<glm::vec2> none;
    // This answer is not cached, so a texture that gets its surface later is scanned then.
    if (!sprite.texture || sprite.texture->width() <= 0 || !sprite.texture->surface()) return none;
    for (const Entry& e : cache) {
        // An expired entry locks to null and cannot match, since the sprite's texture is known to
        // be set here.
        if (e.texture.lock() == sprite.texture && e.rect == sprite.rect &&
            e.pivot == sprite.pivot && e.pixelsPerUnit == sprite.pixelsPerUnit)
            return e.hull;
    }
    // Forget textures that are gone, then the oldest entry when full.
    std::erase_if(cache, [](const Entry& e) { return e.texture.expired(); });
    // New entries go to the back, so the front is the oldest by insertion; a hit does not renew an
    // entry.
    if (cache.size() >= kCacheSize) cache.erase(cache.begin());
    Entry entry{sprite.texture, sprite.rect, sprite.pivot, sprite.pixelsPerUnit, {}};
    Scan(sprite, entry.hull);
    cache.push_back(std::move(entry));
    return cache.back().hull;
}

}  // namespace dr

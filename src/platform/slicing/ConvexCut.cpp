/*
 * Measures convex polygons and splits them along straight lines. A cut sorts corners by which side
 * of the line they lie on, gathers the two halves in scratch buffers shared by all cuts of one
 * set, then passes both through Add, which drops degenerate shapes and fixes the winding. Pieces
 * are not removed by a cut: the parent stays in the list marked dead, so indices stay valid until
 * Clear.
 */
#include "platform/slicing/ConvexCut.hpp"

#include <cmath>

namespace dr {
namespace {

// Cross product that is positive left of the line, negative right and zero on it: with point (0,
// 0) and direction (1, 0), v = (5, 2) gives 2.
float Side(glm::vec2 point, glm::vec2 direction, glm::vec2 v) {
    const glm::vec2 d = v - point;
    return direction.x * d.y - direction.y * d.x;
}

}  // namespace

float PolygonArea(const glm::vec2* c, int count) {
    float twice = 0.f;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 a = c[i], b = c[(i + 1) % count];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

glm::vec2 PolygonCentroid(const glm::vec2* c, int count) {
    if (count <= 0) return glm::vec2(0.f);
    // Relative to the first corner, which keeps the sums small for far-away pieces.
    const glm::vec2 o = c[0];
    float twice = 0.f;
    glm::vec2 sum(0.f);
    for (int i = 1; i + 1 < count; ++i) {
        const glm::vec2 a = c[i] - o, b = c[i + 1] - o;
        const float w = a.x * b.y - b.x * a.y;
        twice += w;
        sum += (a + b) * w;
    }
    // Corners on one line have no area to divide by, so their plain mean stands in.
    if (std::abs(twice) <= 1e-12f) {
        glm::vec2 mean(0.f);
        for (int i = 0; i < count; ++i)
            mean += c[i];
        return mean / static_cast<float>(count);
    }
    // Each fan triangle has its centroid at (a + b) / 3 from o and is weighted by w, twice its
    // signed area, hence the 3 here.
    return o + sum / (3.f * twice);
}

int ConvexSet::Add(const glm::vec2* corners, int count, int depth) {
    if (count < 3) return -1;
    const float area = PolygonArea(corners, count);
    // Written as a negated test so that a NaN area is refused too.
    if (!(std::abs(area) > 0.f)) return -1;
    ConvexPiece p;
    p.start = static_cast<int>(points.size());
    p.count = count;
    p.depth = depth;
    p.area = std::abs(area);
    if (area > 0.f) {
        points.insert(points.end(), corners, corners + count);
    } else {
        for (int i = count - 1; i >= 0; --i)
            points.push_back(corners[i]);
    }
    pieces.push_back(p);
    return static_cast<int>(pieces.size()) - 1;
}

glm::vec2 ConvexSet::Centroid(const ConvexPiece& p) const {
    return PolygonCentroid(Corners(p), p.count);
}

bool ConvexSet::Cut(int index, glm::vec2 point, glm::vec2 direction, float minArea) {
    // A copy, because Add grows the vector below and may move its elements.
    const ConvexPiece piece = pieces[static_cast<std::size_t>(index)];
    if (!piece.alive) return false;
    left_.clear();
    right_.clear();
    const glm::vec2* c = Corners(piece);
    for (int i = 0; i < piece.count; ++i) {
        const glm::vec2 a = c[i], b = c[(i + 1) % piece.count];
        const float sa = Side(point, direction, a), sb = Side(point, direction, b);
        // A corner exactly on the line goes to both halves; the strict signs below then keep it
        // from being added again as a crossing.
        if (sa >= 0.f) left_.push_back(a);
        if (sa <= 0.f) right_.push_back(a);
        if ((sa > 0.f && sb < 0.f) || (sa < 0.f && sb > 0.f)) {
            // The distances give the share of the edge before the line: sa = 2 and sb = -1 put x
            // at 2/3 of the way from a to b.
            const glm::vec2 x = a + (b - a) * (sa / (sa - sb));
            left_.push_back(x);
            right_.push_back(x);
        }
    }
    if (left_.size() < 3 || right_.size() < 3) return false;
    const float la = std::abs(PolygonArea(left_.data(), static_cast<int>(left_.size())));
    const float ra = std::abs(PolygonArea(right_.data(), static_cast<int>(right_.size())));
    if (la < minArea || ra < minArea) return false;
    pieces[static_cast<std::size_t>(index)].alive = false;
    // The left half goes first, at the old end of the list; ClipToRect relies on this order.
    Add(left_.data(), static_cast<int>(left_.size()), piece.depth + 1);
    Add(right_.data(), static_cast<int>(right_.size()), piece.depth + 1);
    return true;
}

}  // namespace dr

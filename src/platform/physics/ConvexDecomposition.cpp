/*
 * Turns an outline of corners into convex pieces of limited size. Split cleans the loop, then
 * takes one of three routes: the hull for a loop that crosses itself, a direct split for a convex
 * one, and ear clipping followed by merging for the rest. Clipping and merging work on corner
 * indices into the cleaned loop, so neighbouring pieces are found by comparing integers instead of
 * coordinates. Pieces reach the output through Emit, which drops those without area.
 */
#include "platform/physics/ConvexDecomposition.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace dr {
namespace {

constexpr float kAreaEpsilon = 1e-7f;

// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// turn. For (0,0), (1,0), (0,1) it is 1.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Drops repeated and collinear corners; the cleaned loop goes to pts.
void Clean(const std::vector<glm::vec2>& in, std::vector<glm::vec2>& pts) {
    pts.clear();
    pts.reserve(in.size());
    for (glm::vec2 p : in) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!pts.empty() && glm::vec2(p - pts.back()) == glm::vec2(0.f)) continue;
        pts.push_back(p);
    }
    while (pts.size() > 1 && pts.front() == pts.back())
        pts.pop_back();
    // Removing a corner gives its neighbours a new angle, so passes repeat until one removes
    // nothing.
    bool removed = true;
    while (removed && pts.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const glm::vec2 a = pts[(i + pts.size() - 1) % pts.size()];
            const glm::vec2 b = pts[i];
            const glm::vec2 c = pts[(i + 1) % pts.size()];
            const float scale = std::max(glm::dot(b - a, b - a), glm::dot(c - b, c - b));
            // Cross grows with the square of the lengths, so the tolerance is scaled by the longer
            // squared edge and large and small outlines are treated alike.
            if (std::abs(Cross(a, b, c)) <= 1e-6f * scale) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                // At i == 0 the unsigned index wraps round, and the loop's ++i brings it back to
                // 0.
                --i;
            }
        }
    }
}

// Monotone chain: the sorted points are walked forwards for the lower side and backwards for the
// upper one, popping corners that do not turn left. The result is counter-clockwise and free of
// collinear corners.
std::vector<glm::vec2> Hull(std::vector<glm::vec2> pts) {
    std::sort(pts.begin(), pts.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    std::vector<glm::vec2> h(pts.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0)
            --k;
        h[k++] = pts[i];
    }
    // The limit t keeps the backward walk from popping corners of the finished lower side.
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0)
            --k;
        h[k++] = pts[i - 1];
    }
    // The backward walk ends on the starting point again, so the last entry is a duplicate.
    h.resize(k - 1);
    return h;
}

// Points on the border count: an ear whose diagonal runs through a corner is no ear.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// The signs are compared strictly, so segments that merely touch or lie along one another do not
// count as crossing.
bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfIntersects(const std::vector<glm::vec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    }
    return false;
}

using Poly = std::vector<int>;  // corner indices, counter-clockwise

bool ConvexIdx(const std::vector<glm::vec2>& v, const Poly& poly) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Cross(v[static_cast<std::size_t>(poly[i])],
                  v[static_cast<std::size_t>(poly[(i + 1) % n])],
                  v[static_cast<std::size_t>(poly[(i + 2) % n])]) < -kAreaEpsilon) {
            return false;
        }
    }
    return true;
}

// Joins two pieces that share an edge when the result stays convex and small enough.
bool TryMerge(const std::vector<glm::vec2>& v, const Poly& a, const Poly& b, Poly& out) {
    const std::size_t na = a.size(), nb = b.size();
    // The two shared corners are counted in both loops, hence the 2: two triangles give 4 corners,
    // two pentagons give 8.
    if (na + nb - 2 > static_cast<std::size_t>(ConvexDecomposition::kMaxVertices)) return false;
    for (std::size_t i = 0; i < na; ++i) {
        const int p = a[i], q = a[(i + 1) % na];
        for (std::size_t j = 0; j < nb; ++j) {
            // Both loops run counter-clockwise, so a shared edge appears in opposite directions: p
            // to q in a, q to p in b.
            if (b[j] != q || b[(j + 1) % nb] != p) continue;
            out.clear();
            // a from q round to p, then b's corners strictly between p and q.
            for (std::size_t k = 0; k < na; ++k)
                out.push_back(a[(i + 1 + k) % na]);
            // b[j] is q and b[j + 1] is p, both already taken from a. With a = {0,1,2} and b =
            // {0,2,3} the result is {0,1,2,3}.
            for (std::size_t k = 2; k < nb; ++k)
                out.push_back(b[(j + k) % nb]);
            return ConvexIdx(v, out);
        }
    }
    return false;
}

void Emit(const glm::vec2* pts, int count, ConvexPieces& out) {
    if (count < 3 || std::abs(ConvexDecomposition::SignedArea(pts, count)) <= kAreaEpsilon) return;
    out.points.insert(out.points.end(), pts, pts + count);
    out.counts.push_back(count);
}

// Fan split of a convex loop into pieces that fit.
void EmitConvex(const std::vector<glm::vec2>& p, ConvexPieces& out) {
    const int n = static_cast<int>(p.size());
    if (n <= ConvexDecomposition::kMaxVertices) {
        Emit(p.data(), n, out);
        return;
    }
    glm::vec2 piece[ConvexDecomposition::kMaxVertices];
    // Each piece starts with p[0] and the next one begins at the last corner of the one before, so
    // no gap is left. Ten corners give 0,1..7 and then 0,7,8,9.
    for (int start = 1; start < n - 1; start += ConvexDecomposition::kMaxVertices - 2) {
        int count = 0;
        piece[count++] = p[0];
        for (int i = start; i < n && count < ConvexDecomposition::kMaxVertices; ++i)
            piece[count++] = p[static_cast<std::size_t>(i)];
        Emit(piece, count, out);
    }
}

}  // namespace

// Shoelace sum: positive for a counter-clockwise loop, negative for a clockwise one.
float ConvexDecomposition::SignedArea(const glm::vec2* pts, int count) {
    float a = 0;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 p = pts[i], q = pts[(i + 1) % count];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Expects a counter-clockwise loop. It looks at single turns only, so Split rules out
// self-crossing loops before relying on it.
bool ConvexDecomposition::IsConvex(const glm::vec2* pts, int count) {
    for (int i = 0; i < count; ++i) {
        if (Cross(pts[i], pts[(i + 1) % count], pts[(i + 2) % count]) < -kAreaEpsilon) return false;
    }
    return true;
}

void ConvexDecomposition::Split(const std::vector<glm::vec2>& outline, ConvexPieces& out) {
    out.clear();
    // Sliced pieces get a new outline every time their pooled object is reused: the cleaned
    // loop goes to a buffer kept between calls.
    thread_local std::vector<glm::vec2> v;
    Clean(outline, v);
    if (v.size() < 3) return;
    if (SelfIntersects(v)) {
        EmitConvex(Hull(v), out);
        return;
    }
    // The convexity test, the ear test and the edge matching in TryMerge all assume
    // counter-clockwise order.
    if (SignedArea(v.data(), static_cast<int>(v.size())) < 0) std::reverse(v.begin(), v.end());
    if (std::abs(SignedArea(v.data(), static_cast<int>(v.size()))) <= kAreaEpsilon) return;
    if (IsConvex(v.data(), static_cast<int>(v.size()))) {
        EmitConvex(v, out);
        return;
    }

    // Ear clipping.
    std::vector<Poly> polys;
    Poly remaining(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        remaining[i] = static_cast<int>(i);
    // Each round cuts one corner off, so a loop of n corners ends as n - 2 triangles, the last
    // being what remains.
    while (remaining.size() > 3) {
        const std::size_t n = remaining.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n; ++i) {
            const int ia = remaining[(i + n - 1) % n], ib = remaining[i],
                      ic = remaining[(i + 1) % n];
            const glm::vec2 a = v[static_cast<std::size_t>(ia)],
                            b = v[static_cast<std::size_t>(ib)],
                            c = v[static_cast<std::size_t>(ic)];
            // A right turn or a flat corner cannot be an ear.
            if (Cross(a, b, c) <= kAreaEpsilon) continue;
            bool empty = true;
            for (int k : remaining) {
                if (k == ia || k == ib || k == ic) continue;
                if (InTriangle(v[static_cast<std::size_t>(k)], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            polys.push_back({ia, ib, ic});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) {  // numerically stuck: the hull is the safe answer
            // Nothing has been emitted yet, so the hull replaces the triangles gathered so far.
            EmitConvex(Hull(v), out);
            return;
        }
    }
    polys.push_back(remaining);

    // Greedy merge of neighbouring pieces.
    Poly merged;
    // A merge changes one piece and shifts the indices after the other, so the search starts over.
    // Each merge leaves one piece fewer, which ends the loop.
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < polys.size() && !again; ++i) {
            for (std::size_t j = i + 1; j < polys.size() && !again; ++j) {
                if (TryMerge(v, polys[i], polys[j], merged)) {
                    polys[i] = merged;
                    polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(j));
                    again = true;
                }
            }
        }
    }
    // The buffer is large enough: pieces start as triangles and TryMerge refuses results above
    // kMaxVertices.
    glm::vec2 piece[kMaxVertices];
    for (const Poly& p : polys) {
        for (std::size_t k = 0; k < p.size(); ++k)
            piece[k] = v[static_cast<std::size_t>(p[k])];
        Emit(piece, static_cast<int>(p.size()), out);
    }
}

}  // namespace dr

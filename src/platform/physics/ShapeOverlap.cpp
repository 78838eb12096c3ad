#include "platform/physics/ShapeOverlap.hpp"

#include <algorithm>

namespace dr {
namespace {

// Far wider than any rounding of the direct tests, far narrower than the shapes.
constexpr float kUnsure = 1e-3f;

enum class Verdict { Apart, Touch, Unsure };

// How far apart two shapes are against the sum of their radii.
Verdict Judge(float distance, float radii) {
    if (distance > radii + kUnsure) return Verdict::Apart;
    if (distance < radii - kUnsure) return Verdict::Touch;
    return Verdict::Unsure;
}

Verdict Circles(const b2CircleShape& a, const b2Transform& xa, const b2CircleShape& b,
                const b2Transform& xb) {
    const float d = b2Distance(b2Mul(xa, a.m_p), b2Mul(xb, b.m_p));
    return Judge(d, a.m_radius + b.m_radius);
}

// Distance from a point to a convex polygon (0 inside), in the polygon's frame: the edge of
// greatest separation, or one of its ends.
float PointDistance(const b2PolygonShape& p, b2Vec2 c) {
    int best = 0;
    float separation = -b2_maxFloat;
    for (int i = 0; i < p.m_count; ++i) {
        const float s = b2Dot(p.m_normals[i], c - p.m_vertices[i]);
        if (s > separation) {
            separation = s;
            best = i;
        }
    }
    if (separation <= 0.f) return 0.f;
    const b2Vec2 v1 = p.m_vertices[best];
    const b2Vec2 v2 = p.m_vertices[best + 1 < p.m_count ? best + 1 : 0];
    if (b2Dot(c - v1, v2 - v1) <= 0.f) return b2Distance(c, v1);
    if (b2Dot(c - v2, v1 - v2) <= 0.f) return b2Distance(c, v2);
    return separation;
}

Verdict PolygonCircle(const b2PolygonShape& p, const b2Transform& xp, const b2CircleShape& c,
                      const b2Transform& xc) {
    const b2Vec2 centre = b2MulT(xp, b2Mul(xc, c.m_p));
    return Judge(PointDistance(p, centre), p.m_radius + c.m_radius);
}

// The greatest separation of b's vertices from a's edges, in a's frame.
float MaxSeparation(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b,
                    const b2Transform& xb) {
    const b2Transform toA = b2MulT(xa, xb);
    b2Vec2 vb[b2_maxPolygonVertices];
    for (int j = 0; j < b.m_count; ++j)
        vb[j] = b2Mul(toA, b.m_vertices[j]);
    float most = -b2_maxFloat;
    for (int i = 0; i < a.m_count; ++i) {
        float least = b2_maxFloat;
        for (int j = 0; j < b.m_count; ++j)
            least = std::min(least, b2Dot(a.m_normals[i], vb[j] - a.m_vertices[i]));
        most = std::max(most, least);
    }
    return most;
}

// Overlapping cores (no separating edge) touch; cores apart by more than the radii do not.
// Between, the nearest features may be two corners, which the edges alone do not measure.
Verdict Polygons(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b,
                 const b2Transform& xb) {
    const float s = std::max(MaxSeparation(a, xa, b, xb), MaxSeparation(b, xb, a, xa));
    if (s < -kUnsure) return Verdict::Touch;
    if (s > a.m_radius + b.m_radius + kUnsure) return Verdict::Apart;
    return Verdict::Unsure;
}

Verdict Direct(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
    const b2Shape::Type ta = a.GetType(), tb = b.GetType();
    if (ta == b2Shape::e_circle && tb == b2Shape::e_circle) {
        return Circles(static_cast<const b2CircleShape&>(a), xa,
                       static_cast<const b2CircleShape&>(b), xb);
    }
    if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle) {
        return PolygonCircle(static_cast<const b2PolygonShape&>(a), xa,
                             static_cast<const b2CircleShape&>(b), xb);
    }
    if (ta == b2Shape::e_circle && tb == b2Shape::e_polygon) {
        return PolygonCircle(static_cast<const b2PolygonShape&>(b), xb,
                             static_cast<const b2CircleShape&>(a), xa);
    }
    if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon) {
        return Polygons(static_cast<const b2PolygonShape&>(a), xa,
                        static_cast<const b2PolygonShape&>(b), xb);
    }
    return Verdict::Unsure;
}

}  // namespace

bool ShapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b,
                   const b2Transform& xb) {
    switch (Direct(a, xa, b, xb)) {
        case Verdict::Apart:
            return false;
        case Verdict::Touch:
            return true;
        case Verdict::Unsure:
            break;
    }
    return b2TestOverlap(&a, 0, &b, 0, xa, xb);
}

}  // namespace dr

// The direct overlap tests give b2TestOverlap's answer, near the touching distance too, where
// the direct tests hand the pair over.
#include <gtest/gtest.h>

#include <random>

#include <box2d/box2d.h>

#include "platform/physics/ShapeOverlap.hpp"

namespace {

b2PolygonShape Box(float hx, float hy) {
    b2PolygonShape p;
    p.SetAsBox(hx, hy);
    return p;
}

b2PolygonShape Triangle() {
    b2PolygonShape p;
    const b2Vec2 pts[] = {{-0.5f, -0.3f}, {0.6f, -0.2f}, {0.f, 0.7f}};
    p.Set(pts, 3);
    return p;
}

b2CircleShape Circle(float r, b2Vec2 at = {0, 0}) {
    b2CircleShape c;
    c.m_radius = r;
    c.m_p = at;
    return c;
}

// Every pairing of the shapes at many placements, some touching, many near touching.
TEST(ShapeOverlap, AgreesWithBox2DOnCirclesAndPolygonsAtAnyPlacement) {
    const b2PolygonShape box = Box(0.5f, 0.25f), wide = Box(3.f, 0.1f), tri = Triangle();
    const b2CircleShape small = Circle(0.23f), offset = Circle(0.6f, {0.3f, -0.2f});
    const b2Shape* shapes[] = {&box, &wide, &tri, &small, &offset};
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> along(-4.f, 4.f), turn(-3.2f, 3.2f), hair(-2e-3f, 2e-3f);
    int touching = 0, checked = 0;
    for (const b2Shape* a : shapes) {
        for (const b2Shape* b : shapes) {
            for (int i = 0; i < 3000; ++i) {
                const b2Transform xa(b2Vec2(along(rng) * 0.1f, along(rng) * 0.1f),
                                     b2Rot(turn(rng)));
                b2Transform xb(b2Vec2(along(rng), along(rng) * 0.5f), b2Rot(turn(rng)));
                if (i % 3 == 0) {
                    // Slide b along the line between them to just where Box2D says they touch.
                    b2Vec2 dir = xb.p - xa.p;
                    dir.Normalize();
                    float lo = 0.f, hi = 8.f;
                    for (int k = 0; k < 30; ++k) {
                        const float mid = 0.5f * (lo + hi);
                        const b2Transform at(xa.p + mid * dir, xb.q);
                        (b2TestOverlap(a, 0, b, 0, xa, at) ? lo : hi) = mid;
                    }
                    xb.p = xa.p + (lo + hair(rng)) * dir;
                }
                const bool box2d = b2TestOverlap(a, 0, b, 0, xa, xb);
                ASSERT_EQ(dr::ShapesOverlap(*a, xa, *b, xb), box2d)
                    << "shapes " << a->GetType() << "/" << b->GetType() << " case " << i;
                touching += box2d;
                ++checked;
            }
        }
    }
    EXPECT_GT(touching, checked / 10);
}

}  // namespace

// Outlines become convex pieces the solver accepts.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/ConvexDecomposition.hpp"

using dr::ConvexDecomposition;

namespace {

// The points of all pieces lie end to end, and each count says how many belong to the next piece.
// Overlapping pieces would be counted twice and make the sum too large.
float TotalArea(const dr::ConvexPieces& p) {
    float a = 0;
    int start = 0;
    for (int c : p.counts) {
        a += ConvexDecomposition::SignedArea(p.points.data() + start, c);
        start += c;
    }
    return a;
}

}  // namespace

TEST(ConvexDecomposition, PiecesAreConvexSmallAndCoverTheOutline) {
    // Corners are 22.5 degrees apart and run counterclockwise, so the area is 16 triangles of
    // sin(22.5°) / 2 each, about 3.06.
    std::vector<glm::vec2> circle16;
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 8.f;
        circle16.push_back({std::cos(a), std::sin(a)});
    }
    struct Case {
        const char* name;
        std::vector<glm::vec2> outline;
        float area;
        int maxPieces;
    };
    // The piece count is an upper limit, not an exact number. An area of 0 means that it is not
    // compared, as for the star.
    const Case cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 0.5f, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.f, 1},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.f, 2},
        {"16-gon", circle16, 16 * 0.5f * std::sin(3.14159265f / 8.f), 3},
        {"collinear and repeated corners",
         {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}},
         4.f,
         1},
        {"star",
         {{0, 3},
          {1, 1},
          {3, 1},
          {1.5f, -0.5f},
          {2, -3},
          {0, -1.5f},
          {-2, -3},
          {-1.5f, -0.5f},
          {-3, 1},
          {-1, 1}},
         0.f,
         10},
    };
    for (const Case& c : cases) {
        dr::ConvexPieces out;
        ConvexDecomposition::Split(c.outline, out);
        ASSERT_FALSE(out.counts.empty()) << c.name;
        EXPECT_LE(static_cast<int>(out.counts.size()), c.maxPieces) << c.name;
        int start = 0;
        for (int n : out.counts) {
            EXPECT_GE(n, 3) << c.name;
            EXPECT_LE(n, ConvexDecomposition::kMaxVertices) << c.name;
            EXPECT_TRUE(ConvexDecomposition::IsConvex(out.points.data() + start, n)) << c.name;
            // A positive area means counterclockwise order, which the pieces must have even when
            // the outline is given clockwise.
            EXPECT_GT(ConvexDecomposition::SignedArea(out.points.data() + start, n), 0.f) << c.name;
            start += n;
        }
        if (c.area > 0) {
            EXPECT_NEAR(TotalArea(out), c.area, 1e-4f) << c.name;
        }
    }
}

TEST(ConvexDecomposition, DegenerateOutlinesGiveNoPieces) {
    // In turn: nothing, too few points, points on one line, a single repeated point, and a
    // coordinate that is not a number, which makes every ordered comparison false.
    const std::vector<std::vector<glm::vec2>> outlines = {
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 1}, {2, 2}},
        {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
        {{0, 0}, {NAN, 1}, {1, 0}},
    };
    for (const auto& o : outlines) {
        dr::ConvexPieces out;
        ConvexDecomposition::Split(o, out);
        EXPECT_TRUE(out.counts.empty()) << o.size();
    }
}

TEST(ConvexDecomposition, SelfCrossingOutlineFallsBackToItsHull) {
    dr::ConvexPieces out;
    // The two halves wind in opposite ways, so the signed area is 0 although the outline is not
    // degenerate. They cover just 0.5; the expected 1 is the square around all four corners.
    ConvexDecomposition::Split({{0, 0}, {1, 1}, {1, 0}, {0, 1}}, out);  // a bow tie
    ASSERT_EQ(out.counts.size(), 1u);
    EXPECT_NEAR(TotalArea(out), 1.f, 1e-5f);
}

#pragma once
// Splits a simple polygon into convex pieces of at most kMaxVertices corners, the form the
// solver accepts. Concave outlines are ear-clipped and the triangles merged back greedily; an
// outline that crosses itself falls back to its convex hull.
#include <vector>

#include <glm/vec2.hpp>

namespace dr {

struct ConvexPieces {
    std::vector<glm::vec2> points;  // all pieces, back to back, counter-clockwise
    std::vector<int> counts;        // corners of each piece
    void clear() {
        points.clear();
        counts.clear();
    }
};

class ConvexDecomposition {
  public:
    static constexpr int kMaxVertices = 8;
    // Fills `out` (cleared first). An outline with fewer than three distinct corners or no area
    // gives no pieces.
    static void Split(const std::vector<glm::vec2>& outline, ConvexPieces& out);
    static float SignedArea(const glm::vec2* pts, int count);
    static bool IsConvex(const glm::vec2* pts, int count);
};

}  // namespace dr

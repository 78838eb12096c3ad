#pragma once
// Geometry of the slicing: convex polygons kept back to back in one buffer, cut in two by
// straight lines. Buffers are reused between calls, so cutting allocates only while they grow.
#include <vector>

#include <glm/vec2.hpp>

namespace dr {

struct ConvexPiece {
    int start = 0;  // first corner in ConvexSet::points
    int count = 0;  // corners, counter-clockwise
    int depth = 0;  // how many cuts made it
    float area = 0.f;
    bool alive = true;     // false once cut in two
    bool cuttable = true;  // false when no cut through it leaves two real pieces
};

class ConvexSet {
  public:
    std::vector<glm::vec2> points;
    std::vector<ConvexPiece> pieces;

    void Clear() {
        points.clear();
        pieces.clear();
    }
    // Adds a convex polygon (any winding; stored counter-clockwise). Returns its index, or -1
    // when it has no area.
    int Add(const glm::vec2* corners, int count, int depth);
    const glm::vec2* Corners(const ConvexPiece& p) const { return points.data() + p.start; }
    glm::vec2 Centroid(const ConvexPiece& p) const;

    // Cuts the live piece through the line (point, direction) when both halves have at least
    // minArea; the halves are appended and the piece is marked dead. Returns true on a cut.
    bool Cut(int index, glm::vec2 point, glm::vec2 direction, float minArea);

  private:
    std::vector<glm::vec2> left_, right_;
};

float PolygonArea(const glm::vec2* corners, int count);
glm::vec2 PolygonCentroid(const glm::vec2* corners, int count);

}  // namespace dr

#pragma once
// Polygon outline in the object's own space. Concave or large outlines are split into convex
// pieces, so any simple outline works.
#include <vector>

#include "platform/physics/Collider2D.hpp"
#include "platform/physics/ConvexDecomposition.hpp"

namespace dr {

class PolygonCollider2D : public Collider2D {
  public:
    PolygonCollider2D();

    const std::vector<glm::vec2>& points() const { return points_; }
    void points(std::vector<glm::vec2> outline);
    void SetPath(std::vector<glm::vec2> outline) { points(std::move(outline)); }

    int PieceCount() const override { return static_cast<int>(pieces_.counts.size()); }
    ShapePiece Piece(int index) const override;

    void RefreshShape() override;

  private:
    std::vector<glm::vec2> points_;
    ConvexPieces pieces_;
    std::vector<int> starts_;
    bool changed_ = true;
};

}  // namespace dr

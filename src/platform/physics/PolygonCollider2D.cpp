#include "platform/physics/PolygonCollider2D.hpp"

#include "platform/services/Log.hpp"

namespace dr {

// A fresh polygon collider is a unit pentagon, so it has a shape before its outline is set.
PolygonCollider2D::PolygonCollider2D()
    : points_{{0.f, 0.5f},
              {-0.4755f, 0.1545f},
              {-0.2939f, -0.4045f},
              {0.2939f, -0.4045f},
              {0.4755f, 0.1545f}} {
    // Room for the outlines of sliced pieces, so that reshaping a reused one does not allocate.
    pieces_.points.reserve(16);
    pieces_.counts.reserve(4);
    starts_.reserve(4);
}

void PolygonCollider2D::points(std::vector<glm::vec2> outline) {
    points_ = std::move(outline);
    changed_ = true;
}

ShapePiece PolygonCollider2D::Piece(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return {pieces_.points.data() + starts_[i], pieces_.counts[i], 0.f};
}

void PolygonCollider2D::RefreshShape() {
    if (!changed_) return;
    changed_ = false;
    ConvexDecomposition::Split(points_, pieces_);
    starts_.clear();
    int start = 0;
    for (int c : pieces_.counts) {
        starts_.push_back(start);
        start += c;
    }
    if (pieces_.counts.empty()) {
        Log::Warning("PolygonCollider2D on " + name() +
                     ": the outline has no area, it touches nothing");
    }
    ShapeChanged();
}

}  // namespace dr

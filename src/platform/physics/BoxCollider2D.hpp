#pragma once
// Box of `size` centred on the offset.
#include <array>

#include "platform/physics/Collider2D.hpp"

namespace dr {

class BoxCollider2D : public Collider2D {
  public:
    glm::vec2 size{1.f, 1.f};

    int PieceCount() const override { return 1; }
    ShapePiece Piece(int index) const override;

    void RefreshShape() override;

  private:
    glm::vec2 builtSize_{-1.f};
    std::array<glm::vec2, 4> corners_{};
};

}  // namespace dr

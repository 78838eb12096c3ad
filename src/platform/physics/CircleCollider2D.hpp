#pragma once
// Circle of `radius` centred on the offset; a scaled circle takes the larger axis scale.
#include "platform/physics/Collider2D.hpp"

namespace dr {

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    int PieceCount() const override { return 1; }
    ShapePiece Piece(int /*index*/) const override { return {nullptr, 0, builtRadius_}; }

    void RefreshShape() override;

  private:
    float builtRadius_ = -1.f;
};

}  // namespace dr

#pragma once
// Draws the mesh of the MeshFilter on the same object with its material's texture, colour and
// texture tiling/offset.
#include "platform/render/Renderer.hpp"

namespace dr {

class MeshFilter;

class MeshRenderer : public Renderer {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> m) { sharedMaterial(std::move(m)); }

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;
};

}  // namespace dr

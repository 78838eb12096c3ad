#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/render/Mesh.hpp"

namespace dr {

class MeshFilter : public Component {
  public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> m) : sharedMesh(std::move(m)) {}

    // May be shared with other filters.
    std::shared_ptr<Mesh> sharedMesh;
    // This filter's own mesh: a copy of the shared one is made on first use, so changes stay here.
    Mesh* mesh();
    void mesh(std::shared_ptr<Mesh> m) {
        sharedMesh = std::move(m);
        own_ = sharedMesh.get();
    }

  private:
    const Mesh* own_ = nullptr;
};

}  // namespace dr

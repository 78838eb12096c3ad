#pragma once
// Mesh helpers for static scenery: merge the meshes under an object into one, and measure the
// box around an object's mesh renderers.
#include <memory>

#include "platform/render/Bounds.hpp"

namespace dr {
class GameObject;
class Material;
}  // namespace dr

class UtilMesh {
  public:
    // Merges every active mesh under `goRoot` (its own included) into one mesh held and drawn by
    // `goRoot` with `material`, so it shows where the parts were; the parts' objects are
    // switched off. A root that holds a mesh itself stays on and keeps that one holder, now with
    // the merged mesh (and its renderer, if it had one).
    static void CombineMesh(dr::GameObject& goRoot, std::shared_ptr<dr::Material> material);

    // The world box around the enabled mesh renderers on `target` and below; empty (centre and
    // size zero) when there is none.
    static dr::Bounds GetTotalSize(dr::GameObject& target);
};

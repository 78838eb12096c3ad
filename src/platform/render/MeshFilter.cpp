/*
 * Copies a shared mesh before handing it out for changes, unless own_ shows it is already this
 * filter's.
 */
#include "platform/render/MeshFilter.hpp"

namespace dr {

Mesh* MeshFilter::mesh() {
    if (!sharedMesh) {
        sharedMesh = std::make_shared<Mesh>();
    } else if (own_ != sharedMesh.get()) {
        sharedMesh = std::make_shared<Mesh>(*sharedMesh);
    }
    own_ = sharedMesh.get();
    return sharedMesh.get();
}

}  // namespace dr

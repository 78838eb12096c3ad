/*
 * Builds the scene object for one cut polygon. The corners are shifted so that their centroid
 * becomes the object's origin, then used twice: as they are for the collider, and slightly
 * enlarged for the mesh. Texture coordinates come from the source's map, evaluated in the cut
 * object's space, so the picture continues across pieces. At least three corners are needed.
 */
#include "platform/slicing/SlicePiece.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/slicing/SliceOutline.hpp"

namespace dr {
namespace {

// The drawn mesh reaches this far (world units) past the collider's outline, so the seams
// between pieces lying side by side do not show through.
constexpr float kSeamOverlap = 0.01f;

}  // namespace

GameObject* CreateSlicePiece(const GameObject& original, const SliceSource& source,
                             const PieceSetup& setup, const glm::vec2* corners, int count,
                             glm::vec2 velocity, float spin) {
    const glm::vec2 centre = PolygonCentroid(corners, count);
    GameObject* go = GameObject::Create(original.name + "_piece");
    go->tag = original.tag;
    go->layer = setup.layer;
    Transform& t = go->transform();
    t.position(glm::vec3(setup.objectToWorld * glm::vec4(centre, 0.f, 1.f)));
    t.rotation(setup.rotation);
    t.localScale(setup.scale);
    // Parented after the world placement is set, so that it can be kept.
    if (setup.parent) t.SetParent(setup.parent, true);

    auto mesh = std::make_shared<Mesh>();
    mesh->name = go->name;
    mesh->vertices.reserve(static_cast<std::size_t>(count));
    mesh->uv.reserve(static_cast<std::size_t>(count));
    mesh->triangles.reserve(static_cast<std::size_t>((count - 2) * 3));
    std::vector<glm::vec2> outline;
    outline.reserve(static_cast<std::size_t>(count));
    const float scale = std::max(std::abs(setup.scale.x), std::abs(setup.scale.y));
    // Converts the overlap from world to local units: a scale of 2 gives 0.005. Taking the larger
    // axis keeps it from exceeding kSeamOverlap on either one.
    const float overlap = scale > 0.f ? kSeamOverlap / scale : 0.f;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 local = corners[i] - centre;
        const float length = glm::length(local);
        // Moves the corner outward along its ray from the centroid: at length 2 with overlap 0.01
        // the factor is 1.005. A corner on the centroid has no direction and stays.
        const glm::vec2 drawn = length > 0.f ? local * (1.f + overlap / length) : local;
        mesh->vertices.emplace_back(drawn, 0.f);
        // Sampled at the enlarged position, so the overlap shows more of the picture instead of
        // stretching it.
        mesh->uv.push_back(source.uv(drawn + centre));
        outline.push_back(local);
    }
    // A fan from corner 0, which is valid because the outline is convex; four corners give (0, 1,
    // 2) and (0, 2, 3).
    for (int i = 1; i + 1 < count; ++i) {
        mesh->triangles.push_back(0);
        mesh->triangles.push_back(i);
        mesh->triangles.push_back(i + 1);
    }

    AddPieceBody(*go, setup, std::move(outline), velocity, spin);
    go->AddComponent<MeshFilter>(std::move(mesh));
    auto* renderer = go->AddComponent<MeshRenderer>(source.material);
    // The layer name wins when there is one; otherwise the numeric value is used.
    if (!source.sortingLayerName.empty()) {
        renderer->sortingLayerName(source.sortingLayerName);
    } else {
        renderer->sortingLayerValue(source.sortingLayerValue);
    }
    renderer->sortingOrder = source.sortingOrder;
    return go;
}

}  // namespace dr

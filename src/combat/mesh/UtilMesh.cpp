#include "combat/mesh/UtilMesh.hpp"

#include <typeinfo>
#include <vector>

#include <glm/matrix.hpp>

#include "platform/core/Engine.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"

void UtilMesh::CombineMesh(dr::GameObject& goRoot, std::shared_ptr<dr::Material> material) {
    std::vector<dr::MeshFilter*> filters;
    goRoot.GetComponentsInChildren(filters);

    // The merged mesh is drawn with the root's placement, so every part is brought into the
    // root's space; with the root at the origin that is plain world space.
    const glm::mat4 toRoot = glm::inverse(goRoot.transform().localToWorldMatrix());
    dr::MeshFilter* holder = nullptr;
    std::vector<dr::CombineInstance> parts;
    parts.reserve(filters.size());
    for (dr::MeshFilter* filter : filters) {
        dr::GameObject& owner = filter->gameObject();
        if (&owner == &goRoot) {
            // The root keeps its holder for the result and stays visible.
            if (!holder) holder = filter;
        } else {
            owner.SetActive(false);
        }
        if (!filter->sharedMesh) continue;
        parts.push_back({filter->sharedMesh, toRoot * owner.transform().localToWorldMatrix()});
    }

    auto merged = std::make_shared<dr::Mesh>();
    merged->name = goRoot.name + " (combined)";
    merged->CombineMeshes(parts);
    if (!holder) holder = goRoot.AddComponent<dr::MeshFilter>();
    holder->mesh(std::move(merged));

    auto* renderer = goRoot.GetComponent<dr::MeshRenderer>();
    if (!renderer) renderer = goRoot.AddComponent<dr::MeshRenderer>();
    renderer->sharedMaterial(std::move(material));
}

dr::Bounds UtilMesh::GetTotalSize(dr::GameObject& target) {
    std::vector<dr::Renderer*> renderers;
    target.GetComponentsInChildren(renderers);
    dr::Bounds total;
    bool any = false;
    for (dr::Renderer* r : renderers) {
        if (!r->enabled() || typeid(*r) != typeid(dr::MeshRenderer)) continue;
        const dr::Bounds b = r->bounds();
        if (!any) {
            total = b;
            any = true;
        }
        total.Encapsulate(b);
    }
    return total;
}

/*
 * Computes a mesh's box, merges meshes and checks triangle indices. Position, texture coordinate
 * and colour arrays run in parallel by vertex index, and CombineMeshes fills in missing values to
 * keep them so.
 */
#include "platform/render/Mesh.hpp"

#include <cmath>
#include <limits>

namespace dr {

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    glm::vec3 mn = vertices.front(), mx = vertices.front();
    for (const glm::vec3& v : vertices) {
        // Min and max can silently lose a NaN depending on argument order, so one bad vertex makes
        // the whole box NaN instead.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            const float nan = std::numeric_limits<float>::quiet_NaN();
            return Bounds(glm::vec3(nan), glm::vec3(nan));
        }
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    return Bounds::FromMinMax(mn, mx);
}

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& parts, bool useMatrices) {
    // Built in locals and moved in at the end, so this mesh may itself be among the parts.
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> t;
    std::vector<Color> c;
    std::vector<int> tri;
    bool anyColors = false;
    for (const CombineInstance& p : parts) {
        // One coloured part is enough to need colours for all vertices; the uncoloured ones get
        // white.
        if (p.mesh && !p.mesh->colors.empty()) anyColors = true;
    }
    for (const CombineInstance& p : parts) {
        if (!p.mesh) continue;
        const Mesh& m = *p.mesh;
        const int base = static_cast<int>(v.size());
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            v.push_back(useMatrices ? glm::vec3(p.transform * glm::vec4(m.vertices[i], 1.f))
                                    : m.vertices[i]);
            t.push_back(i < m.uv.size() ? m.uv[i] : glm::vec2(0.f));
            if (anyColors) c.push_back(i < m.colors.size() ? m.colors[i] : Color::White());
        }
        // Indices shift by the vertices already merged: after a part with 4 vertices, index 0
        // becomes 4.
        for (int index : m.triangles)
            tri.push_back(base + index);
    }
    vertices = std::move(v);
    uv = std::move(t);
    colors = std::move(c);
    triangles = std::move(tri);
}

// A mesh without triangles passes.
bool Mesh::Valid() const {
    if (triangles.size() % 3 != 0) return false;
    const int n = vertexCount();
    for (int i : triangles) {
        if (i < 0 || i >= n) return false;
    }
    return true;
}

}  // namespace dr

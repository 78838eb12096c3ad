/*
 * Draws the sibling MeshFilter's shared mesh and reports its world box. Draw moves vertices to
 * world space on the CPU, applies tiling, offset and tint per vertex, and submits the batch
 * through RenderContext.
 */
#include "platform/render/MeshRenderer.hpp"

#include <algorithm>

#include <glm/mat4x4.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/CornerBounds.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/RenderContext.hpp"

namespace dr {

Bounds MeshRenderer::bounds() const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    // With nothing to enclose, the box is a point at the object's position.
    if (!f || !f->sharedMesh || f->sharedMesh->vertices.empty())
        return Bounds(transform().position(), glm::vec3(0.f));
    const Bounds local = f->sharedMesh->bounds();
    // Non-finite boxes are passed on as they are, so callers can still detect them with IsFinite.
    if (!local.IsFinite()) return local;
    return BoxBounds(transform().localToWorldMatrix(), local.min(), local.max());
}

void MeshRenderer::Draw(RenderContext& ctx) {
    const MeshFilter* f = GetComponent<MeshFilter>();
    if (!f || !f->sharedMesh) return;
    const Mesh& mesh = *f->sharedMesh;
    // Checked before any vertex is added, so a bad index never reaches the context.
    if (mesh.triangles.empty() || !mesh.Valid()) return;
    const Material* mat = sharedMaterial().get();
    const Color tint = mat ? mat->color() : Color::White();
    // A fully transparent tint also skips the emission pass below.
    if (tint.a <= 0.f) return;
    Texture* tex = mat ? mat->mainTexture.get() : nullptr;
    const glm::vec4 st = mat ? mat->GetVector("_MainTex_ST") : glm::vec4(1, 1, 0, 0);
    const glm::mat4 m = transform().localToWorldMatrix();
    ctx.Begin();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : glm::vec2(0.f);
        // Texture v runs up; SDL's runs down. Coordinates outside the texture are held at its
        // edge (the renderer cannot repeat a texture inside one triangle).
        const float u = std::clamp(uv.x * st.x + st.z, 0.f, 1.f);
        // With default tiling, uv.y = 0 (the bottom) gives v = 1 and uv.y = 0.25 gives 0.75.
        const float v = std::clamp(1.f - (uv.y * st.y + st.w), 0.f, 1.f);
        const Color c = (i < mesh.colors.size() ? mesh.colors[i] : Color::White()) * tint;
        ctx.AddVertex(glm::vec3(m * glm::vec4(mesh.vertices[i], 1.f)), {u, v},
                      RenderContext::ToSdl(c));
    }
    // Indices are passed unshifted, so vertices must be added in mesh order.
    for (int index : mesh.triangles)
        ctx.AddIndex(index);
    ctx.Flush(tex);
    DrawEmission(ctx, tex);
}

}  // namespace dr

/*
 * Gathers what a cut needs from an object: convex parts, a map from local points to texture
 * coordinates, a material and the sorting. Sprites take their outline from the collider, the
 * opaque hull or the rectangle, in that order of preference, while mesh objects must have a
 * collider outline. Both paths end in the same sum over the parts, which yields the total area and
 * centroid. On failure the outputs may be partly filled and should not be used.
 */
#include "platform/slicing/SliceSource.hpp"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/slicing/OpaqueHull.hpp"
#include "platform/slicing/SliceOutline.hpp"

namespace dr {
namespace {

// Texture coordinates of a sprite as drawn: its rectangle around the pivot, mirrored by the
// flips, mapped onto its region of the texture ((0, 0) = bottom-left of the texture).
UvMap SpriteUv(const SpriteRenderer& sr, glm::vec2& lo, glm::vec2& hi) {
    // The caller has checked that the sprite exists and that its rectangle and pixelsPerUnit are
    // positive, which the divisions by size rely on.
    const Sprite& s = *sr.sprite;
    const glm::vec2 size = s.worldSize();
    lo = -s.pivot * size;
    hi = lo + size;
    float tw = s.rect.w, th = s.rect.h;
    // Without a usable texture the rectangle spans 0 to 1 both ways.
    float u0 = 0.f, u1 = 1.f, v0 = 0.f, v1 = 1.f;
    if (s.texture && s.texture->width() > 0 && s.texture->height() > 0) {
        tw = static_cast<float>(s.texture->width());
        th = static_cast<float>(s.texture->height());
        u0 = s.rect.x / tw;
        u1 = (s.rect.x + s.rect.w) / tw;
        // Rows count down from the top while v runs up: in a texture 100 high, a rectangle at y =
        // 10 with height 20 covers v from 0.7 to 0.9.
        v0 = 1.f - (s.rect.y + s.rect.h) / th;
        v1 = 1.f - s.rect.y / th;
    }
    UvMap m;
    const float fx = sr.flipX ? -1.f : 1.f, fy = sr.flipY ? -1.f : 1.f;
    const float su = (u1 - u0) / size.x, sv = (v1 - v0) / size.y;
    // A flip negates the point before mapping, which changes the column's sign alone. The offset
    // is the coordinate at the pivot, which a flip leaves in place.
    m.column0 = {fx * su, 0.f};
    m.column1 = {0.f, fy * sv};
    m.offset = {u0 - lo.x * su, v0 - lo.y * sv};
    if (sr.flipX) {
        // Mirroring swaps the ends as well as their signs: -1 to 3 becomes -3 to 1, so lo stays
        // below hi.
        const float a = lo.x;
        lo.x = -hi.x;
        hi.x = -a;
    }
    if (sr.flipY) {
        const float a = lo.y;
        lo.y = -hi.y;
        hi.y = -a;
    }
    return m;
}

// The affine map through three corners of a textured mesh that are not on one line.
bool MeshUv(const Mesh& mesh, UvMap& out) {
    // Vertices without a texture coordinate are left out.
    const std::size_t n = std::min(mesh.vertices.size(), mesh.uv.size());
    if (n < 3) return false;
    const glm::vec2 p0(mesh.vertices[0]);
    // Vertex 0 is fixed as one corner and the first usable pair settles the map; later vertices
    // are not checked against it. Meshes from CreateSlicePiece fit, since a single affine map made
    // all their coordinates.
    for (std::size_t i = 1; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const glm::vec2 a = glm::vec2(mesh.vertices[i]) - p0;
            const glm::vec2 b = glm::vec2(mesh.vertices[j]) - p0;
            const float det = a.x * b.y - a.y * b.x;
            // These two lie on a line with vertex 0, or nearly so, and cannot determine both
            // columns.
            if (std::abs(det) < 1e-9f) continue;
            const glm::vec2 ua = mesh.uv[i] - mesh.uv[0], ub = mesh.uv[j] - mesh.uv[0];
            // [c0 c1] * [a b] = [ua ub]  =>  [c0 c1] = [ua ub] * inverse([a b])
            out.column0 = (ua * b.y - ub * a.y) / det;
            out.column1 = (ub * a.x - ua * b.x) / det;
            out.offset = mesh.uv[0] - out.column0 * p0.x - out.column1 * p0.y;
            return true;
        }
    }
    return false;
}

void CopySorting(const Renderer& r, SliceSource& s) {
    s.sortingLayerName = r.sortingLayerName();
    s.sortingLayerValue = r.sortingLayerValue();
    s.sortingOrder = r.sortingOrder;
}

}  // namespace

bool ReadSliceSource(const GameObject& target, OutlineChoice choice, SliceSource& source,
                     ConvexSet& parts) {
    parts.Clear();
    // Reset before any early return, so nothing from the last object is left in a reused source.
    source = SliceSource{};
    if (const auto* sr = target.GetComponent<SpriteRenderer>(); sr && sr->sprite) {
        const Sprite& s = *sr->sprite;
        // The negated form also refuses NaN, and zero sizes would divide by zero in SpriteUv.
        if (!(s.rect.w > 0.f && s.rect.h > 0.f && s.pixelsPerUnit > 0.f)) return false;
        glm::vec2 lo, hi;
        source.uv = SpriteUv(*sr, lo, hi);
        // When the collider yields no part, parts is still empty and the sprite's own outline
        // takes over.
        if (!choice.useCollider || !AddColliderParts(target, parts)) {
            static const std::vector<glm::vec2> kNone;
            const std::vector<glm::vec2>& hull = choice.trimTransparent ? OpaqueHull(s) : kNone;
            if (hull.size() >= 3) {
                static std::vector<glm::vec2> drawn;
                drawn.clear();
                // The hull is in unflipped space. Mirroring one axis turns its winding round,
                // which Add puts right.
                const glm::vec2 flip{sr->flipX ? -1.f : 1.f, sr->flipY ? -1.f : 1.f};
                for (glm::vec2 p : hull)
                    drawn.push_back(p * flip);
                parts.Add(drawn.data(), static_cast<int>(drawn.size()), 0);
            } else {
                const glm::vec2 rect[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
                parts.Add(rect, 4, 0);
            }
        }
        const std::shared_ptr<Material>& shared = sr->sharedMaterial();
        // Cloned because the lines below change it, and the sprite's shared material must keep its
        // own texture and colour.
        source.material = shared ? shared->Clone() : std::make_shared<Material>();
        source.material->mainTexture = s.texture;
        // The renderer's tint is baked into the material, multiplied by the colour already there.
        source.material->color(sr->color * (shared ? shared->color() : Color::White()));
        // Drawn as is: the tiling and offset of the sprite's material do not apply to pieces.
        source.material->SetVector("_MainTex_ST", {1.f, 1.f, 0.f, 0.f});
        CopySorting(*sr, source);
    } else if (const auto* mr = target.GetComponent<MeshRenderer>()) {
        const auto* filter = target.GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh) return false;
        if (!MeshUv(*filter->sharedMesh, source.uv)) return false;
        // A mesh has no rectangle or hull to fall back on, so the collider is required whatever
        // the choice says.
        if (!AddColliderParts(target, parts)) return false;
        const std::shared_ptr<Material>& shared = mr->sharedMaterial();
        source.material = shared ? shared->Clone() : std::make_shared<Material>();
        CopySorting(*mr, source);
    } else {
        return false;
    }
    glm::vec2 weighted(0.f);
    for (const ConvexPiece& p : parts.pieces) {
        source.area += p.area;
        // Weighted by area so that large parts count for more: areas 1 and 3 centred at x = 0 and
        // x = 4 give 3.
        weighted += parts.Centroid(p) * p.area;
    }
    // Also catches an empty parts list, and guards the division below.
    if (!(source.area > 0.f)) return false;
    source.centroid = weighted / source.area;
    return true;
}

}  // namespace dr

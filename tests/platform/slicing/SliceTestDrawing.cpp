/*
 * Makes the sprites that the slicing tests cut and inspects the resulting pieces from the drawing
 * side. A view is filled by the physics helper first and then completed with the renderer's
 * sorting order and texture. The mesh check compares a piece with that outline and carries each
 * corner back into the source sprite to work out the texture coordinates it should have.
 */
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "SliceTestSupport.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Texture.hpp"

namespace slice_test {

dr::SpritePtr MakeSpriteAsset() {
    // One texture serves every call, but each call makes a new sprite, so a test can change the
    // pivot or rect without affecting another.
    static const std::shared_ptr<dr::Texture> texture =
        dr::Texture::Solid("slice_test", 128, 64, dr::Color::White());
    auto sprite = std::make_shared<dr::Sprite>();
    sprite->name = "slice_test";
    sprite->texture = texture;
    sprite->rect = {32.f, 16.f, 64.f, 32.f};
    sprite->pixelsPerUnit = 32.f;
    return sprite;
}

dr::SpriteRenderer* MakeSprite(const std::string& name, glm::vec2 pivot) {
    auto sprite = MakeSpriteAsset();
    sprite->pivot = pivot;
    return dr::GameObject::Create(name)->AddComponent<dr::SpriteRenderer>(sprite);
}

PieceView View(const dr::GameObject& piece) {
    PieceView view;
    ViewBody(piece, view);
    if (const auto* r = piece.GetComponent<dr::MeshRenderer>()) {
        view.sortingOrder = r->sortingOrder;
        if (r->sharedMaterial()) view.texture = r->sharedMaterial()->mainTexture.get();
    }
    return view;
}

void ExpectDrawsItsPartOfTheSprite(const dr::SpriteRenderer& sr, const dr::GameObject& piece) {
    const auto* filter = piece.GetComponent<dr::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(piece.GetComponent<dr::MeshRenderer>(), nullptr);
    const dr::Mesh& mesh = *filter->sharedMesh;
    const PieceView view = View(piece);
    ASSERT_EQ(mesh.vertices.size(), view.outline.size());
    ASSERT_EQ(mesh.uv.size(), mesh.vertices.size());
    // A convex polygon of n corners splits into n - 2 triangles of three indices each: 6 indices
    // for a quad.
    EXPECT_EQ(mesh.triangles.size(), (mesh.vertices.size() - 2) * 3);
    EXPECT_TRUE(mesh.Valid());

    const dr::Sprite& s = *sr.sprite;
    const glm::vec2 size = s.worldSize();
    // The sprite's lower left corner relative to its pivot: (-1, -0.5) for a centred pivot and a
    // size of 2 x 1.
    const glm::vec2 lo = -s.pivot * size;
    const glm::mat4 toSprite = glm::inverse(sr.transform().localToWorldMatrix());
    const glm::mat4 toWorld = piece.transform().localToWorldMatrix();
    const float tw = static_cast<float>(s.texture->width());
    const float th = static_cast<float>(s.texture->height());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        // A hair wider than the collider, so that neighbours leave no seam.
        const glm::vec3 world = toWorld * glm::vec4(mesh.vertices[i], 1.f);
        const glm::vec3 edge = toWorld * glm::vec4(view.outline[i], 0.f, 1.f);
        EXPECT_LE(glm::length(world - edge), 0.011f);
        glm::vec2 p(toSprite * toWorld * glm::vec4(mesh.vertices[i], 1.f));
        // The flips are renderer flags that the transform knows nothing of, so they are undone
        // here, about the pivot.
        if (sr.flipX) p.x = -p.x;
        if (sr.flipY) p.y = -p.y;
        const glm::vec2 f = (p - lo) / size;  // 0..1 across the sprite as authored
        // The overlap is a world distance, so it is divided by the scaled size. A mirroring scale
        // makes it negative, hence the abs below.
        const glm::vec2 slack = 0.011f / (size * glm::vec2(sr.transform().lossyScale()));
        EXPECT_GE(f.x, -glm::abs(slack.x));
        EXPECT_LE(f.x, 1.f + glm::abs(slack.x));
        EXPECT_GE(f.y, -glm::abs(slack.y));
        EXPECT_LE(f.y, 1.f + glm::abs(slack.y));
        // The rect counts rows from the top while v runs upward. For the test sprite, f = (0.5, 0)
        // gives u = (32 + 32) / 128 = 0.5 and v = 1 - (16 + 32) / 64 = 0.25.
        const float u = (s.rect.x + f.x * s.rect.w) / tw;
        const float v = 1.f - (s.rect.y + (1.f - f.y) * s.rect.h) / th;
        EXPECT_NEAR(mesh.uv[i].x, u, 1e-4f);
        EXPECT_NEAR(mesh.uv[i].y, v, 1e-4f);
    }
}

}  // namespace slice_test

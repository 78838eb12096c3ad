/*
 * Checks how materials store properties and keywords, and how meshes report bounds, validate and
 * merge. A rule runs through both: a shared object is seen by each holder, while material() and
 * mesh() give a component its own copy to change. Mesh data lies in open vectors that are edited
 * directly, so bounds and validity have to reflect the current contents with no call announcing
 * the edit.
 */
#include <cmath>

#include "RenderFixture.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"

using MaterialAndMesh = RenderTest;

TEST_F(MaterialAndMesh, PropertiesKeywordsAndTextureOffset) {
    dr::Material m;
    EXPECT_EQ(m.color(), dr::Color::White());
    // The first two values are the texture's scale and the last two its offset, so the default is
    // full size and unshifted.
    EXPECT_EQ(m.GetVector("_MainTex_ST"), glm::vec4(1, 1, 0, 0));
    EXPECT_EQ(m.GetColor("_EmissionColor"), dr::Color::Clear());
    m.SetColor("_EmissionColor", {0.4f, 0.4f, 0.4f, 1});
    EXPECT_EQ(m.GetColor("_EmissionColor"), (dr::Color{0.4f, 0.4f, 0.4f, 1}));
    m.mainTextureOffset({-1.f, 0.f});
    // Only the offset half changes, and -1 is kept as given, not wrapped into 0 to 1.
    EXPECT_EQ(m.GetVector("_MainTex_ST"), glm::vec4(1, 1, -1, 0));
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    m.EnableKeyword("_EMISSION");
    // Enabled twice but disabled once below: a keyword is on or off, not counted.
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST_F(MaterialAndMesh, RendererMaterialIsItsOwnCopy) {
    auto shared = std::make_shared<dr::Material>();
    auto* a = dr::GameObject::Create("A")->AddComponent<dr::SpriteRenderer>();
    auto* b = dr::GameObject::Create("B")->AddComponent<dr::SpriteRenderer>();
    a->sharedMaterial(shared);
    b->sharedMaterial(shared);
    // Asking for material() gives this renderer its own copy, so the keyword never reaches the
    // shared one.
    a->material()->EnableKeyword("_EMISSION");
    EXPECT_TRUE(a->material()->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(b->sharedMaterial(), shared);
    // Later calls return the same copy; a new one each time would lose changes made through the
    // earlier pointer.
    EXPECT_EQ(a->material(), a->material());
}

TEST_F(MaterialAndMesh, MeshBoundsInLocalAndWorldSpace) {
    auto mesh = std::make_shared<dr::Mesh>();
    // The extremes are spread over the vertices: the minimum comes from the first, the largest x
    // from the second and the largest y from the third.
    mesh->vertices = {{-1, -2, 0}, {3, 0, 0}, {0, 4, 0}};
    mesh->triangles = {0, 1, 2};
    const dr::Bounds local = mesh->bounds();
    EXPECT_EQ(local.min(), glm::vec3(-1, -2, 0));
    EXPECT_EQ(local.max(), glm::vec3(3, 4, 0));

    auto* go = dr::GameObject::Create("Piece");
    go->transform().position({10, 0, 0});
    go->transform().localScale({2, 1, 1});
    go->AddComponent<dr::MeshFilter>(mesh);
    auto* r = go->AddComponent<dr::MeshRenderer>();
    // Scale first, then position: 10 + 2 * -1 = 8 and, for the right edge, 10 + 2 * 3 = 16.
    EXPECT_NEAR(r->bounds().min().x, 8.f, 1e-4f);
    EXPECT_NEAR(r->bounds().max().x, 16.f, 1e-4f);

    // A broken vertex makes the bounds non-numbers (the game logs it) and is never drawn.
    mesh->vertices[1].x = std::nanf("");
    // The non-number has to survive into the minimum although the second vertex never supplied it;
    // an ordinary comparison could silently drop it.
    EXPECT_TRUE(std::isnan(mesh->bounds().min().x));
    EXPECT_FALSE(r->bounds().IsFinite());
    // Index 7 points past the three vertices.
    mesh->triangles = {0, 1, 7};
    EXPECT_FALSE(mesh->Valid());
}

TEST_F(MaterialAndMesh, CombiningMovesVerticesAndOffsetsIndices) {
    auto tri = std::make_shared<dr::Mesh>();
    tri->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    tri->uv = {{0, 0}, {1, 0}, {0, 1}};
    tri->triangles = {0, 1, 2};
    glm::mat4 shifted(1.f);
    // glm matrices are stored by column, so the fourth column holds the move.
    shifted[3] = glm::vec4(5, 0, 0, 1);
    dr::Mesh merged;
    merged.CombineMeshes({{tri, glm::mat4(1.f)}, {tri, shifted}});
    ASSERT_EQ(merged.vertexCount(), 6);
    // Index 4 is the second vertex of the second copy: (1, 0, 0) moved by 5.
    EXPECT_EQ(merged.vertices[4], glm::vec3(6, 0, 0));
    // The second copy's indices are raised by the three vertices already there.
    EXPECT_EQ(merged.triangles, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(merged.uv.size(), 6u);
    EXPECT_TRUE(merged.Valid());

    // A filter's own mesh is a copy of the shared one.
    auto* f = dr::GameObject::Create("F")->AddComponent<dr::MeshFilter>(tri);
    // Writing through mesh() must leave the shared triangle alone.
    f->mesh()->vertices[0] = {9, 9, 9};
    EXPECT_EQ(tri->vertices[0], glm::vec3(0, 0, 0));
}

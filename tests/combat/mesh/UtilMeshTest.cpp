/*
 * Checks how an object's meshes are merged into one and how their joint bounds are measured. The
 * merge test takes the bounds before and after and expects them to agree, so it leans on
 * GetTotalSize; the second test pins that function to corners worked out by hand. Both build small
 * trees of unit squares, in which some pieces are switched off and must not count. The world is
 * emptied around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/mesh/UtilMesh.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Sprites.hpp"

namespace {

// A unit square (two triangles) around the origin.
std::shared_ptr<dr::Mesh> Square() {
    auto mesh = std::make_shared<dr::Mesh>();
    mesh->vertices = {
        {-0.5f, -0.5f, 0.f}, {0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {-0.5f, 0.5f, 0.f}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles share the corners 0 and 2, so a square has 4 vertices and 6 indices, the
    // numbers the merge test multiplies.
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// The position is relative to the parent, or to the world if there is none. Each piece gets a mesh
// of its own.
dr::GameObject* Piece(const char* name, dr::GameObject* parent, glm::vec3 local) {
    dr::GameObject* go =
        parent ? dr::GameObject::Create(name, &parent->transform()) : dr::GameObject::Create(name);
    go->transform().localPosition(local);
    go->AddComponent<dr::MeshFilter>(Square());
    go->AddComponent<dr::MeshRenderer>();
    return go;
}

template <class T>
int CountOn(const dr::GameObject& go) {
    std::vector<T*> found;
    go.GetComponents(found);
    return static_cast<int>(found.size());
}

class UtilMeshTest : public ::testing::Test {
  protected:
    void SetUp() override { dr::World::Get().Reset(); }
    void TearDown() override { dr::World::Get().Reset(); }
};

}  // namespace

TEST_F(UtilMeshTest, CombineMergesThePartsWhereTheyWereAndSwitchesThemOff) {
    struct Case {
        const char* name;
        bool rootHoldsAMesh;
    };
    // The second case starts with a filter and a renderer already on the root, so its mesh must be
    // merged too and the components must not be doubled.
    for (const Case c : {Case{"plain root", false}, Case{"root with its own mesh", true}}) {
        SCOPED_TRACE(c.name);
        dr::GameObject* root =
            c.rootHoldsAMesh ? Piece("Root", nullptr, {}) : dr::GameObject::Create("Root");
        root->transform().position({10.f, 5.f, 0.f});  // away from the origin on purpose
        dr::GameObject* a = Piece("A", root, {2.f, 0.f, 0.f});
        // B hangs under A, so its placement comes through two parents: 10 + 2 + 0 = 12 across and
        // 5 + 0 + 3 = 8 up. Using only its local position would misplace it.
        dr::GameObject* b = Piece("B", a, {0.f, 3.f, 0.f});
        dr::GameObject* hidden = Piece("Hidden", root, {-9.f, 0.f, 0.f});
        hidden->SetActive(false);
        // Measured before the merge, because the merge switches the parts off and they would no
        // longer count.
        const dr::Bounds before = UtilMesh::GetTotalSize(*root);

        auto material = std::make_shared<dr::Material>();
        UtilMesh::CombineMesh(*root, material);

        EXPECT_TRUE(root->activeSelf());
        EXPECT_FALSE(a->activeSelf());
        EXPECT_FALSE(b->activeSelf());
        EXPECT_EQ(CountOn<dr::MeshFilter>(*root), 1);
        EXPECT_EQ(CountOn<dr::MeshRenderer>(*root), 1);
        auto* renderer = root->GetComponent<dr::MeshRenderer>();
        EXPECT_EQ(renderer->sharedMaterial(), material);

        const dr::Mesh& merged = *root->GetComponent<dr::MeshFilter>()->sharedMesh;
        const int parts = c.rootHoldsAMesh ? 3 : 2;  // the inactive piece stays out
        EXPECT_EQ(merged.vertexCount(), 4 * parts);
        EXPECT_EQ(merged.triangles.size(), static_cast<std::size_t>(6 * parts));
        EXPECT_TRUE(merged.Valid());

        // Drawn with the root's placement, the merged mesh covers exactly what the parts did.
        const dr::Bounds after = renderer->bounds();
        EXPECT_NEAR(glm::length(after.min() - before.min()), 0.f, 1e-4f);
        EXPECT_NEAR(glm::length(after.max() - before.max()), 0.f, 1e-4f);
        // The next case builds its own root in the same world, so this tree goes at once.
        dr::DestroyImmediate(root);
    }
}

TEST_F(UtilMeshTest, TotalSizeEnclosesTheEnabledMeshRenderersOnly) {
    dr::GameObject* root = Piece("Root", nullptr, {0.f, 0.f, 0.f});
    Piece("Far", root, {4.f, 2.f, 0.f});
    dr::GameObject* off = Piece("Off", root, {-20.f, 0.f, 0.f});
    off->GetComponent<dr::MeshRenderer>()->enabled(false);
    dr::GameObject* sprite = dr::GameObject::Create("Sprite", &root->transform());
    sprite->transform().localPosition({0.f, -30.f, 0.f});
    sprite->AddComponent<dr::SpriteRenderer>(dr::Sprites::CreateFallback());

    const dr::Bounds total = UtilMesh::GetTotalSize(*root);
    // Far is centred at (4, 2), so its top right corner is (4.5, 2.5). Counting the disabled piece
    // would pull the left edge to −20.5, and counting the sprite would pull the bottom down to
    // about −30.
    EXPECT_EQ(total.min(), glm::vec3(-0.5f, -0.5f, 0.f));
    EXPECT_EQ(total.max(), glm::vec3(4.5f, 2.5f, 0.f));

    // Nothing that counts: empty bounds.
    root->GetComponent<dr::MeshRenderer>()->enabled(false);
    // Two ways of not counting are covered: the root's renderer is disabled, while Far keeps its
    // renderer enabled on an inactive object.
    root->transform().Find("Far")->gameObject().SetActive(false);
    EXPECT_EQ(UtilMesh::GetTotalSize(*root), dr::Bounds());
    EXPECT_EQ(UtilMesh::GetTotalSize(*sprite), dr::Bounds());
}

#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "WorldFixture.hpp"

namespace {

using Transforms = WorldTest;

// The matrix built from scratch through every parent, as the cached one must equal exactly.
glm::mat4 Rebuilt(const dr::Transform& t) {
    const glm::mat4 m = glm::translate(glm::mat4(1.f), t.localPosition()) *
                        glm::mat4_cast(t.localRotation()) *
                        glm::scale(glm::mat4(1.f), t.localScale());
    return t.parent() ? Rebuilt(*t.parent()) * m : m;
}

// World values read between changes anywhere up the hierarchy always reflect the change.
TEST_F(Transforms, WorldPlacementFollowsEveryChangeAboveIt) {
    auto* root = dr::GameObject::Create("Root");
    auto* mid = dr::GameObject::Create("Mid");
    auto* leaf = dr::GameObject::Create("Leaf");
    auto* other = dr::GameObject::Create("Other");
    mid->transform().SetParent(&root->transform(), false);
    leaf->transform().SetParent(&mid->transform(), false);
    dr::Transform& t = leaf->transform();
    t.localPosition({1.f, 0.f, 0.f});

    const std::vector<std::function<void()>> changes{
        [&] {
            root->transform().localPosition({2.f, 3.f, 0.f});
        },
        [&] {
            mid->transform().localEulerAngles({0.f, 0.f, 90.f});
        },
        [&] {
            root->transform().localScale({2.f, 2.f, 1.f});
        },
        [&] {
            mid->transform().Rotate({0.f, 0.f, 30.f});
        },
        [&] {
            root->transform().position({-1.f, 5.f, 0.f});
        },
        [&] { mid->transform().rotation(glm::quat(glm::radians(glm::vec3(0, 0, 10.f)))); },
        [&] {
            t.position({4.f, 4.f, 0.f});
        },
        [&] { mid->transform().SetParent(&other->transform(), false); },
        [&] {
            other->transform().localPosition({0.f, -7.f, 0.f});
        },
        [&] { mid->transform().SetParent(nullptr, true); },
        [&] { t.SetParent(&root->transform(), true); },
        [&] { root->transform().localRotation(glm::quat(1.f, 0.f, 0.f, 0.f)); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        (void)t.localToWorldMatrix();  // cache the old placement first
        changes[i]();
        EXPECT_EQ(t.localToWorldMatrix(), Rebuilt(t)) << "change " << i;
        EXPECT_EQ(t.position(), glm::vec3(Rebuilt(t)[3])) << "change " << i;
    }
}

}  // namespace

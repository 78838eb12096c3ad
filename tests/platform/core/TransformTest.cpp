#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "WorldFixture.hpp"
#include "platform/core/MatrixMath.hpp"
#include "platform/services/Random.hpp"

namespace {

using Transforms = WorldTest;

// The matrix built from scratch through every parent, as the cached one must equal exactly.
glm::mat4 Rebuilt(const dr::Transform& t) {
    const glm::mat4 m = glm::translate(glm::mat4(1.f), t.localPosition()) *
                        glm::mat4_cast(t.localRotation()) *
                        glm::scale(glm::mat4(1.f), t.localScale());
    return t.parent() ? Rebuilt(*t.parent()) * m : m;
}
// The world rotation as the product of the local ones up the parents.
glm::quat RebuiltRotation(const dr::Transform& t) {
    return t.parent() ? RebuiltRotation(*t.parent()) * t.localRotation() : t.localRotation();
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
        // Cache the old placement first (the rotation only every other time: it is made on
        // demand and must follow changes either way).
        (void)t.localToWorldMatrix();
        if (i % 2 == 0) (void)t.rotation();
        changes[i]();
        EXPECT_EQ(t.localToWorldMatrix(), Rebuilt(t)) << "change " << i;
        EXPECT_EQ(t.position(), glm::vec3(Rebuilt(t)[3])) << "change " << i;
        EXPECT_EQ(t.rotation(), RebuiltRotation(t)) << "change " << i;
        // The inverse is kept between reads; it must follow every change as well.
        const glm::vec3 p(0.5f, -2.f, 0.f);
        EXPECT_EQ(t.InverseTransformPoint(p),
                  glm::vec3(glm::inverse(Rebuilt(t)) * glm::vec4(p, 1.f)))
            << "change " << i;
    }
}

// Bit for bit, signed zeros included.
bool Same(const glm::mat4& a, const glm::mat4& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(Transforms, FastProductRoundsExactlyAsGlm) {
    dr::Random::Seed(7);
    for (int i = 0; i < 500; ++i) {
        glm::mat4 a, b;
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                // Zeros of both signs and ones are common in placements.
                const int kind = dr::Random::Range(0, 6);
                const float v = dr::Random::Range(-50.f, 50.f);
                a[c][r] = kind == 0 ? 0.f : kind == 1 ? -0.f : kind == 2 ? 1.f : v;
                b[c][r] = kind == 3 ? -0.f : kind == 4 ? 0.f : v * 0.37f;
            }
        }
        EXPECT_TRUE(Same(dr::Multiply(a, b), a * b)) << "case " << i;
    }
}

// The stamp moves exactly when the world placement is recomputed: changes above count, reads
// and changes elsewhere do not. World rotation is the product up the parents.
TEST_F(Transforms, WorldStampMovesOnlyWithThePlacement) {
    auto* root = dr::GameObject::Create("Root");
    auto* leaf = dr::GameObject::Create("Leaf", &root->transform());
    auto* other = dr::GameObject::Create("Other");
    dr::Transform& t = leaf->transform();
    const auto s0 = t.worldStamp();
    EXPECT_NE(s0, 0u);
    (void)t.position();
    other->transform().localPosition({1.f, 2.f, 3.f});
    EXPECT_EQ(t.worldStamp(), s0);
    root->transform().localEulerAngles({0.f, 0.f, 30.f});
    const auto s1 = t.worldStamp();
    EXPECT_NE(s1, s0);
    t.localEulerAngles({0.f, 0.f, 15.f});
    EXPECT_NE(t.worldStamp(), s1);
    EXPECT_EQ(t.rotation(), root->transform().localRotation() * t.localRotation());
    EXPECT_TRUE(Same(t.localToWorldMatrix(), Rebuilt(t)));
}

// The local version moves with every change of the local values, whichever setter made it, and
// with nothing else: reads and changes above leave it as it is.
TEST_F(Transforms, LocalVersionMovesWithEveryLocalChangeOnly) {
    auto* root = dr::GameObject::Create("Root");
    auto* leaf = dr::GameObject::Create("Leaf", &root->transform());
    auto* other = dr::GameObject::Create("Other");
    dr::Transform& t = leaf->transform();
    const std::vector<std::pair<const char*, std::function<void()>>> setters{
        {"localPosition",
         [&] {
             t.localPosition({1.f, 0.f, 0.f});
         }},
        {"localRotation", [&] { t.localRotation(glm::quat(glm::radians(glm::vec3(0, 0, 5.f)))); }},
        {"localScale",
         [&] {
             t.localScale({2.f, 1.f, 1.f});
         }},
        {"localEulerAngles",
         [&] {
             t.localEulerAngles({0.f, 0.f, 9.f});
         }},
        {"position",
         [&] {
             t.position({3.f, 1.f, 0.f});
         }},
        {"rotation", [&] { t.rotation(glm::quat(1.f, 0.f, 0.f, 0.f)); }},
        {"eulerAngles",
         [&] {
             t.eulerAngles({0.f, 0.f, 45.f});
         }},
        {"Rotate",
         [&] {
             t.Rotate({0.f, 0.f, 1.f});
         }},
        {"Translate",
         [&] {
             t.Translate({0.f, 1.f, 0.f});
         }},
        {"SetParent keeping the world placement", [&] { t.SetParent(&other->transform()); }},
    };
    for (const auto& [name, set] : setters) {
        const auto before = t.localVersion();
        set();
        EXPECT_NE(t.localVersion(), before) << name;
    }
    const auto v = t.localVersion();
    (void)t.position();
    (void)t.localToWorldMatrix();
    other->transform().localPosition({0.f, 4.f, 0.f});
    root->transform().localScale({3.f, 3.f, 1.f});
    t.SetParent(&root->transform(), false);  // keeps the local values
    EXPECT_EQ(t.localVersion(), v);
}

}  // namespace

/*
 * Exercises lookups of sprites, materials and templates, above all what a caller gets when the
 * name or level has no match. The containers are components filled by hand with small solid
 * sprites, while templates go through a static library that must be cleared between tests.
 * Template loads are judged only after a frame has run.
 */
#include <gtest/gtest.h>

#include "core/ResourceManager.hpp"
#include "core/TemplateLibrary.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/render/Texture.hpp"

namespace {

class Resources : public ::testing::Test {
  protected:
    void SetUp() override { dr::World::Get().Reset(); }
    void TearDown() override {
        // Registered templates are not part of the world, so they are cleared separately or they
        // would still be there for the next test.
        TemplateLibrary::Clear();
        dr::World::Get().Reset();
    }
    static dr::SpritePtr Named(const std::string& name) {
        return dr::Sprites::FromTexture(dr::Texture::Solid(name, 4, 4, dr::Color::White()),
                                        dr::RectF{0, 0, 4, 4});
    }
};

TEST_F(Resources, SpritesAreFoundByFileNameIgnoringFoldersAndLetterCase) {
    auto* container = dr::GameObject::Create("Common")->AddComponent<ResourceSpriteContainer>();
    auto kill = Named("Mission_Kill_Shark");
    container->sprites = {Named("coin"), kill};
    // The folder part is dropped and the rest compared without case, so "icons/mission_kill_shark"
    // matches "Mission_Kill_Shark". The coin sprite in front shows that the match is by name and
    // not by position.
    EXPECT_EQ(container->GetSprite("icons/mission_kill_shark"), kill);
    EXPECT_EQ(container->GetSprite("MISSION_KILL_SHARK"), kill);
}

TEST_F(Resources, AMissIsANewTwoByTwoFallbackEveryTime) {
    auto* container = dr::GameObject::Create("Common")->AddComponent<ResourceSpriteContainer>();
    auto a = container->GetSprite("nothing");
    auto b = container->GetSprite("nothing");
    ASSERT_TRUE(a && b);
    // Fallbacks are not shared between calls, so a miss can't be recognised by comparing pointers;
    // the texture name "none" marks it.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->texture->name(), "none");
    EXPECT_EQ(a->texture->width(), 2);
    EXPECT_EQ(a->texture->height(), 2);
    auto* materials = container->gameObject().AddComponent<ResourceMaterialContainer>();
    EXPECT_EQ(materials->GetMaterial("glow")->shader, "Unlit/Color");
}

TEST_F(Resources, LevelNumbersClampToTheFirstEntry) {
    auto* rod = dr::GameObject::Create("Rod")->AddComponent<ResourceRodColor>();
    rod->rodLevelNumber = {Named("one"), Named("two")};
    EXPECT_EQ(rod->GetLevelNumber(1), rod->rodLevelNumber[0]);
    EXPECT_EQ(rod->GetLevelNumber(2), rod->rodLevelNumber[1]);
    // Levels count from 1, so level n reads entry n - 1. Both 0 and 3 lie outside a list of two
    // and give the first entry; 3 does not give the last.
    EXPECT_EQ(rod->GetLevelNumber(0), rod->rodLevelNumber[0]);
    EXPECT_EQ(rod->GetLevelNumber(3), rod->rodLevelNumber[0]);
}

TEST_F(Resources, TemplateLoadsInstantiateOnlyWithACallback) {
    TemplateLibrary::Register("Effects/Spark", dr::Template{"Spark", nullptr});
    auto& manager = ResourceManager::instance();
    manager.LoadTemplate("Effects/Spark", nullptr);
    dr::World::Get().Frame(1.f / 60);
    EXPECT_EQ(dr::World::Get().Find("Spark"), nullptr);
    dr::GameObject* made = nullptr;
    // The quaternion takes w first, so this is no rotation. The callback writes to a local by
    // reference, which therefore has to outlive the load.
    manager.LoadTemplate("Effects/Spark", {1, 2, 0}, glm::quat(1, 0, 0, 0),
                         [&](dr::GameObject* go) { made = go; });
    dr::World::Get().Frame(1.f / 60);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "Spark");
    EXPECT_EQ(made->transform().position(), glm::vec3(1, 2, 0));
    manager.ForceDestroy();
}

}  // namespace

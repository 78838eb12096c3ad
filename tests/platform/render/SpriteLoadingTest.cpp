#include "RenderFixture.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/render/Textures.hpp"
#include "platform/services/Log.hpp"

using SpriteLoading = RenderTest;

TEST_F(SpriteLoading, SvgIsRasterisedOncePerSizeAndSizedByPixelsPerUnit) {
    dr::Textures::Clear();
    const auto before = dr::Textures::DecodeCount();
    auto a = dr::Sprites::Load("red_square");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "red_square");
    EXPECT_EQ(a->texture->width(), 100);
    EXPECT_EQ(a->texture->height(), 100);
    EXPECT_FLOAT_EQ(a->worldSize().x, 1.f);
    const dr::Color px = a->texture->GetPixel(50, 50);
    EXPECT_NEAR(px.r, 1.f, 0.01f);
    EXPECT_NEAR(px.g, 0.f, 0.01f);

    // The same size comes from the cache; with or without extension, and as a file path.
    auto b = dr::Sprites::Load("red_square.svg");
    auto c = dr::Sprites::Load(std::string(kData) + "/red_square.svg");
    EXPECT_EQ(a->texture, b->texture);
    EXPECT_EQ(a->texture, c->texture);
    EXPECT_EQ(dr::Textures::DecodeCount(), before + 1);

    // Another size is rasterised once more, and keeps the sprite's world size.
    auto big = dr::Sprites::Load("red_square", 100.f, 2.f);
    auto big2 = dr::Sprites::Load("red_square", 100.f, 2.f);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->texture, big2->texture);
    EXPECT_EQ(big->texture->width(), 200);
    EXPECT_FLOAT_EQ(big->worldSize().x, 1.f);
    EXPECT_EQ(dr::Textures::DecodeCount(), before + 2);
}

TEST_F(SpriteLoading, MissingImageGivesNullAndAWarning) {
    dr::LogCapture log;
    EXPECT_EQ(dr::Sprites::Load("sprites/no_such_sprite"), nullptr);
    EXPECT_TRUE(log.Contains("Texture not found: sprites/no_such_sprite"));
    EXPECT_EQ(dr::Sprites::Load(""), nullptr);
}

TEST_F(SpriteLoading, FallbackIsANewTwoByTwoTextureNamedNoneEveryTime) {
    auto a = dr::Sprites::CreateFallback();
    auto b = dr::Sprites::CreateFallback();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a->texture, b->texture);
    EXPECT_EQ(a->texture->name(), "none");
    EXPECT_EQ(a->texture->width(), 2);
    EXPECT_EQ(a->texture->height(), 2);
    EXPECT_EQ(a->rect, (dr::RectF{0, 0, 2, 2}));
    EXPECT_EQ(a->pivot, glm::vec2(0.5f, 0.5f));
}

TEST_F(SpriteLoading, SheetIsCutIntoFramesLeftToRight) {
    auto frames = dr::Sprites::LoadSheet("sheet", 2, 1);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->rect, (dr::RectF{0, 0, 100, 100}));
    EXPECT_EQ(frames[1]->rect, (dr::RectF{100, 0, 100, 100}));
    EXPECT_EQ(frames[0]->texture, frames[1]->texture);
    EXPECT_NEAR(frames[1]->texture->GetPixel(150, 50).b, 1.f, 0.01f);
    EXPECT_TRUE(dr::Sprites::LoadSheet("sheet", 0, 1).empty());
    EXPECT_EQ(dr::Sprites::LoadSheet("sheet", 2, 2, 3).size(), 3u);
}

TEST_F(SpriteLoading, GameArtLoads) {
    // Every sprite of the game is an SVG that the rasteriser must read.
    auto coin = dr::Sprites::Load("sprites/run/coin_0");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->name, "coin_0");
    EXPECT_GT(coin->texture->width(), 0);
}

/*
 * Tests the path from an image name to a sprite: the name is resolved against the resource roots,
 * the size is taken from the SVG header where it is given in pixels, and the pixels are made
 * later, when something reads them. Textures are shared through a static cache that the fixture
 * does not clear, so tests that depend on a texture being not yet rasterised call Textures::Clear
 * first. Tests that write their own files or change the roots clean up at their end.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "RenderFixture.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/render/SvgHeader.hpp"
#include "platform/render/Textures.hpp"
#include "platform/services/Log.hpp"

using SpriteLoading = RenderTest;

TEST_F(SpriteLoading, SvgIsRasterisedOnFirstTexelReadOncePerSizeAndSizedByPixelsPerUnit) {
    dr::Textures::Clear();
    // Later checks compare with this starting count instead of zero, so decodes done by earlier
    // tests do not matter.
    const auto before = dr::Textures::DecodeCount();
    auto a = dr::Sprites::Load("red_square");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "red_square");
    // The size comes from the file's header; nothing is rasterised yet.
    EXPECT_EQ(a->texture->width(), 100);
    EXPECT_EQ(a->texture->height(), 100);
    // 100 pixels make 1 world unit here, so the default is 100 pixels per unit.
    EXPECT_FLOAT_EQ(a->worldSize().x, 1.f);
    EXPECT_FALSE(a->texture->rasterised());
    EXPECT_EQ(dr::Textures::DecodeCount(), before);
    // Reading a texel needs real pixels, so this call causes the single decode counted below.
    const dr::Color px = a->texture->GetPixel(50, 50);
    EXPECT_TRUE(a->texture->rasterised());
    EXPECT_NEAR(px.r, 1.f, 0.01f);
    EXPECT_NEAR(px.g, 0.f, 0.01f);

    // The same size comes from the cache; with or without extension, and as a file path.
    auto b = dr::Sprites::Load("red_square.svg");
    auto c = dr::Sprites::Load(std::string(kData) + "/red_square.svg");
    EXPECT_EQ(a->texture, b->texture);
    EXPECT_EQ(a->texture, c->texture);
    EXPECT_EQ(dr::Textures::DecodeCount(), before + 1);

    // Another size is rasterised once more when its pixels are needed, and keeps the sprite's
    // world size.
    auto big = dr::Sprites::Load("red_square", 100.f, 2.f);
    auto big2 = dr::Sprites::Load("red_square", 100.f, 2.f);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->texture, big2->texture);
    EXPECT_EQ(big->texture->width(), 200);
    // Twice the pixels at twice the scale: 200 / (100 * 2) is still 1 unit.
    EXPECT_FLOAT_EQ(big->worldSize().x, 1.f);
    EXPECT_EQ(dr::Textures::DecodeCount(), before + 1);
    // Asking for the surface forces the second decode; the two loads and the size checks above
    // caused none.
    ASSERT_TRUE(big->texture->surface());
    EXPECT_EQ(big->texture->surface()->w, 200);
    EXPECT_EQ(dr::Textures::DecodeCount(), before + 2);
}

TEST_F(SpriteLoading, EveryGameSvgDeclaresTheSizeItIsRasterisedAt) {
    // Sprite sizes, bounds and hulls are known before any pixel exists, so the declared size
    // must be the rasteriser's, at the natural size and fitted to other boxes.
    int checked = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(DEEPRUN_SOURCE_DIR "/assets")) {
        if (entry.path().extension() != ".svg") continue;
        const std::string file = entry.path().string();
        const auto natural = dr::ReadSvgSize(file);
        ASSERT_TRUE(natural) << file;
        // SDL_image's own result at natural size is the reference for the computed size.
        SDL_Surface* plain = IMG_Load(file.c_str());
        ASSERT_TRUE(plain) << file;
        int w = 0, h = 0;
        // A box of 0 by 0 stands for the natural size.
        dr::RasterSize(*natural, 0, 0, w, h);
        EXPECT_EQ(w, plain->w) << file;
        EXPECT_EQ(h, plain->h) << file;
        // A box of the aspect rounded off, as drawn sizes are.
        const int boxW = static_cast<int>(std::lround(plain->w * 0.37f));
        // Rounding each side alone shifts the aspect slightly: a 100 by 50 image gets a box of 37
        // by 19, since 18.5 rounds up. RasterSize must then fit the image into the box just as
        // SDL_image does.
        const int boxH = static_cast<int>(std::lround(plain->h * 0.37f));
        SDL_FreeSurface(plain);
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        SDL_Surface* fitted = IMG_LoadSizedSVG_RW(rw, boxW, boxH);
        // The sized SVG loader does not close the stream it reads from, so the caller does.
        SDL_RWclose(rw);
        ASSERT_TRUE(fitted) << file;
        dr::RasterSize(*natural, boxW, boxH, w, h);
        EXPECT_EQ(w, fitted->w) << file;
        EXPECT_EQ(h, fitted->h) << file;
        SDL_FreeSurface(fitted);
        ++checked;
    }
    // Without this the test would pass when the folder holds no SVG at all.
    EXPECT_GT(checked, 0);
}

TEST_F(SpriteLoading, SvgHeaderSizeIsReadOnlyWhenItIsInPixels) {
    struct Case {
        const char* text;
        float width, height;  // 0 = no size
    };
    // Accepted are either kind of quote, spaces around the equals sign, a px suffix and the
    // attributes in either order. An svg tag inside a comment and the stroke-width attribute must
    // not be mistaken for the real thing. Other units, percentages, a zero or missing side and a
    // longer tag name give no size.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="440" height="140">)", 440, 140},
        {"<?xml version='1.0'?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
         "<svg height='20.5px' width = '10'><rect/></svg>",
         10, 20.5f},
        {R"(<svg stroke-width="3" width="8" height="9">)", 8, 9},
        {R"(<svg width="10mm" height="10mm">)", 0, 0},
        {R"(<svg width="100%" height="50">)", 0, 0},
        {R"(<svg viewBox="0 0 10 10">)", 0, 0},
        {R"(<svg width="0" height="10">)", 0, 0},
        {R"(<svgx width="1" height="1">)", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        const auto size = dr::ParseSvgSize(c.text);
        // A zero width marks text that must yield no size, so there is nothing to dereference
        // afterwards.
        if (c.width == 0.f) {
            EXPECT_FALSE(size) << c.text;
            continue;
        }
        ASSERT_TRUE(size) << c.text;
        EXPECT_FLOAT_EQ(size->width, c.width) << c.text;
        EXPECT_FLOAT_EQ(size->height, c.height) << c.text;
    }
}

TEST_F(SpriteLoading, SvgWithoutDeclaredSizeIsRasterisedAtLoad) {
    const auto dir = std::filesystem::temp_directory_path() / "deeprun_svg_sizes";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "no_size.svg").string();
    {
        // The inner scope closes the stream, so the whole text is on disk before the texture is
        // loaded.
        std::ofstream out(file);
        out << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 20">)"
            << R"(<rect width="30" height="20" fill="#00ff00"/></svg>)";
    }
    dr::Textures::Clear();
    // A viewBox alone does not count as a declared size, so the image has to be rasterised at once
    // to learn that it is 30 by 20.
    auto tex = dr::Textures::Load(file);
    ASSERT_TRUE(tex);
    EXPECT_TRUE(tex->rasterised());
    EXPECT_EQ(tex->width(), 30);
    EXPECT_EQ(tex->height(), 20);
    EXPECT_NEAR(tex->GetPixel(15, 10).g, 1.f, 0.01f);
    dr::Textures::Clear();
    std::filesystem::remove_all(dir);
}

// A name loaded again is served from the cache, unless the resource folders changed meanwhile:
// then the name is looked up afresh and may find another file, or none.
TEST_F(SpriteLoading, SameNameIsResolvedAgainAfterTheResourceFoldersChange) {
    const auto base = std::filesystem::temp_directory_path() / "deeprun_texture_roots";
    // Both folders get the same relative name, art/box.svg, and differ only in the width, which
    // tells the test which file was found.
    const auto write = [&](const char* folder, int width) {
        std::filesystem::create_directories(base / folder / "art");
        std::ofstream out(base / folder / "art" / "box.svg");
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width
            << "\" height=\"8\"><rect width=\"" << width << "\" height=\"8\"/></svg>";
    };
    write("a", 10);
    write("b", 20);
    const auto roots = dr::Resources::Roots();

    dr::Resources::SetRoots({(base / "a").string()});
    auto first = dr::Textures::Load("art/box");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 10);
    EXPECT_EQ(dr::Textures::Load("art/box"), first);
    // A factor this close to 1 must still hit the same cache entry: 10 pixels become 10.001, not a
    // whole pixel more.
    EXPECT_EQ(dr::Textures::Load("art/box", 1.f + 1e-4f), first);

    // The texture from the first folder is still held by the test, so a width of 20 shows that the
    // name was resolved again and not answered from the cache.
    dr::Resources::SetRoots({(base / "b").string()});
    auto second = dr::Textures::Load("art/box");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width(), 20);

    // This folder is never created, so the lookup must fail even though the name was found twice
    // before.
    dr::Resources::SetRoots({(base / "none").string()});
    {
        dr::LogCapture log;
        EXPECT_EQ(dr::Textures::Load("art/box"), nullptr);
        EXPECT_TRUE(log.Contains("Texture not found: art/box"));
    }

    dr::Resources::SetRoots(roots);
    dr::Textures::Clear();
    std::filesystem::remove_all(base);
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
    // Fallbacks are not shared, so a test can change the pivot of one sprite without affecting
    // another.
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
    // Frames are only rectangles on one shared texture, so pixel positions count from the sheet's
    // edge: x = 150 is the middle of the second frame.
    EXPECT_EQ(frames[0]->texture, frames[1]->texture);
    EXPECT_NEAR(frames[1]->texture->GetPixel(150, 50).b, 1.f, 0.01f);
    // Zero columns give an empty list, not a failure.
    EXPECT_TRUE(dr::Sprites::LoadSheet("sheet", 0, 1).empty());
    // A 2 by 2 grid has four cells; the last argument stops the cutting after three.
    EXPECT_EQ(dr::Sprites::LoadSheet("sheet", 2, 2, 3).size(), 3u);
}

TEST_F(SpriteLoading, GameArtLoads) {
    // Every sprite of the game is an SVG that the rasteriser must read.
    auto coin = dr::Sprites::Load("sprites/run/coin_0");
    ASSERT_TRUE(coin);
    // The sprite is named after the last part of the path, without its folders.
    EXPECT_EQ(coin->name, "coin_0");
    EXPECT_GT(coin->texture->width(), 0);
}

// WarmUp returns how many textures still wait for their pixels, so 0 means that all are done.
// Clearing the cache first makes red_square the only one waiting, which the expected count of 1
// relies on.
TEST_F(SpriteLoading, WarmUpRasterisesWaitingTexturesWithinItsBudget) {
    dr::Textures::Clear();
    auto a = dr::Sprites::Load("red_square");
    ASSERT_TRUE(a);
    ASSERT_FALSE(a->texture->rasterised());
    EXPECT_EQ(dr::Textures::WarmUp(nullptr, 0.0), 1u);  // no time: still waiting
    EXPECT_FALSE(a->texture->rasterised());
    EXPECT_EQ(dr::Textures::WarmUp(nullptr, 1000.0), 0u);
    EXPECT_TRUE(a->texture->rasterised());
    const auto decodes = dr::Textures::DecodeCount();
    EXPECT_EQ(dr::Textures::WarmUp(nullptr, 1000.0), 0u);  // nothing new: nothing done
    EXPECT_EQ(dr::Textures::DecodeCount(), decodes);
}

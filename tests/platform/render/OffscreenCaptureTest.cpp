/*
 * Draws small scenes into a surface in memory and probes single pixels to check placement,
 * sorting, emission, flipping, scaled SVG copies and the written PNG. The world origin lands on
 * pixel (160, 90), with rows counted downwards, and the probe positions are worked out from there.
 * A test places its objects, runs a world frame, then takes a shot and frees it. Objects left in
 * the world would show up in the next shot, so the loops destroy theirs at the end of each case.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "RenderFixture.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SizedRasters.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/render/Texture.hpp"
#include "platform/services/Log.hpp"

namespace {

dr::Color PixelAt(SDL_Surface* s, int x, int y) {
    Uint32 px = 0;
    // Rows are pitch bytes apart, which can be more than the width needs. Copying the bytes avoids
    // a misaligned read.
    SDL_memcpy(&px, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
               s->format->BytesPerPixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

// The tolerance of 0.03 is about 7 steps of 255, enough for rounding and blending. Alpha is not
// compared.
void ExpectColor(SDL_Surface* s, int x, int y, dr::Color want) {
    const dr::Color got = PixelAt(s, x, y);
    EXPECT_NEAR(got.r, want.r, 0.03f) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, 0.03f) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, 0.03f) << "at " << x << "," << y;
}

dr::SpriteRenderer* Square(glm::vec3 at, dr::Color color, int order = 0) {
    auto* go = dr::GameObject::Create("Square");
    go->transform().position(at);
    go->transform().localScale({100.f, 100.f, 1.f});  // 2 world units
    auto* r = go->AddComponent<dr::SpriteRenderer>(dr::Sprites::CreateFallback());
    r->color = color;
    r->sortingOrder = order;
    return r;
}

const dr::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kBg{0.2f, 0.2f, 0.2f, 1};

}  // namespace

class OffscreenCapture : public RenderTest {
  protected:
    // The base setup runs first, and the smaller screen and the camera are put on top of the state
    // it leaves.
    void SetUp() override {
        RenderTest::SetUp();
        dr::Screen::SetSize(320, 180);
        MakeCamera()->backgroundColor = kBg;
    }
    // Hands the surface over to the caller, who must free it. It runs no world frame, so new
    // objects need one before the call.
    SDL_Surface* Shot() { return dr::RenderSystem::Get().RenderToSurface(); }
};

TEST_F(OffscreenCapture, SmallSceneIsWrittenAsPngWithTheRightPixels) {
    // Camera: 320 x 180 pixels over 17.78 x 10 units, 18 pixels per unit.
    auto sprite = dr::Sprites::Load("red_square");  // 1 x 1 unit, red
    ASSERT_TRUE(sprite);
    auto* go = dr::GameObject::Create("Sprite");
    // -4 units at 18 pixels each is 72 pixels left of the centre, column 88.
    go->transform().position({-4, 0, 0});
    go->AddComponent<dr::SpriteRenderer>(sprite);

    // A blue triangle mesh at the right, with a plain white texture tinted by its material.
    auto mesh = std::make_shared<dr::Mesh>();
    // Two units wide and high around (4, 0), so on screen it reaches from row 72 at the tip to row
    // 108 at the base.
    mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {0.5f, 1}};
    mesh->triangles = {0, 1, 2};
    auto* m = dr::GameObject::Create("Mesh");
    m->transform().position({4, 0, 0});
    m->AddComponent<dr::MeshFilter>(mesh);
    auto material = std::make_shared<dr::Material>();
    // White times the tint leaves the pure tint, so the probe sees exactly the material's colour.
    material->mainTexture = dr::Texture::Solid("white", 4, 4, dr::Color::White());
    material->color(kBlue);
    m->AddComponent<dr::MeshRenderer>(material);

    // The UI paints over the world.
    const int overlay = dr::RenderSystem::Get().AddOverlay([](dr::Painter& p) {
        // The rectangle is in pixels from the top left corner: (5, 5) is inside it, (5, 20) is
        // below it.
        p.FillRect({0, 0, 20, 10}, kGreen);
    });

    const std::string path =
        (std::filesystem::temp_directory_path() / "deeprun_capture_test.png").string();
    // A file left by an earlier run would otherwise let the load below succeed without a capture.
    std::filesystem::remove(path);
    dr::LogCapture log;
    // This only files the request; the picture is taken while the next frame runs.
    dr::RenderSystem::Get().CaptureNextFrame(path);
    dr::World::Get().Frame(1.f / 60.f);
    // The overlay is held by the render system and not by the world. It is removed before the
    // fatal checks, since one of those would leave the test early and keep it painting in later
    // tests.
    dr::RenderSystem::Get().RemoveOverlay(overlay);
    EXPECT_TRUE(dr::RenderSystem::Get().lastCaptureOk());
    EXPECT_TRUE(log.Contains("Screenshot written: " + path));
    // A request covers one frame only, so later frames do not write the file again.
    EXPECT_FALSE(dr::RenderSystem::Get().capturePending());

    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 180);
    ExpectColor(png, 160 - 72, 90, kRed);   // sprite centre at x = -4 units
    // Row 95 is 5 rows below the middle, where the triangle is about 22 pixels wide.
    ExpectColor(png, 160 + 72, 95, kBlue);  // inside the triangle
    // Four rows above the tip at row 72.
    ExpectColor(png, 160 + 72, 68, kBg);    // above the triangle's tip
    ExpectColor(png, 160, 90, kBg);
    ExpectColor(png, 5, 5, kGreen);
    ExpectColor(png, 5, 20, kBg);
    SDL_FreeSurface(png);
    std::filesystem::remove(path);
}

TEST_F(OffscreenCapture, UnwritablePathIsReportedNotThrown) {
    dr::LogCapture log;
    // The folder does not exist and is not created on demand, so writing fails. The frame must
    // still finish, with the failure shown by the flag and the log line.
    dr::RenderSystem::Get().CaptureNextFrame("/nonexistent-folder/x/shot.png");
    dr::World::Get().Frame(1.f / 60.f);
    EXPECT_FALSE(dr::RenderSystem::Get().lastCaptureOk());
    EXPECT_TRUE(log.Contains("Screenshot could not be written: /nonexistent-folder/x/shot.png"));
}

TEST_F(OffscreenCapture, SortsByLayerThenOrderThenDistance) {
    // front is the colour expected on top where the two squares overlap.
    struct Case {
        const char* what;
        int redOrder, blueOrder;
        float redZ, blueZ;
        const char* redLayer;
        dr::Color front;
    };
    dr::SortingLayers::Define("Front", 10);
    // The camera looks from negative z, so red at z = -1 is nearer than blue at 0, and at z = 1 it
    // is farther. The last case gives red the lower order, so only its layer can bring it forward.
    const Case cases[] = {
        {"higher order in front", 1, 0, 0, 0, "Default", kRed},
        {"lower order behind", -1, 0, 0, 0, "Default", kBlue},
        {"same order: nearer in front", 0, 0, -1, 0, "Default", kRed},
        {"same order: farther behind", 0, 0, 1, 0, "Default", kBlue},
        {"layer beats order", -5, 0, 0, 0, "Front", kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* red = Square({0, 0, c.redZ}, kRed, c.redOrder);
        red->sortingLayerName(c.redLayer);
        // Blue is created second in each case, so the cases that expect red in front cannot pass
        // by creation order alone.
        auto* blue = Square({0.5f, 0, c.blueZ}, kBlue, c.blueOrder);
        dr::World::Get().Frame(1.f / 60.f);
        SDL_Surface* s = Shot();
        ASSERT_NE(s, nullptr);
        // Red covers columns 142 to 178 and blue 151 to 187, so column 165 lies in both.
        ExpectColor(s, 165, 90, c.front);
        SDL_FreeSurface(s);
        // Immediate destruction, so the next case's frame sees only its own two squares.
        dr::DestroyImmediate(&red->gameObject());
        dr::DestroyImmediate(&blue->gameObject());
    }
}

TEST_F(OffscreenCapture, EmissionKeywordBrightensOnlyWhileOn) {
    auto* r = Square({0, 0, 0}, {0.2f, 0.2f, 0.2f, 1});
    dr::World::Get().Frame(1.f / 60.f);
    dr::Material* m = r->material();
    // The colour alone must have no effect; the first shot is taken with it set but the keyword
    // still off.
    m->SetColor("_EmissionColor", {0.4f, 0.4f, 0.4f, 1});
    SDL_Surface* plain = Shot();
    m->EnableKeyword("_EMISSION");
    // No world frame runs between the two shots, so the keyword has to be read at the time of
    // drawing.
    SDL_Surface* glowing = Shot();
    ExpectColor(plain, 160, 90, {0.2f, 0.2f, 0.2f, 1});
    // Emission is added to the base colour: 0.2 + 0.4 = 0.6.
    ExpectColor(glowing, 160, 90, {0.6f, 0.6f, 0.6f, 1});
    SDL_FreeSurface(plain);
    SDL_FreeSurface(glowing);
}

TEST_F(OffscreenCapture, FlippedAndOffscreenSpritesKeepTheirPicture) {
    // Left half red, right half blue; 18 pixels per unit as above.
    SDL_Surface* halves = SDL_CreateRGBSurfaceWithFormat(0, 36, 36, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(halves);
    SDL_Rect left{0, 0, 18, 36}, right{18, 0, 18, 36};
    SDL_FillRect(halves, &left, SDL_MapRGBA(halves->format, 255, 0, 0, 255));
    SDL_FillRect(halves, &right, SDL_MapRGBA(halves->format, 0, 0, 255, 255));
    auto sprite = std::make_shared<dr::Sprite>();
    sprite->texture = std::make_shared<dr::Texture>("halves", halves);
    sprite->rect = {0, 0, 36, 36};
    // 36 pixels at 18 per unit are 2 units, or 36 screen pixels, so the picture is drawn at its
    // own size and the colours meet in a sharp edge.
    sprite->pixelsPerUnit = 18.f;
    struct Case {
        bool flipX;
        float x;  // world x of the sprite's centre
        dr::Color atLeft, atRight;
    };
    // The sprite covers columns 142 to 178, so 9 pixels either side of the centre is the middle of
    // each half. Flipping about the centred sprite only swaps the colours.
    const Case cases[] = {{false, 0.f, kRed, kBlue}, {true, 0.f, kBlue, kRed}};
    for (const Case& c : cases) {
        auto* go = dr::GameObject::Create("Halves");
        go->transform().position({c.x, 0, 0});
        auto* r = go->AddComponent<dr::SpriteRenderer>(sprite);
        r->flipX = c.flipX;
        dr::World::Get().Frame(1.f / 60.f);
        SDL_Surface* shot = Shot();
        ASSERT_TRUE(shot);
        ExpectColor(shot, 160 - 9, 90, c.atLeft);
        ExpectColor(shot, 160 + 9, 90, c.atRight);
        SDL_FreeSurface(shot);
        // The next case draws at the same place, so this sprite has to be gone first.
        dr::World::Get().DestroyImmediate(go);
    }
    auto* edge = dr::GameObject::Create("Edge");
    // -8.89 * 18 is about -160, which puts the centre on column 0. Only the blue half is in view,
    // so drawing must not be skipped because the sprite's middle is at the edge.
    edge->transform().position({-8.89f, 0, 0});  // the left edge of the view
    edge->AddComponent<dr::SpriteRenderer>(sprite);
    dr::World::Get().Frame(1.f / 60.f);
    SDL_Surface* shot = Shot();
    ASSERT_TRUE(shot);
    ExpectColor(shot, 9, 90, kBlue);
    // The visible half ends at column 18, so column 40 shows that it was neither stretched nor
    // shifted.
    ExpectColor(shot, 40, 90, kBg);
    SDL_FreeSurface(shot);
}

TEST_F(OffscreenCapture, ShrunkSvgSpritesAreDrawnFromACopyAtTheirDrawnSize) {
    // "sheet" is 200 x 100: red left half, blue right half. At 18 pixels per unit a sprite of
    // 100 pixels per unit is drawn at 0.18 of its size: 36 x 18 pixels.
    auto whole = dr::Sprites::Load("sheet");
    const auto frames = dr::Sprites::LoadSheet("sheet", 2, 1);
    ASSERT_TRUE(whole);
    // Fatal, because the case table below reads frames[1].
    ASSERT_EQ(frames.size(), 2u);
    struct Case {
        dr::SpritePtr sprite;
        bool flipX;
        float x;          // world x of the sprite's centre
        int left, right;  // pixel columns probed
        dr::Color atLeft, atRight;
    };
    const Case cases[] = {
        {whole, false, 0.f, 160 - 9, 160 + 9, kRed, kBlue},
        {whole, true, 0.f, 160 - 9, 160 + 9, kBlue, kRed},
        // Half out of the view at the left: its blue half shows at the edge.
        {whole, false, -8.89f, 9, 30, kBlue, kBg},
        // The second frame of the sheet (18 x 18 pixels) is all blue.
        {frames[1], false, 0.f, 160 - 6, 160 + 6, kBlue, kBlue},
    };
    for (const Case& c : cases) {
        auto* go = dr::GameObject::Create("Sheet");
        go->transform().position({c.x, 0, 0});
        auto* r = go->AddComponent<dr::SpriteRenderer>(c.sprite);
        r->flipX = c.flipX;
        dr::World::Get().Frame(1.f / 60.f);
        SDL_Surface* shot = Shot();
        ASSERT_TRUE(shot);
        ExpectColor(shot, c.left, 90, c.atLeft);
        ExpectColor(shot, c.right, 90, c.atRight);
        // The sprite is 18 pixels high and starts at row 81; row 78 would be coloured if it were
        // drawn too large.
        ExpectColor(shot, 160, 90 - 12, kBg);  // above the sprite
        SDL_FreeSurface(shot);
        // The copy at that size is made once and kept.
        const std::size_t made = dr::SizedRasters::MadeCount();
        dr::World::Get().Frame(1.f / 60.f);
        // Taken only for the drawing it causes; the picture itself is thrown away.
        SDL_FreeSurface(Shot());
        // A second draw at an unchanged size has to find the stored copy.
        EXPECT_EQ(dr::SizedRasters::MadeCount(), made);
        dr::World::Get().DestroyImmediate(go);
    }
    // Without this the equal counts above would also hold if no copy had ever been made.
    EXPECT_GT(dr::SizedRasters::MadeCount(), 0u);
}

/*
 * Checks text measuring, wrapping, caching and drawing with the font that fontconfig finds. Glyph
 * sizes depend on that font, so measurements are held against ranges or against each other. The
 * layout and raster counters and the text cache outlive a single test, so a test here compares
 * counter differences or clears the cache before it starts. The world text test sets the screen
 * and camera first, runs one frame and only then renders.
 */
#include "RenderFixture.hpp"
#include "platform/render/Fonts.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/TextMesh.hpp"

#include <SDL.h>

#include <vector>

#include "platform/render/Texture.hpp"

using Text = RenderTest;

TEST_F(Text, MeasuresKoreanAndLatinWithoutADisplay) {
    ASSERT_TRUE(dr::Fonts::Available()) << "no font found through fontconfig";
    EXPECT_NE(dr::Fonts::FontFile().find("CJK"), std::string::npos);
    dr::TextStyle style;
    style.sizePx = 40.f;
    const glm::vec2 latin = dr::Fonts::MeasureText("Deep Run", style);
    const glm::vec2 korean = dr::Fonts::MeasureText("깊은 바다", style);
    EXPECT_GT(latin.x, 100.f);
    EXPECT_LT(latin.x, 300.f);
    EXPECT_GT(latin.y, 40.f);
    // Hangul glyphs are full-width: four of them span about four em.
    EXPECT_GT(korean.x, 3.5f * 40.f);
    // Both strings are a single line in one style, so the script must not change the line height.
    EXPECT_NEAR(korean.y, latin.y, 1.f);
    // Larger and bold texts are wider.
    style.bold = true;
    EXPECT_GT(dr::Fonts::MeasureText("Deep Run", style).x, latin.x);
    // Empty text has no height either, not the height of one blank line.
    EXPECT_EQ(dr::Fonts::MeasureText("", style), glm::vec2(0.f));
}

TEST_F(Text, WrapsAtWordsAndInsideLongWords) {
    dr::TextStyle style;
    style.sizePx = 20.f;
    const std::string text = "미션을 완료하면 코인을 받습니다 and some English words";
    const glm::vec2 one = dr::Fonts::MeasureText(text, style);
    const glm::vec2 wrapped = dr::Fonts::MeasureText(text, style, 150.f);
    EXPECT_LE(wrapped.x, 150.f);
    EXPECT_GT(wrapped.y, 2.f * one.y);
    // Without wrapping in the style the width is ignored; line breaks always count.
    style.wrap = false;
    // `one` was measured before wrap was turned off and without a width, so the flag alone must
    // change nothing.
    EXPECT_EQ(dr::Fonts::MeasureText(text, style, 150.f), one);
    EXPECT_GT(dr::Fonts::MeasureText("a\nb", style).y, 1.5f * dr::Fonts::MeasureText("a", style).y);
    // A word wider than the line is cut between characters, never left overflowing.
    style.wrap = true;
    // Fourteen full-width syllables at 20 px are about 280 px long and hold no space, so only cuts
    // inside the word can fit them into 60 px.
    EXPECT_LE(dr::Fonts::MeasureText("가나다라마바사아자차카타파하", style, 60.f).x, 60.f);
}

TEST_F(Text, UnchangedTextIsLaidOutAndRasterisedOnce) {
    dr::TextStyle style;
    style.sizePx = 31.f;
    // The counters are running totals, so only their growth from here on is compared.
    const auto layouts = dr::Fonts::LayoutCount();
    const auto rasters = dr::Fonts::RasterCount();
    auto a = dr::Fonts::TextTexture("점수 1,234", style);
    for (int i = 0; i < 5; ++i) {
        dr::Fonts::MeasureText("점수 1,234", style);
        EXPECT_EQ(dr::Fonts::TextTexture("점수 1,234", style), a);
    }
    ASSERT_TRUE(a);
    // Six texture requests and five measurements add one layout between them: measuring and
    // drawing share it.
    EXPECT_EQ(dr::Fonts::LayoutCount(), layouts + 1);
    EXPECT_EQ(dr::Fonts::RasterCount(), rasters + 1);
    EXPECT_EQ(static_cast<float>(a->width()), dr::Fonts::MeasureText("점수 1,234", style).x);
    // Another size is another text.
    style.sizePx = 32.f;
    EXPECT_NE(dr::Fonts::TextTexture("점수 1,234", style), a);
}

TEST_F(Text, WorldTextIsDrawnAroundItsAnchor) {
    dr::Screen::SetSize(320, 180);
    MakeCamera()->backgroundColor = dr::Color::Black();
    auto* go = dr::GameObject::Create("Score");
    auto* t = go->AddComponent<dr::TextMesh>();
    // Solid blocks, so the pixel row scanned below meets ink and not the gaps of a letter.
    t->text = "███";
    t->fontSize = 40.f;
    t->color = {1, 1, 0, 1};
    const glm::vec2 size = t->worldSize();
    EXPECT_GT(size.x, 0.5f);
    const dr::Bounds b = t->bounds();
    EXPECT_NEAR(b.center.x, 0.f, 1e-4f);
    EXPECT_NEAR(b.size.x, size.x, 1e-4f);
    dr::World::Get().Frame(1.f / 60.f);
    EXPECT_TRUE(t->isVisible());
    SDL_Surface* s = dr::RenderSystem::Get().RenderToSurface();
    ASSERT_NE(s, nullptr);
    // Somewhere around the centre there are yellow pixels.
    int yellow = 0;
    // Row 90 is the middle of the 180 rows, and columns 140 to 179 surround the middle column,
    // 160, where the world origin is drawn.
    for (int x = 140; x < 180; ++x) {
        Uint32 px = 0;
        SDL_memcpy(&px, static_cast<Uint8*>(s->pixels) + 90 * s->pitch + x * 4, 4);
        Uint8 r, g, bb, a;
        SDL_GetRGBA(px, s->format, &r, &g, &bb, &a);
        if (r > 200 && g > 200 && bb < 60) ++yellow;
    }
    EXPECT_GT(yellow, 10);
    SDL_FreeSurface(s);
}

TEST_F(Text, ATextGoneUnusedLendsItsRasterToTheNextAndShowsTheNewText) {
    dr::TextStyle style;
    style.sizePx = 27.f;
    // Copies row by row, because the pitch may be larger than the visible width, and padding must
    // not enter the comparison.
    auto pixels = [](const dr::Texture& t) {
        std::vector<Uint32> out;
        SDL_Surface* s = t.surface();
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                              y * s->pitch);
            out.insert(out.end(), row, row + s->w);
        }
        return out;
    };
    dr::Fonts::ClearCache();
    // What the counter's next text looks like from a cache that never held another.
    const auto fresh = dr::Fonts::TextTexture("1,024 m", style);
    ASSERT_TRUE(fresh);
    const std::vector<Uint32> expected = pixels(*fresh);
    const int width = fresh->width();
    dr::Fonts::ClearCache();
    // A counter: each value drawn once, then left unused while the run goes on.
    for (const char* value : {"7 m", "88 m", "999 m"})
        ASSERT_TRUE(dr::Fonts::TextTexture(value, style));
    // 200 frames are about 3.3 seconds in which nothing asks for the three values.
    for (int i = 0; i < 200; ++i)
        dr::World::Get().Frame(1.f / 60.f);
    const auto next = dr::Fonts::TextTexture("1,024 m", style);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->width(), width);
    // Comparing every pixel catches remains of an earlier value that the width check would miss.
    EXPECT_EQ(pixels(*next), expected);
    // The old values are drawn anew, right as well.
    const auto again = dr::Fonts::TextTexture("7 m", style);
    ASSERT_TRUE(again);
    EXPECT_LT(again->width(), width);
    EXPECT_NE(pixels(*again), expected);
}

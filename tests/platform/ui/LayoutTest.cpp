#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "UIFixture.hpp"
#include "platform/ui/UI.hpp"

namespace {

struct ScreenCase {
    int width, height;
    // Weight of the height against the width: 0 follows the width alone and 1 the height alone.
    float match;
    float scale;  // expected drawable pixels per canvas unit
};
// "1920x1080Match90": the screen and how far the canvas matches its height, in percent.
std::string ScreenName(const ScreenCase& c) {
    return std::to_string(c.width) + "x" + std::to_string(c.height) + "Match" +
           std::to_string(std::lround(c.match * 100.f));
}
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << ScreenName(c) << ", scale " << c.scale;
}

class CanvasLayoutTest : public UITest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasLayoutTest, AnchorsAndPivotPlaceElementsOnEveryScreen) {
    const ScreenCase c = GetParam();
    dr::Screen::SetSize(c.width, c.height);
    dr::GameObject* canvas = MakeCanvas("Canvas", c.match);
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const float s = c.scale;
    EXPECT_NEAR(canvas->GetComponent<dr::Canvas>()->scaleFactor(), s, 1e-4f);
    // The canvas is as many units wide as the screen holds at this scale. For 1024 x 768 matched
    // to the height that is 1024 / 0.711 = 1440 units, not 1920.
    EXPECT_NEAR(canvas->GetComponent<dr::RectTransform>()->size().x, w / s, 1e-2f);

    // Top-right corner, pivot in that corner, 20 units in from both edges.
    auto* corner = &dr::RectTransform::Of(*dr::GameObject::Create("Corner", &canvas->transform()));
    corner->Place({1.f, 1.f}, {-20.f, -20.f}, {200.f, 100.f});
    const dr::RectF cr = corner->ScreenRect();
    // The left edge is the 20-unit margin plus the 200-unit width away from the right side. At
    // 1280 x 720 that is 1280 - 220 * 2/3 = 1133.3.
    EXPECT_NEAR(cr.x, w - 220.f * s, 1e-2f);
    EXPECT_NEAR(cr.y, 20.f * s, 1e-2f);
    EXPECT_NEAR(cr.w, 200.f * s, 1e-2f);
    EXPECT_NEAR(cr.h, 100.f * s, 1e-2f);

    // Stretched across the bottom with 10-unit margins and a height of 150.
    auto* bar = &dr::RectTransform::Of(*dr::GameObject::Create("Bar", &canvas->transform()));
    bar->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    bar->pivot({0.5f, 0.f});
    bar->offsetMin({10.f, 10.f});
    // Both anchors lie on the bottom edge, so the two offsets are heights above it: from 10 to 160
    // gives a bar 150 units high.
    bar->offsetMax({-10.f, 160.f});
    const dr::RectF br = bar->ScreenRect();
    EXPECT_NEAR(br.x, 10.f * s, 1e-2f);
    EXPECT_NEAR(br.w, w - 20.f * s, 1e-2f);
    EXPECT_NEAR(br.y + br.h, h - 10.f * s, 1e-2f);
    EXPECT_NEAR(br.h, 150.f * s, 1e-2f);

    // A child centred in the bar, pivot at its left edge, offset 30 to the right.
    auto* child = &dr::RectTransform::Of(*dr::GameObject::Create("Child", &bar->transform()));
    child->pivot({0.f, 0.5f});
    child->anchoredPosition({30.f, 0.f});
    child->sizeDelta({50.f, 50.f});
    const dr::RectF chr = child->ScreenRect();
    // The child keeps its default anchors, in the middle of the bar. Equal margins put that middle
    // at half the screen width, and the pivot makes the offset of 30 apply to the left edge: 990
    // on the reference screen.
    EXPECT_NEAR(chr.x, w * 0.5f + 30.f * s, 1e-2f);
    EXPECT_NEAR(chr.y + chr.h * 0.5f, br.y + br.h * 0.5f, 1e-2f);
}

// Mixes the two scales as logarithms, which equals (w / 1920)^(1 - match) * (h / 1080)^match. Both
// sizes have to be positive.
float Blend(float w, float h, float match) {
    return std::exp2(std::log2(w / 1920.f) * (1.f - match) + std::log2(h / 1080.f) * match);
}

INSTANTIATE_TEST_SUITE_P(
    ReferenceAndCommonScreens, CanvasLayoutTest,
    ::testing::Values(ScreenCase{1920, 1080, 0.f, 1.f}, ScreenCase{1920, 1080, 0.9f, 1.f},
                      ScreenCase{1920, 1080, 1.f, 1.f}, ScreenCase{1280, 720, 0.f, 2.f / 3.f},
                      ScreenCase{1280, 720, 0.9f, 2.f / 3.f}, ScreenCase{1280, 720, 1.f, 2.f / 3.f},
                      ScreenCase{1024, 768, 0.f, 1024.f / 1920.f},
                      ScreenCase{1024, 768, 0.9f, Blend(1024.f, 768.f, 0.9f)},
                      ScreenCase{1024, 768, 1.f, 768.f / 1080.f}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return ScreenName(info.param); });

TEST_F(UITest, BlendedMatchLiesBetweenWidthAndHeightScales) {
    // 0.9 on 1024 x 768: mostly the height's 0.711, pulled a little toward the width's 0.533.
    EXPECT_NEAR(Blend(1024.f, 768.f, 0.9f), 0.6909f, 1e-3f);
}

TEST_F(UITest, TransformScalesAboutThePivotAndOffsetsThePlacement) {
    dr::GameObject* canvas = MakeCanvas("Canvas");
    dr::GameObject* button = MakeElement("Button", canvas, {500.f, 500.f}, {200.f, 100.f});
    dr::GameObject* label = MakeElement("Label", button, {0.f, 0.f}, {100.f, 50.f});
    // Anchored to the button's centre with no offset, the label shares the button's centre and
    // should follow it through each change.
    dr::RectTransform::Of(*label).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto& rt = dr::RectTransform::Of(*button);

    button->transform().localScale({1.5f, 1.5f, 1.f});
    const dr::RectF r = rt.ScreenRect();
    EXPECT_NEAR(r.w, 300.f, 1e-3f);
    EXPECT_NEAR(r.x + r.w * 0.5f, 500.f, 1e-3f);  // centre pivot stays put
    // The button's scale reaches its children: 100 * 1.5 = 150.
    EXPECT_NEAR(dr::RectTransform::Of(*label).ScreenRect().w, 150.f, 1e-3f);

    // The scale goes back to one first, otherwise the sizes checked after the turn would be half
    // as large again.
    button->transform().localScale({1.f, 1.f, 1.f});
    button->transform().localPosition({0.f, 30.f, 0.f});
    // The local position is added to the anchored placement: 500 + 30 = 530 above the bottom.
    EXPECT_NEAR(rt.ScreenCenter().y, 1080.f - 530.f, 1e-3f);
    EXPECT_NEAR(dr::RectTransform::Of(*label).ScreenCenter().y, 1080.f - 530.f, 1e-3f);

    // A quarter turn swaps the on-screen bounds.
    button->transform().localPosition({0.f, 0.f, 0.f});
    button->transform().localEulerAngles({0.f, 0.f, 90.f});
    const dr::RectF turned = rt.ScreenRect();
    EXPECT_NEAR(turned.w, 100.f, 1e-2f);
    EXPECT_NEAR(turned.h, 200.f, 1e-2f);
}

// Frames alone move nothing; a moved panel takes its children along and leaves its neighbour
// where it was; a new screen size reaches an element asked for first.
TEST_F(UITest, AMovedPanelTakesItsChildrenAlongAndNothingElse) {
    dr::GameObject* canvas = MakeCanvas("Canvas");
    dr::GameObject* panel = MakeElement("Panel", canvas, {500.f, 500.f}, {400.f, 400.f});
    dr::GameObject* other = MakeElement("Other", canvas, {1500.f, 500.f}, {400.f, 400.f});
    for (int i = 0; i < 3; ++i)
        MakeElement("Item" + std::to_string(i), panel, {50.f, 50.f}, {20.f, 20.f});
    MakeElement("Lone", other, {50.f, 50.f}, {20.f, 20.f});
    // The panel's part first, then the neighbour's.
    auto rects = [&] {
        std::vector<dr::RectF> out;
        for (dr::GameObject* root : {panel, other}) {
            out.push_back(dr::RectTransform::Of(*root).ScreenRect());
            for (dr::Transform* t : root->transform().children())
                out.push_back(t->gameObject().GetComponent<dr::RectTransform>()->ScreenRect());
        }
        return out;
    };
    const std::vector<dr::RectF> settled = rects();
    Frames(5);
    EXPECT_EQ(rects(), settled);

    dr::RectTransform::Of(*panel).anchoredPosition({600.f, 500.f});  // 100 units right
    const std::vector<dr::RectF> moved = rects();
    ASSERT_EQ(moved.size(), 6u);
    for (std::size_t i = 0; i < moved.size(); ++i) {
        dr::RectF expected = settled[i];
        if (i < 4) expected.x += 100.f;  // 1920 x 1080: one pixel per unit
        EXPECT_EQ(moved[i], expected) << i;
    }

    dr::Screen::SetSize(1280, 720);
    EXPECT_NEAR(dr::RectTransform::Of(*other).ScreenRect().x, (1500.f - 200.f) * 2.f / 3.f, 1e-3f);
}

TEST_F(UITest, EveryElementFollowsANewScreenSizeWhateverOrderItIsAskedIn) {
    // A panel in the top-right corner with a button in its lower-left one, as the menus are
    // built; laid out on 1920 x 1080 first.
    dr::GameObject* canvas = MakeCanvas("Canvas");
    dr::GameObject* panel = dr::GameObject::Create("Panel", &canvas->transform());
    dr::RectTransform::Of(*panel).Place({1.f, 1.f}, {-20.f, -20.f}, {400.f, 300.f});
    dr::GameObject* button = dr::GameObject::Create("Button", &panel->transform());
    dr::RectTransform::Of(*button).Place({0.f, 0.f}, {10.f, 10.f}, {100.f, 50.f});
    auto& canvasRect = dr::RectTransform::Of(*canvas);
    auto& panelRect = dr::RectTransform::Of(*panel);
    auto& buttonRect = dr::RectTransform::Of(*button);
    (void)buttonRect.ScreenRect();
    Frames();

    struct Size {
        int w, h;
    };
    // A window made smaller, then full screen on an ultra-wide display, then back.
    for (Size size : {Size{1280, 720}, Size{2560, 1080}, Size{1920, 1080}}) {
        dr::Screen::SetSize(size.w, size.h);
        const float w = static_cast<float>(size.w);
        const float s = w / 1920.f;
        // Top down, as a frame draws: the canvas first, then what lies on it.
        (void)canvasRect.ScreenRect();
        const dr::RectF pr = panelRect.ScreenRect();
        const dr::RectF br = buttonRect.ScreenRect();
        const std::string at = std::to_string(size.w) + "x" + std::to_string(size.h);
        EXPECT_NEAR(pr.x, w - 420.f * s, 1e-2f) << at;
        EXPECT_NEAR(pr.y, 20.f * s, 1e-2f) << at;
        EXPECT_NEAR(br.x, pr.x + 10.f * s, 1e-2f) << at;
        EXPECT_NEAR(br.y + br.h, pr.y + pr.h - 10.f * s, 1e-2f) << at;
        EXPECT_NEAR(br.w, 100.f * s, 1e-2f) << at;
        Frames();
    }
}

TEST_F(UITest, TextShrinksToFitAndGrowsBackWithItsContent) {
    dr::GameObject* canvas = MakeCanvas("Canvas");
    dr::GameObject* go = MakeElement("Label", canvas, {500.f, 500.f}, {300.f, 60.f});
    auto* text = go->AddComponent<dr::Text>();
    text->fontSize(40.f);
    text->wrap(false);
    text->text("Short");
    EXPECT_FLOAT_EQ(text->fittedFontSize(), 40.f);

    // 30 Latin glyphs (no spaces) at 0.55 em: fit 300 units at 18 but not at 19.
    text->text("ThisLabelIsFarTooLongToFitHere");
    EXPECT_FLOAT_EQ(text->fittedFontSize(), 18.f);
    Frames(10);
    EXPECT_FLOAT_EQ(text->fittedFontSize(), 18.f);

    text->text("ThisLabelIsFarTooLongToFitHere");  // the same content keeps its fit
    EXPECT_FLOAT_EQ(text->fittedFontSize(), 18.f);
    text->text(std::string(200, 'W'));
    EXPECT_FLOAT_EQ(text->fittedFontSize(), text->minFontSize());  // never below the minimum
    text->text("Short");  // and back up to the size asked for
    EXPECT_FLOAT_EQ(text->fittedFontSize(), 40.f);
}

// Keeps the last text drawn with its style and box.
class TextCapture : public dr::Painter {
  public:
    void DrawSprite(const dr::Sprite&, const dr::RectF&, dr::Color, float) override {}
    void DrawSpriteFilled(const dr::Sprite&, const dr::RectF&, dr::Color, dr::FillMethod,
                          float) override {}
    void FillRect(const dr::RectF&, dr::Color) override {}
    // The view may not stay valid after the call, so the text is copied into a string. A later
    // call overwrites the earlier one, which suits a tree with a single label.
    void DrawText(std::string_view utf8, const dr::TextStyle& s, const dr::RectF& b,
                  dr::Color) override {
        text = std::string(utf8);
        style = s;
        box = b;
    }
    void PushClip(const dr::RectF&) override {}
    void PopClip() override {}
    std::string text;
    dr::TextStyle style;
    dr::RectF box;
};

TEST_F(UITest, AShrunkTextStillFitsAtTheWholePixelSizeItIsDrawnAt) {
    // At 0.7 of the reference size the canvas fit of 18 is 12.6 px, which a font opened at
    // 13 px would spill.
    dr::Screen::SetSize(1344, 756);
    dr::GameObject* canvas = MakeCanvas("Canvas");
    dr::GameObject* go = MakeElement("Label", canvas, {500.f, 500.f}, {300.f, 60.f});
    auto* text = go->AddComponent<dr::Text>();
    text->fontSize(40.f);
    text->wrap(false);
    text->text("ThisLabelIsFarTooLongToFitHere");
    EXPECT_FLOAT_EQ(text->fittedFontSize(), 18.f);
    TextCapture painter;
    dr::UI::Draw(painter);
    ASSERT_EQ(painter.text, "ThisLabelIsFarTooLongToFitHere");
    EXPECT_FLOAT_EQ(painter.style.sizePx, 12.f);
    EXPECT_LE(dr::TextMeasure::Measure(painter.text, painter.style, 0.f).x, painter.box.w + 0.5f);

    dr::UI::Draw(painter);  // drawn again, the same size
    EXPECT_FLOAT_EQ(painter.style.sizePx, 12.f);
}

TEST_F(UITest, WideScriptTextWrapsToFitItsBox) {
    dr::GameObject* canvas = MakeCanvas("Canvas");
    dr::GameObject* go = MakeElement("Label", canvas, {500.f, 500.f}, {200.f, 200.f});
    auto* text = go->AddComponent<dr::Text>();
    text->fontSize(40.f);
    // The two spaces give the text places to break, and wrapping is left at its default here.
    text->text("\xEC\x83\x81\xEC\xA0\x90 \xEC\x83\x81\xEC\xA0\x90 \xEC\x83\x81\xEC\xA0\x90");
    const float fitted = text->fittedFontSize();
    // Fitting may shrink the text but not enlarge it past the requested size.
    EXPECT_LE(fitted, 40.f);
    dr::TextStyle style;
    style.sizePx = fitted;
    // Measured with the box width as the wrapping limit, so the height covers all the wrapped
    // lines. The half unit allowed below leaves room for rounding.
    const glm::vec2 size = dr::TextMeasure::Measure(text->text(), style, 200.f);
    EXPECT_LE(size.x, 200.5f);
    EXPECT_LE(size.y, 200.5f);
}

}  // namespace

// Controls keep the canvas groups above them and elements keep their computed layout between
// frames; whatever changes above them must still be seen at the next question.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UIFixture.hpp"
#include "platform/ui/CanvasGroupChain.hpp"

namespace {

// Compares exactly, without a tolerance, because both answers derive from the same groups and
// should not differ even by rounding.
void ExpectSameEffect(const dr::CanvasGroup::Effect& got, const dr::CanvasGroup::Effect& want,
                      const std::string& step) {
    EXPECT_EQ(got.alpha, want.alpha) << step;
    EXPECT_EQ(got.interactable, want.interactable) << step;
    EXPECT_EQ(got.blocksRaycasts, want.blocksRaycasts) << step;
}

// Runs one table of changes on a single tree. The steps build on each other, so the expected value
// of a step holds only after all the steps before it.
TEST_F(UITest, ControlsSeeEveryChangeOfTheCanvasGroupsAboveThem) {
    dr::GameObject* canvas = MakeCanvas("Canvas");
    dr::GameObject* panel = MakeElement("Panel", canvas, {500.f, 500.f}, {400.f, 400.f});
    dr::GameObject* other = MakeElement("Other", canvas, {1500.f, 500.f}, {400.f, 400.f});
    // A plain object sits between the panel and the button. Moving it changes the groups above the
    // button while the button's own parent stays the same, so watching the direct parent would not
    // be enough.
    dr::GameObject* holder = dr::GameObject::Create("Holder", &panel->transform());
    dr::Button* button = MakeButton("Button", holder, {50.f, 50.f});
    // With no fade the tint reaches its new colour within the frames run after a step, which
    // allows the exact colour comparison.
    button->colors.fadeDuration = 0.f;
    auto* otherGroup = other->AddComponent<dr::CanvasGroup>();
    otherGroup->interactable = false;
    otherGroup->alpha(0.5f);
    // Filled in by later steps. The lambdas capture these pointers by reference, so a step sees
    // what an earlier one stored.
    dr::CanvasGroup* panelGroup = nullptr;
    dr::CanvasGroup* ownGroup = nullptr;
    Frames();

    struct Step {
        std::string name;
        std::function<void()> change;
        bool interactable;
    };
    const std::vector<Step> steps = {
        {"no group above", [] {}, true},
        {"group added to the panel",
         [&] {
             panelGroup = panel->AddComponent<dr::CanvasGroup>();
             panelGroup->interactable = false;
         },
         false},
        {"its switch set back", [&] { panelGroup->interactable = true; }, true},
        {"switched off again and faded",
         [&] {
             panelGroup->interactable = false;
             // The panel's 0.25 and the other panel's 0.5 tell the two apart when the holder
             // moves. Both make the button not interactable, so the switch alone could not show
             // which group was found.
             panelGroup->alpha(0.25f);
         },
         false},
        {"group disabled", [&] { panelGroup->enabled(false); }, true},
        {"group enabled", [&] { panelGroup->enabled(true); }, false},
        {"moved under the other panel", [&] { holder->transform().SetParent(&other->transform()); },
         false},
        {"moved back", [&] { holder->transform().SetParent(&panel->transform()); }, false},
        {"own group ignores its parents",
         [&] {
             ownGroup = button->gameObject().AddComponent<dr::CanvasGroup>();
             // Cuts the button off from the panel's group, which is still switched off, so the
             // button becomes usable. Destroying this group in the next step brings the panel's
             // group back into effect.
             ownGroup->ignoreParentGroups = true;
         },
         true},
        {"own group destroyed at once", [&] { dr::World::Get().DestroyImmediate(ownGroup); },
         false},
        {"panel group destroyed at the frame's end",
         [&] {
             // Destroy waits for the end of the frame, so frames run here to let the group go. The
             // frames run by the loop then update the button's state and tint without it.
             dr::World::Get().Destroy(panelGroup);
             Frames();
         },
         true},
        {"holder moved straight under the canvas",
         [&] { holder->transform().SetParent(&canvas->transform()); }, true},
        {"canvas made not interactable",
         [&] { canvas->AddComponent<dr::CanvasGroup>()->interactable = false; }, false},
    };
    // Lives across all the steps on purpose: a new chain for each step would have nothing stale to
    // get wrong.
    dr::CanvasGroupChain chain;
    for (const Step& step : steps) {
        step.change();
        // The state and the tint are brought up to date as frames run, so they are compared only
        // after this.
        Frames();
        EXPECT_EQ(button->IsInteractable(), step.interactable) << step.name;
        EXPECT_EQ(button->CurrentState() == dr::Selectable::State::Disabled, !step.interactable)
            << step.name;
        EXPECT_EQ(button->targetGraphic->tint(),
                  step.interactable ? button->colors.normalColor : button->colors.disabledColor)
            << step.name;
        const dr::GameObject& go = button->gameObject();
        // The reused chain has to agree with the static lookup on alpha and raycast blocking too,
        // which the checks on the button do not cover.
        ExpectSameEffect(chain.EffectOn(go), dr::CanvasGroup::EffectOn(go), step.name);
    }
}

TEST_F(UITest, AGroupFarAboveADeepControlStillCounts) {
    dr::GameObject* canvas = MakeCanvas("Canvas");
    auto* group = canvas->AddComponent<dr::CanvasGroup>();
    dr::GameObject* parent = canvas;
    // Puts 40 plain objects between the canvas and the button, so the group is 41 parents up and a
    // search with a small depth limit would miss it.
    for (int i = 0; i < 40; ++i)
        parent = dr::GameObject::Create("Level" + std::to_string(i), &parent->transform());
    dr::Button* button = MakeButton("Deep", parent, {50.f, 50.f});
    EXPECT_TRUE(button->IsInteractable());
    // This is a plain field with no setter to announce the change, and no frame runs before the
    // next question. A kept list of groups therefore has to read the switch each time it is asked.
    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    group->enabled(false);
    EXPECT_TRUE(button->IsInteractable());
}

struct Tree {
    dr::GameObject *canvas, *panel, *holder, *other;
};

struct LayoutChange {
    // Also becomes the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    std::string name;
    // Changes the tree after the child's layout has been computed once.
    std::function<void(const Tree&)> change;
    dr::RectF expected;  // the child's screen rectangle afterwards
};

// GoogleTest finds this through the namespace of LayoutChange and prints the name, not the raw
// bytes of the struct, when a case fails.
void PrintTo(const LayoutChange& c, std::ostream* os) {
    *os << c.name;
}

class LayoutCacheTest : public UITest, public ::testing::WithParamInterface<LayoutChange> {};

// Canvas at scale 1 on 1920 x 1080; Panel (400 x 400, centred at 500, 500) holds a plain object
// (no rectangle of its own) that holds the 20 x 20 child, anchored at the panel's lower-left
// corner plus (50, 50): centred at (350, 350), on screen at (340, 720).
TEST_P(LayoutCacheTest, AChangeAboveAnElementMovesItsRectangle) {
    const LayoutChange& c = GetParam();
    dr::GameObject* canvas = MakeCanvas("Canvas");
    dr::GameObject* panel = MakeElement("Panel", canvas, {500.f, 500.f}, {400.f, 400.f});
    dr::GameObject* other = MakeElement("Other", canvas, {1500.f, 500.f}, {400.f, 400.f});
    dr::GameObject* holder = dr::GameObject::Create("Holder", &panel->transform());
    dr::GameObject* child = MakeElement("Child", holder, {50.f, 50.f}, {20.f, 20.f});
    auto& rt = dr::RectTransform::Of(*child);
    Frames();
    // Asking before the change is what fills the kept layout. Without it the test would compute
    // everything fresh and prove nothing about stale values.
    const dr::RectF before = rt.ScreenRect();
    EXPECT_NEAR(before.x, 340.f, 1e-3f);
    EXPECT_NEAR(before.y, 720.f, 1e-3f);
    (void)rt.ScreenRect();  // asked again with nothing changed

    c.change(Tree{canvas, panel, holder, other});
    // No frame runs between the change and this question, so the element has to notice the change
    // when asked.
    const dr::RectF r = rt.ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.w, c.expected.w, 1e-3f);
    EXPECT_NEAR(r.h, c.expected.h, 1e-3f);
    // Still the same after frames have passed.
    Frames(2);
    const dr::RectF again = rt.ScreenRect();
    // Exact comparison: with nothing changed, the frames in between may not shift the result even
    // by rounding.
    EXPECT_EQ(again.x, r.x);
    EXPECT_EQ(again.y, r.y);
    EXPECT_EQ(again.w, r.w);
}

// Expects the holder to have a first child with a rectangle already on it, since neither lookup is
// checked for null.
dr::RectTransform& ChildOf(dr::GameObject& holder) {
    return *holder.transform().GetChild(0)->gameObject().GetComponent<dr::RectTransform>();
}

// Canvas scale of 1280 x 720 against 1920 x 1080. The child's top edge is 360 units above the
// bottom, so on the smaller screen it lies at 720 - 360 * 2/3 = 480 from the top.
const float kThird = 2.f / 3.f;

INSTANTIATE_TEST_SUITE_P(
    EveryInputOfTheLayout, LayoutCacheTest,
    ::testing::Values(
        LayoutChange{"PanelMoved",
                     [](const Tree& t) {
                         dr::RectTransform::Of(*t.panel).anchoredPosition({600.f, 500.f});
                     },
                     {440.f, 720.f, 20.f, 20.f}},
        LayoutChange{"PanelResized",
                     [](const Tree& t) {
                         // Around the same centre the lower-left corner moves to (400, 400) and
                         // the child's centre to (450, 450). Its left edge is then 440 and its top
                         // 1080 - 460 = 620.
                         dr::RectTransform::Of(*t.panel).sizeDelta({200.f, 200.f});
                     },
                     {440.f, 620.f, 20.f, 20.f}},
        LayoutChange{"PanelAnchoredElsewhere",
                     [](const Tree& t) {
                         // The offset of (500, 500) now counts from the canvas centre (960, 540).
                         // The panel's centre becomes (1460, 1040), its corner (1260, 840) and the
                         // child's centre (1310, 890).
                         dr::RectTransform::Of(*t.panel).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                     },
                     {1300.f, 180.f, 20.f, 20.f}},
        LayoutChange{"PanelScaledThroughItsTransform",
                     [](const Tree& t) {
                         // The child's centre is 150 left of and below the panel's pivot. Doubled,
                         // that is 300, so it lands at (200, 200) with a size of 40.
                         t.panel->transform().localScale({2.f, 2.f, 1.f});
                     },
                     {180.f, 860.f, 40.f, 40.f}},
        LayoutChange{
            "HolderMovedUnderAnotherPanel",
            [](const Tree& t) { t.holder->transform().SetParent(&t.other->transform(), false); },
            {1340.f, 720.f, 20.f, 20.f}},
        LayoutChange{"HolderGainsARectangle",
                     [](const Tree& t) { dr::RectTransform::Of(*t.holder); },
                     {490.f, 570.f, 20.f, 20.f}},
        LayoutChange{"HolderLosesItsRectangle",
                     [](const Tree& t) {
                         (void)dr::RectTransform::Of(*t.holder).ScreenRect();
                         (void)ChildOf(*t.holder).ScreenRect();
                         // Both rectangles were asked for first, so the child holds a layout based
                         // on the holder. After the removal it has to measure from the panel
                         // again.
                         dr::World::Get().DestroyImmediate(
                             t.holder->GetComponent<dr::RectTransform>());
                     },
                     {340.f, 720.f, 20.f, 20.f}},
        LayoutChange{"ScreenResized",
                     [](const Tree&) { dr::Screen::SetSize(1280, 720); },
                     {340.f * kThird, 720.f - 360.f * kThird, 20.f * kThird, 20.f * kThird}},
        LayoutChange{"ScalerSetToAConstantSize",
                     [](const Tree& t) {
                         auto* scaler = t.canvas->GetComponent<dr::CanvasScaler>();
                         scaler->uiScaleMode = dr::CanvasScaler::Mode::ConstantPixelSize;
                         // Everything doubles from the lower-left corner: the centre goes to (700,
                         // 700), and the top edge lies 1080 - 720 = 360 from the top.
                         scaler->scaleFactor = 2.f;
                     },
                     {680.f, 360.f, 40.f, 40.f}},
        LayoutChange{"ScalerRemoved",
                     [](const Tree& t) {
                         auto* scaler = t.canvas->GetComponent<dr::CanvasScaler>();
                         scaler->uiScaleMode = dr::CanvasScaler::Mode::ConstantPixelSize;
                         // At the reference size the scale is 1 with or without a scaler, so a
                         // scale of 2 is set and laid out first to make the removal visible.
                         scaler->scaleFactor = 2.f;
                         (void)ChildOf(*t.holder).ScreenRect();
                         dr::World::Get().DestroyImmediate(scaler);
                     },
                     {340.f, 720.f, 20.f, 20.f}}),
    [](const ::testing::TestParamInfo<LayoutChange>& info) { return info.param.name; });

}  // namespace

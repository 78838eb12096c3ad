/*
 * Opens the menu views at several window sizes and compares rectangles in screen pixels: nothing
 * may stick out and nothing may overlap. The fixture fills the profile with long values, a test
 * sets the screen size and pushes a view, frames run until the entry animation has ended, and
 * Check reads the settled rectangles. One test sets the size before a view opens, the other
 * changes it under an open view. Both empty the view stack after a round, so the next one starts
 * without leftovers.
 */
#include <string>
#include <vector>

#include "ScreenTestSupport.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "ui/screens/UIControls.hpp"
#include "ui/screens/UIResult.hpp"
#include "ui/screens/UISettings.hpp"
#include "ui/screens/UIShop.hpp"
#include "ui/screens/UIStart.hpp"

namespace {

using screen_test::ScreenTest;

struct Screen {
    int width, height;
};

// Every button lies on the screen and apart from every other, and so do the screens' blocks.
// (Whether the texts fit is measured with the real fonts in RenderedTextTest.)
class Layout : public ScreenTest {
  protected:
    // The base SetUp has to come first: it creates the profile that user() returns and builds the
    // views.
    void SetUp() override {
        ScreenTest::SetUp();
        // Long texts everywhere: three missions, big numbers, a finished mission to claim.
        for (int id : {10, 21, 23})
            user().missionGroup.missionDatas.Add(id, MissionData(id, 123456));
        user().coin = 1234567;
        user().stagePlay.bestScore = 123456.7f;
        user().stagePlay.lastScore = 98765.4f;
        for (int id : {1, 2, 3})
            user().SetProjectileAmount(id, 999);
    }

    // Content of a scrolling list may lie beyond the screen edge, so Check treats it apart from
    // the fixed parts.
    static bool InsideScroll(dr::GameObject& go) {
        return go.GetComponentInParent<dr::ScrollRect>() != nullptr;
    }

    // Works in two passes, first over the buttons at any depth, then over the view's direct
    // children. The label goes into each failure message, as the same check runs for many sizes
    // and languages.
    void Check(UIView& view, const std::string& where) {
        std::vector<dr::Button*> buttons;
        view.gameObject().GetComponentsInChildren(buttons);
        const float w = static_cast<float>(dr::Screen::width());
        const float h = static_cast<float>(dr::Screen::height());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            dr::GameObject& a = buttons[i]->gameObject();
            const dr::RectF r = dr::RectTransform::Of(a).ScreenRect();
            if (!InsideScroll(a)) {
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= w + 0.5f &&
                            r.y + r.h <= h + 0.5f)
                    << where << ": " << a.name << " leaves the screen";
            }
            // Starting at i + 1 compares each pair once and never a button with itself.
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                dr::GameObject& b = buttons[j]->gameObject();
                // A list button may pass under a fixed one while scrolling, so a pair counts when
                // both are in a list or both are outside.
                if (InsideScroll(a) != InsideScroll(b)) continue;
                const dr::RectF s = dr::RectTransform::Of(b).ScreenRect();
                // Two boxes are apart if one ends before the other begins on either axis. Half a
                // pixel of overlap is let through for rounding: a box ending at 100.4 and one
                // starting at 100 still count as apart.
                const bool apart = r.x + r.w <= s.x + 0.5f || s.x + s.w <= r.x + 0.5f ||
                                   r.y + r.h <= s.y + 0.5f || s.y + s.h <= r.y + 0.5f;
                // Buy and equip share their place on a card, one shown at a time.
                const bool sameSlot = a.transform().parent() == b.transform().parent() &&
                                      a.name.starts_with("Buy") && b.name.starts_with("Equip");
                EXPECT_TRUE(apart || sameSlot) << where << ": " << a.name << " overlaps " << b.name;
            }
        }
        // The screen's own blocks (cards, panels, lists) lie on the screen and apart.
        std::vector<dr::GameObject*> blocks;
        for (dr::Transform* child : view.transform().children()) {
            dr::GameObject& go = child->gameObject();
            const dr::RectF r = dr::RectTransform::Of(go).ScreenRect();
            // A child that covers the whole screen, such as a backdrop, would overlap everything
            // else.
            const bool fullScreen = r.w >= w - 0.5f && r.h >= h - 0.5f;
            // Hidden children take no room, and buttons went through the first pass already.
            if (!go.activeSelf() || fullScreen || go.GetComponent<dr::Button>()) continue;
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= w + 0.5f &&
                        r.y + r.h <= h + 0.5f)
                << where << ": " << go.name << " leaves the screen " << r.x << "," << r.y << " "
                << r.w << "x" << r.h;
            for (dr::GameObject* other : blocks) {
                const dr::RectF s = dr::RectTransform::Of(*other).ScreenRect();
                EXPECT_TRUE(r.x + r.w <= s.x + 0.5f || s.x + s.w <= r.x + 0.5f ||
                            r.y + r.h <= s.y + 0.5f || s.y + s.h <= r.y + 0.5f)
                    << where << ": " << go.name << " overlaps " << other->name;
            }
            // Added after the comparison, so a block meets the earlier ones and not itself.
            blocks.push_back(&go);
        }
    }
};

TEST_F(Layout, EveryScreenKeepsItsPartsOnScreenAndApartFromFourThirdsToUltraWide) {
    const Screen screens[] = {{1440, 1080}, {1920, 1080}, {2520, 1080}, {1024, 768}};
    // Two languages by four sizes give eight rounds of five views, which is forty layouts.
    for (auto language : {LocalManager::Language::Kr, LocalManager::Language::En}) {
        LocalManager::instance().curLanguage(language);
        for (const Screen& screen : screens) {
            // Set before the pushes, so that each view opens at this size.
            dr::Screen::SetSize(screen.width, screen.height);
            const std::string where = std::string(LocalManager::LanguageName(language)) + " " +
                                      std::to_string(screen.width) + "x" +
                                      std::to_string(screen.height);
            // Each view is checked where its entry animation leaves it.
            auto settled = [](UIView& view) -> UIView& {
                Frames(40);
                return view;
            };
            Check(settled(Push<UIStart>()), where + " start");
            Check(settled(Push<UIResult>()), where + " result");
            Check(settled(Push<UIShop>()), where + " shop");
            Check(settled(Push<UISettings>()), where + " settings");
            Check(settled(Push<UIControls>()), where + " controls");
            // The five views were pushed on top of one another; the stack is emptied before the
            // size changes again.
            views_->RemoveAll();
            Frames();
        }
    }
}

TEST_F(Layout, AScreenOnShowLaysItselfOutAgainWhenTheWindowChangesSize) {
    // Full screen and back, and a window dragged narrow: no screen is pushed again.
    const Screen sizes[] = {{2520, 1080}, {1280, 720}, {1024, 768}, {1920, 1080}};
    // The unary plus turns each captureless lambda into a plain function pointer. Without it every
    // lambda has its own type and the braced list has no common element type to loop over.
    for (auto show : {+[](UIManager& v) -> UIView* { return v.PushView<UIStart>(); },
                      +[](UIManager& v) -> UIView* { return v.PushView<UIResult>(); },
                      +[](UIManager& v) -> UIView* { return v.PushView<UIShop>(); },
                      +[](UIManager& v) -> UIView* { return v.PushView<UISettings>(); }}) {
        // Each view opens at the same size, whatever the last round ended with; the last entry of
        // sizes brings it back there.
        dr::Screen::SetSize(1920, 1080);
        UIView* view = show(*views_);
        ASSERT_NE(view, nullptr);
        Frames(40);
        for (const Screen& screen : sizes) {
            dr::Screen::SetSize(screen.width, screen.height);
            // The canvas first, as the frame's drawing brings it up to date.
            (void)dr::RectTransform::Of(*canvas_).ScreenRect();
            Frames();
            Check(*view, view->gameObject().name + " resized to " + std::to_string(screen.width) +
                             "x" + std::to_string(screen.height));
        }
        views_->RemoveAll();
        Frames();
    }
}

}  // namespace

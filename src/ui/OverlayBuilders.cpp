/*
 * Creates the title intro and the loading overlay under the canvas and fills in the references
 * that UITitle and UILoading later fade and switch. Children are added back to front, so the order
 * of creation decides what covers what: the title's curtain comes last because it has to hide the
 * logo and the button at first.
 */
#include "ui/OverlayBuilders.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "ui/BuildScope.hpp"
#include "ui/LoadingSpinner.hpp"
#include "ui/TitleCurtain.hpp"
#include "ui/UILoading.hpp"
#include "ui/UITitle.hpp"
#include "ui/screens/ScreenWidgets.hpp"

namespace {

using namespace screen_ui;

}  // namespace

UITitle& BuildUITitle(dr::GameObject& canvas) {
    const ui::BuildScope scope;
    UITitle& title = ViewRoot<UITitle>(canvas, "UITitle");
    dr::GameObject& root = title.gameObject();
    title.canvasGroup = root.AddComponent<dr::CanvasGroup>();

    // A tap anywhere skips the intro; the start button does the same once it shows.
    dr::GameObject& skipGo = Node(root, "TitleSkip");
    // The clear image draws nothing visible; it gives the button an area that taps can hit.
    dr::Image& skipArea = *skipGo.AddComponent<dr::Image>();
    skipArea.color = dr::Color::Clear();
    dr::Button& skip = *skipGo.AddComponent<dr::Button>();
    skip.onClick.AddListener([&title] { title.OnFastClick(); });

    dr::Image& logo =
        ImageAt(root, "TitleLogo", "ui/title_logo", kCenter, {0.f, 140.f}, {1300.f, 360.f});
    // The logo has a canvas group of its own, so it can fade in while the group on the root stays
    // opaque for the final fade of the whole title.
    title.titleCanvasGroup = logo.gameObject().AddComponent<dr::CanvasGroup>();

    dr::Button& start = ButtonAt(root, "TitleStartButton", "ui/btn_pill_normal", kCenter,
                                 {0.f, -260.f}, {440.f, 140.f});
    TextStyle label;
    label.size = 40.f;  // the Korean line is twice as long as the English one
    label.bold = true;
    label.color = kInk;
    dr::Text& startText = LocalTextAt(start.gameObject(), "TitleStartLabel", UITitle::kTapToStartId,
                                      kCenter, {0.f, 4.f}, {390.f, 100.f}, label);
    // UITitle::Start changes the text through this reference when the device has no touch screen.
    title.startLabel = startText.gameObject().GetComponent<UILocalText>();
    start.onClick.AddListener([&title] { title.OnFastClick(); });
    title.startBtn = &start;
    title.startBtnCanvasGroup = start.gameObject().AddComponent<dr::CanvasGroup>();

    // The curtain over everything lets taps through to the skip area.
    dr::GameObject& fadeGo = Node(root, "TitleFade");
    dr::Image& curtain = *fadeGo.AddComponent<dr::Image>();
    // The window shows this same colour before the first frame, so the title takes over without a
    // visible jump.
    curtain.color = ui::kTitleCurtainColor;
    curtain.raycastTarget = false;
    title.fadeCanvasGroup = fadeGo.AddComponent<dr::CanvasGroup>();
    return title;
}

UILoading& BuildUILoading(dr::GameObject& canvas) {
    const ui::BuildScope scope;
    UILoading& loading = ViewRoot<UILoading>(canvas, "UILoading");
    dr::GameObject& root = loading.gameObject();
    // UILoading fades this group; without one, Show and Hide would switch the overlay at once.
    loading.canvasGroup = root.AddComponent<dr::CanvasGroup>();
    // The stretched water blocks every tap while the world reloads.
    AddImage(Node(root, "LoadingBackdrop"), "scenery/bg_water");
    dr::Image& spinner =
        ImageAt(root, "LoadingSpinner", "ui/spinner", kCenter, {0.f, 40.f}, {160.f, 160.f});
    // At the component's default 45 degrees per 0.1 s, a full turn takes eight steps, or 0.8 s.
    spinner.gameObject().AddComponent<LoadingSpinner>();
    TextStyle label;
    label.size = 48.f;
    label.color = kFoam;
    LocalTextAt(root, "LoadingLabel", 1002, kCenter, {0.f, -110.f}, {800.f, 80.f}, label);
    return loading;
}

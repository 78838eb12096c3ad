#include "ui/UISceneBuilder.hpp"

#include "game/scripts/AutoReferenceResolutionMatch.hpp"
#include "game/text/HealthPercent.hpp"
#include "game/text/TextTemplates.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/Log.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/RectTransform.hpp"
#include "ui/BuildScope.hpp"
#include "ui/ButtonHints.hpp"
#include "ui/HudBuilders.hpp"
#include "ui/OverlayBuilders.hpp"
#include "ui/PauseOnFocusLoss.hpp"
#include "ui/UIGamePause.hpp"
#include "ui/UIGamePlay.hpp"
#include "ui/UILoading.hpp"
#include "ui/UIManager.hpp"
#include "ui/UITitle.hpp"
#include "ui/UITop.hpp"
#include "ui/screens/ScreenBuilders.hpp"

namespace {

void Register(UIManager& manager, dr::GameObject& viewObject) {
    if (UIView* view = viewObject.GetComponent<UIView>()) {
        manager.RegisterView(*view);
    } else {
        dr::Log::Warning("UI: " + viewObject.name + " has no view and cannot be pushed");
    }
}

}  // namespace

void BuildUserInterface(dr::GameObject& root) {
    // The interface lives with the view stack and survives the restart's scene load, so a
    // reload finds it built already.
    if (UIManager::HasInstance()) {
        UIManager& existing = UIManager::instance();
        if (existing.topUI) return;
        // A bare view stack made before the interface existed cannot hold the views.
        existing.ForceDestroy();
    }

    const ui::BuildScope scope;
    // The view stack makes its whole hierarchy persistent, `root` included.
    dr::GameObject& canvas = *dr::GameObject::Create("Canvas", &root.transform());
    dr::RectTransform::Of(canvas);
    auto* scaler = canvas.AddComponent<dr::CanvasScaler>();
    scaler->uiScaleMode = dr::CanvasScaler::Mode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920.f, 1080.f};
    scaler->matchWidthOrHeight = 1.f;
    canvas.AddComponent<dr::Canvas>();
    canvas.AddComponent<AutoReferenceResolutionMatch>();
    UIManager& manager = *canvas.AddComponent<UIManager>();
    canvas.AddComponent<PauseOnFocusLoss>();
    canvas.DontDestroyOnLoad();

    // Drawing order, back to front: the run's controls, the menu screens, the top bar (its back
    // button serves the shop), the pause view (its backdrop covers the bar, so pause cannot be
    // pushed twice), the damage readout, the title and the loading overlay.
    Register(manager, BuildUIGamePlay(canvas).gameObject());
    Register(manager, BuildUIStart(canvas));
    dr::GameObject& result = BuildUIResult(canvas);
    Register(manager, result);
    Register(manager, BuildUIShop(canvas));
    dr::GameObject& settings = BuildUISettings(canvas);
    Register(manager, settings);
    Register(manager, BuildUIControls(canvas));
    manager.topUI = &BuildUITop(canvas);
    Register(manager, BuildUIGamePause(canvas).gameObject());
    manager.playerDamageText = &TextTemplates::BuildHealthPercent(canvas);
    manager.result = &result;
    manager.Settings = &settings;
    BuildUITitle(canvas);
    manager.loadingUI = &BuildUILoading(canvas);
    AttachButtonHints(canvas);
}

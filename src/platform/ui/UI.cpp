/*
 * Draws the canvases and lets scripts press elements by name. Drawing walks each active root
 * canvas with a visitor that turns cached layout into screen boxes, then adds the focus frame. The
 * scripted calls look an element up, convert its centre to window coordinates and inject pointer
 * events there, so the input takes the same route as a finger. Held pointers live in a shared list
 * from Hold until the matching Release.
 */
#include "platform/ui/UI.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/services/Log.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UIScreen.hpp"
#include "platform/ui/UIWalker.hpp"

namespace dr {
namespace {

// Scripted pointers keep clear of real finger ids.
constexpr int kScriptPointerBase = 0x40000000;

// A scripted pointer that is still down. Its release must use the same id and point as its press.
struct Held {
    std::string name;
    int id;
    glm::vec2 window;
};

struct ScriptState {
    std::vector<Held> held;
    int nextId = 0;
};

ScriptState& Script() {
    static ScriptState s;
    return s;
}

std::vector<Canvas*>& DrawCanvases() {
    static std::vector<Canvas*> list = [] {
        std::vector<Canvas*> v;
        v.reserve(16);
        return v;
    }();
    return list;
}

// Builds the screen box without rotation around the transformed centre and passes the angle
// separately. A 100 by 40 rect with scale 2 on a canvas scaled by 1.5 becomes 300 by 120; centred
// at (400, 300), its box starts at (250, 240). It reads cached layout, so the walk must have
// refreshed the element first.
GraphicDrawArgs ArgsFor(const RectTransform& rt, float alpha) {
    const Affine2& m = rt.cachedToCanvas();
    const RectF& r = rt.cachedRect();
    const glm::vec2 scale = m.Scale();
    const float px = rt.cachedScale();
    const glm::vec2 centre = rt.CanvasToScreen(m.Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f}));
    const float w = r.w * scale.x * px, h = r.h * scale.y * px;
    GraphicDrawArgs a;
    a.box = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    a.rotation = m.AngleDegrees();
    a.pixelScale = scale.y * px;
    a.alpha = alpha;
    return a;
}

class Drawer final : public UIWalker::Visitor {
  public:
    explicit Drawer(Painter& painter) : painter_(painter) {}
    void Element(RectTransform& rt, const WalkState& s) override {
        if (s.alpha <= 0.f) return;
        const int n = rt.graphicCount();
        if (n == 0) return;
        const GraphicDrawArgs args = ArgsFor(rt, s.alpha);
        for (int i = 0; i < n; ++i) {
            Graphic* g = rt.graphic(i);
            if (!g || !g->isActiveAndEnabled()) continue;
            // Caught per graphic, so one that throws is logged and the others are still drawn.
            try {
                g->Draw(painter_, args);
            } catch (const std::exception& e) {
                Log::Error("drawing " + rt.gameObject().name + " failed: " + e.what());
            }
        }
    }
    void PushClip(const RectF& clip) override { painter_.PushClip(clip); }
    void PopClip() override { painter_.PopClip(); }

  private:
    Painter& painter_;
};

void DrawFocus(Painter& painter, Canvas& canvas) {
    EventSystem& es = EventSystem::Get();
    if (!es.focusVisible()) return;
    Selectable* s = es.selected();
    auto* rt = s ? s->gameObject().GetComponent<RectTransform>() : nullptr;
    // The frame is drawn only along with the canvas that owns the control, so canvases drawn later
    // can cover it.
    if (!rt || !s->isActiveAndEnabled() || rt->canvas() != &canvas) return;
    const RectF r = rt->ScreenRect();
    // The thickness follows the canvas scale but never drops below 2: scale 1.5 gives 6, and scale
    // 0.25 gives 2. The strips lie outside the control, and the top and bottom ones are longer by
    // t at each end to fill the corners.
    const float t = std::max(2.f, 4.f * rt->canvasScale());
    const Color c = UI::kFocusColor;
    painter.FillRect({r.x - t, r.y - t, r.w + 2 * t, t}, c);
    painter.FillRect({r.x - t, r.y + r.h, r.w + 2 * t, t}, c);
    painter.FillRect({r.x - t, r.y, t, r.h}, c);
    painter.FillRect({r.x + r.w, r.y, t, r.h}, c);
}

bool Usable(GameObject& go) {
    if (!go.activeInHierarchy() || !go.GetComponent<RectTransform>()) return false;
    if (!CanvasGroup::EffectOn(go).interactable) return false;
    const auto* s = go.GetComponent<Selectable>();
    // A Selectable is optional, so plain elements can be found too; one that is present must be
    // enabled and interactable.
    return !s || (s->enabled() && s->interactable());
}

// Appends every usable match, parents before their children. An inactive object ends the descent,
// since nothing below it can be active in the hierarchy. A match that is not usable is left out,
// but its children are still searched.
void Collect(Transform& t, std::string_view name, std::vector<GameObject*>& out) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    if (go.name == name && Usable(go)) out.push_back(&go);
    for (Transform* child : t.children())
        Collect(*child, name, out);
}

// The object must have a RectTransform, which Usable has checked for everything FindByName
// returns.
glm::vec2 WindowCentre(GameObject& go) {
    return go.GetComponent<RectTransform>()->ScreenCenter() / UIScreen::PointerScale();
}

}  // namespace

void UI::Install() {
    // The static initialiser runs once, so repeated calls do not add a second overlay and draw the
    // UI twice.
    static const bool installed = [] {
        RenderSystem::Get().AddOverlay([](Painter& p) { UI::Draw(p); }, 100);
        return true;
    }();
    (void)installed;
}

void UI::Draw(Painter& painter) {
    auto& canvases = DrawCanvases();
    Canvas::RootCanvases(canvases);
    Drawer drawer(painter);
    for (Canvas* c : canvases) {
        if (!c->isActiveAndEnabled()) continue;
        UIWalker::Walk(*c, drawer);
        DrawFocus(painter, *c);
    }
}

GameObject* UI::FindByName(std::string_view name) {
    std::vector<Canvas*> canvases;
    Canvas::RootCanvases(canvases);
    std::vector<GameObject*> found;
    // Walked backwards because the list is in drawing order, which puts the top-most canvas first
    // among the matches.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->isActiveAndEnabled()) Collect((*it)->transform(), name, found);
    }
    if (found.empty()) return nullptr;
    EventSystem& es = EventSystem::Get();
    for (GameObject* go : found) {
        if (es.IsReachable(*go)) return go;
    }
    // With no reachable match the first one is still returned, so a true result from Tap means
    // that the element was found, not that it received the press.
    return found.front();
}

bool UI::Tap(std::string_view name) {
    GameObject* go = FindByName(name);
    if (!go) {
        Log::Warning("UI: no active, interactable element named '" + std::string(name) + "'");
        return false;
    }
    EventSystem::Get();
    const glm::vec2 p = WindowCentre(*go);
    // Tap and Hold share this counter, so their ids differ until it wraps after 100000 uses.
    const int id = kScriptPointerBase + (Script().nextId++ % 100000);
    Input::InjectPointer(id, p.x, p.y, true);
    Input::InjectPointer(id, p.x, p.y, false);
    return true;
}

bool UI::Hold(std::string_view name) {
    auto& held = Script().held;
    // A second Hold on the same name adds no pointer, so a single Release is enough to end it.
    if (std::any_of(held.begin(), held.end(), [&](const Held& h) { return h.name == name; })) {
        return true;  // already held
    }
    GameObject* go = FindByName(name);
    if (!go) {
        Log::Warning("UI: no active, interactable element named '" + std::string(name) + "'");
        return false;
    }
    EventSystem::Get();
    const glm::vec2 p = WindowCentre(*go);
    const int id = kScriptPointerBase + (Script().nextId++ % 100000);
    held.push_back({std::string(name), id, p});
    Input::InjectPointer(id, p.x, p.y, true);
    return true;
}

bool UI::Release(std::string_view name) {
    auto& held = Script().held;
    // Searches the held list, not the canvases, so an element that has since been hidden or
    // destroyed can still be let go.
    auto it = std::find_if(held.begin(), held.end(), [&](const Held& h) { return h.name == name; });
    if (it == held.end()) {
        Log::Warning("UI: '" + std::string(name) + "' is not held");
        return false;
    }
    // Released where it was pressed: the element may have moved or gone since.
    Input::InjectPointer(it->id, it->window.x, it->window.y, false);
    // Erased last, because the injection above reads the id and point through this iterator.
    held.erase(it);
    return true;
}

}  // namespace dr

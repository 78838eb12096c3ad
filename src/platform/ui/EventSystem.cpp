/*
 * Turns each frame's pointer events, wheel, keys and pad input into handler calls on UI objects,
 * and keeps one focused control for keys and pads. BeginFrame drives it: pointer events first, in
 * their order of arrival, then the wheel, then navigation. Pointers and focus checks share one hit
 * list, hits_, which Raycast rebuilds lazily when a new frame has begun or a handler has run. A
 * hit is turned into a receiver by climbing the parents to the nearest object with an enabled
 * handler. Per-pointer state lives in a slot from the press to the release, held through Refs that
 * are read again after handlers have run.
 */
#include "platform/ui/EventSystem.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/ads/AdSdk.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/services/Log.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UIScreen.hpp"
#include "platform/ui/UIWalker.hpp"

namespace dr {
namespace {

// A group faded this far out is invisible and lets pointers through.
constexpr float kInvisibleAlpha = 0.001f;

// Set by ExecuteOn and cleared by Raycast. A handler may move, hide or destroy elements while
// hits_ holds raw pointers to them, so the next Raycast must rebuild the list even within the same
// frame.
bool g_handlerRan = false;

// Calls fn on every active, enabled component of `go` that implements I.
template <class I, class F>
bool ExecuteOn(GameObject* go, const char* what, F&& fn) {
    // Checked at the call, not just when the target was found: an earlier handler may have
    // deactivated the object since.
    if (!go || !go->activeInHierarchy()) return false;
    bool any = false;
    // A reference to the live list, so size() is read again on each pass and components added by a
    // handler are visited too.
    const auto& list = go->components();
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        auto* handler = dynamic_cast<I*>(c);
        if (!handler || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a handler that throws still counts as having received the event.
        // The catch blocks below log the failure and let the remaining handlers run.
        any = true;
        g_handlerRan = true;
        try {
            fn(*handler);
        } catch (const std::exception& e) {
            Log::Error(std::string(what) + " of " + go->name + " failed: " + e.what());
        } catch (...) {
            Log::Error(std::string(what) + " of " + go->name + " failed");
        }
    }
    return any;
}

// Climbs from `start` to the root and returns the nearest object with an enabled component
// implementing I. A disabled component does not end the search, so its parent may take the event;
// an inactive object does end it, with nullptr. A null start also gives nullptr.
template <class I>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (!go.activeInHierarchy()) return nullptr;
        for (const auto& c : go.components()) {
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return &go;
        }
    }
    return nullptr;
}

// True when `hit` is the target or one of its descendants. A button is often hit through a child
// such as its label, and that must count as reaching the button.
bool IsUnder(GameObject* hit, const GameObject& target) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == &target) return true;
    }
    return false;
}

// Scancodes resolved from key names when the struct is built. ProcessNavigation holds a single
// static instance, so the name lookups are not repeated each frame.
struct NavigationKeys {
    int left = KeyNames::ToScancode("Left");
    int right = KeyNames::ToScancode("Right");
    int up = KeyNames::ToScancode("Up");
    int down = KeyNames::ToScancode("Down");
    int submit = KeyNames::ToScancode("Return");
    int keypadSubmit = KeyNames::ToScancode("KeypadEnter");
    int tab = KeyNames::ToScancode("Tab");
    int leftShift = KeyNames::ToScancode("LeftShift");
    int rightShift = KeyNames::ToScancode("RightShift");
};

// On a move left or right, a control off the focused one's row counts only if it lies within
// about 35 degrees of the move (tan 35 = 0.7): the button below and beside a switch is below it,
// and must not win over the switch at the far end of the row.
constexpr float kOffRowSlope = 0.7f;

// Where a control lies from the focused one in a direction.
struct Reach {
    bool ahead = false;   // its centre lies beyond the focused control's edge (and in the cone)
    bool inLine = false;  // it shares the focused control's row (or column, moving up or down)
    // The distance ahead plus the distance to the side, the side counting little in line.
    float cost = 0.f;
    // From the focused control's leading edge to the control's near and far edges.
    float nearGap = 0.f, farGap = 0.f;
};

// Measures `to` as seen from `from` along the unit vector `dir`. Example moving right: from x
// 0..100 to x 150..250 in the same row gives along = 150 between centres, edge = 50, nearGap = 50
// and farGap = 150. A result with ahead still false means the control is no candidate, and its
// other fields must not be used.
Reach ReachOf(const RectF& from, const RectF& to, glm::vec2 dir) {
    Reach r;
    const glm::vec2 a{from.x + from.w * 0.5f, from.y + from.h * 0.5f};
    const glm::vec2 b{to.x + to.w * 0.5f, to.y + to.h * 0.5f};
    const glm::vec2 d = b - a;
    const float along = glm::dot(dir, d);
    // Half the focused control's extent in the direction of the move, so `along` can be compared
    // with its leading edge instead of its centre.
    const float edge = (std::fabs(dir.x) * from.w + std::fabs(dir.y) * from.h) * 0.5f;
    // The other centre must lie more than half a pixel past the edge. This drops controls behind,
    // overlapping ones whose centre is still inside, and rounding noise at the border.
    if (along <= edge + 0.5f) return r;
    // The 2D cross product with a unit direction gives the perpendicular distance, whichever side
    // the control is on.
    const float side = std::fabs(d.x * dir.y - d.y * dir.x);
    const bool horizontal = std::fabs(dir.x) >= std::fabs(dir.y);
    // In line means the two rectangles overlap on the axis across the move; touching edges do not
    // count.
    r.inLine = horizontal ? from.y < to.y + to.h && to.y < from.y + from.h
                          : from.x < to.x + to.w && to.x < from.x + from.w;
    // The cone applies to left and right moves alone. With along = 100, a side distance of 80
    // exceeds 70 and is rejected, while 60 passes. Up and down moves accept controls at any side
    // distance and leave the choice to the cost.
    if (!r.inLine && horizontal && side > kOffRowSlope * along) return r;
    r.ahead = true;
    // A side distance of 40 adds 4 to the cost in line but 80 off it, so a slight misalignment
    // hardly matters within a row while a sideways jump is expensive.
    r.cost = along + side * (r.inLine ? 0.1f : 2.f);
    const float depth = (std::fabs(dir.x) * to.w + std::fabs(dir.y) * to.h) * 0.5f;
    r.nearGap = along - depth - edge;
    r.farGap = along + depth - edge;
    return r;
}

// A control in line comes before one off it, unless that one lies wholly nearer: Down from a
// switch in the top row is the slider just below it, not the button at the bottom of its column.
bool Beats(const Reach& a, const Reach& b) {
    // With exactly one of the two in line, the gaps decide and the cost is ignored. An in-line
    // control starting 300 ahead loses to an off-line one that ends at 120, but beats one that
    // ends at 350.
    if (a.inLine != b.inLine) return a.inLine ? !(b.farGap < a.nearGap) : a.farGap < b.nearGap;
    return a.cost < b.cost;
}

// Reading order: rows from the top, left to right within a row.
bool ReadsBefore(const RectF& a, const RectF& b) {
    const float ay = a.y + a.h * 0.5f, by = b.y + b.h * 0.5f;
    // Two controls share a row when each one's centre lies above the other's bottom edge. Heights
    // of 40 at y 0 and y 10 share a row (centres 20 and 30); at y 0 and y 30 they do not, as the
    // centre at 50 is below the bottom at 40.
    const bool sameRow = ay < b.y + b.h && by < a.y + a.h;
    if (!sameRow) return ay < by;
    return a.x + a.w * 0.5f < b.x + b.w * 0.5f;
}

bool Contains(const std::vector<GameObject*>& list, const GameObject* go) {
    return std::find(list.begin(), list.end(), go) != list.end();
}

}  // namespace

// The nested statics make the registration with the world part of the one-time initialisation, so
// repeated calls cannot add the system twice.
EventSystem& EventSystem::Get() {
    static EventSystem* system = [] {
        static EventSystem s;
        World::Get().AddSystem(&s);
        return &s;
    }();
    return *system;
}

// clear() keeps a vector's capacity, so reserving here spares allocations in later frames until a
// list outgrows these sizes.
EventSystem::EventSystem() {
    pointers_.reserve(16);
    hits_.reserve(256);
    scratchHovered_.reserve(32);
    canvases_.reserve(16);
}

// Forgets held pointers without sending them a release or an exit, and drops the focus. The public
// tuning values, such as dragThreshold, keep their settings.
void EventSystem::Reset() {
    pointers_.clear();
    hits_.clear();
    hitsDirty_ = true;
    selected_ = nullptr;
    focusVisible_ = false;
    pointerInUse_ = false;
    heldDirection_ = glm::vec2(0.f);
    repeatTimer_ = 0.f;
}

// Collects one entry per hittable element in walk order. Raycast reads the list from the back, so
// the order of the canvases and of the walk decides which element is on top.
void EventSystem::BuildHits() {
    class Collector final : public UIWalker::Visitor {
      public:
        explicit Collector(std::vector<HitItem>& out) : out_(out) {}
        void Element(RectTransform& rt, const WalkState& s) override {
            if (!s.blocksRaycasts || s.alpha <= kInvisibleAlpha) return;
            const int n = rt.graphicCount();
            for (int i = 0; i < n; ++i) {
                const Graphic* g = rt.graphic(i);
                if (g && g->raycastTarget && g->isActiveAndEnabled()) {
                    out_.push_back({&rt, &rt.gameObject(), s.clip, s.clipped});
                    // One raycast-target graphic is enough. Returning here keeps an element with
                    // several graphics from being listed more than once.
                    return;
                }
            }
        }

      private:
        std::vector<HitItem>& out_;
    };
    hits_.clear();
    Canvas::RootCanvases(canvases_);
    Collector collector(hits_);
    for (Canvas* c : canvases_) {
        if (c->isActiveAndEnabled()) UIWalker::Walk(*c, collector);
    }
    hitsDirty_ = false;
}

GameObject* EventSystem::Raycast(glm::vec2 screen, std::vector<GameObject*>* hovered) {
    // Both flags are cleared by the rebuild, so a run of raycasts with no handler in between, as
    // when navigation checks every control, builds the list just once.
    if (hitsDirty_ || g_handlerRan) {
        g_handlerRan = false;
        BuildHits();
    }
    if (hovered) hovered->clear();
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        if (it->clipped && !it->clip.Contains(screen.x, screen.y)) continue;
        Affine2 inverse;
        // An element whose transform has no usable inverse, for instance one scaled to zero,
        // cannot be hit.
        if (!it->rt->cachedInverse(inverse)) continue;
        // The point is taken from screen to canvas to the element's own space, so a rotated or
        // scaled element is tested against its plain local rectangle.
        const glm::vec2 local = inverse.Apply(it->rt->ScreenToCanvas(screen));
        if (!it->rt->cachedRect().Contains(local.x, local.y)) continue;
        if (hovered) {
            // The chain runs up to the root and includes parents that have no graphic, so they can
            // receive enter and exit as well.
            for (Transform* t = &it->go->transform(); t; t = t->parent())
                hovered->push_back(&t->gameObject());
        }
        return it->go;
    }
    return nullptr;
}

// Casts a ray at the centre of the object's rectangle and accepts a hit on the object or a
// descendant. A control with its centre covered or clipped away is unreachable even if its edges
// show.
bool EventSystem::IsReachable(GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) return false;
    return IsUnder(Raycast(rt->ScreenCenter()), go);
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    for (const Pointer& p : pointers_) {
        if (p.id == pointerId) return &p.data;
    }
    return nullptr;
}

Selectable* EventSystem::selected() const {
    return selected_.Get();
}

void EventSystem::SetSelected(Selectable* selectable, bool showFocus) {
    selected_ = selectable;
    // Without a selection there is nothing to highlight, so a null selectable turns the highlight
    // off whatever showFocus says.
    focusVisible_ = showFocus && selectable;
}

void EventSystem::SetDefaultSelected(Selectable* selectable) {
    SetSelected(selectable, !pointerInUse_);
}

// The flag can outlive the control it was set for, so the selection is checked as well.
bool EventSystem::focusVisible() const {
    return focusVisible_ && selected_.Get();
}

// Finds the slot of this id, or else reuses the first free one, or else appends one. The whole
// list is searched before a free slot is taken, since the id may sit behind it. The reference is
// valid until pointers_ grows.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
    Pointer* unused = nullptr;
    for (Pointer& p : pointers_) {
        if (p.id == id) return p;
        if (p.id == kUnusedPointer && !unused) unused = &p;
    }
    if (unused) {
        // A lifted finger's slot, its lists kept so a new touch allocates nothing.
        auto hovered = std::move(unused->data.hovered);
        auto chain = std::move(unused->chain);
        hovered.clear();
        chain.clear();
        *unused = Pointer{};
        // The assignment above replaced the whole slot, so the emptied lists are moved back with
        // their capacity intact.
        unused->data.hovered = std::move(hovered);
        unused->chain = std::move(chain);
    } else {
        unused = &pointers_.emplace_back();
        unused->data.hovered.reserve(32);
        unused->chain.reserve(32);
    }
    unused->id = id;
    unused->data.pointerId = id;
    return *unused;
}

// Compares the objects entered last time (p.chain) with the current list in p.data.hovered and
// sends the difference. Moving from a label to its sibling inside one button exits and enters the
// labels but leaves the button alone, as it is in both lists. The caller must have filled
// p.data.hovered for this same hit.
void EventSystem::UpdateEnter(Pointer& p, GameObject* hit) {
    std::vector<GameObject*>& now = p.data.hovered;
    // A lifted finger is passed as a null hit while the list still holds the last raycast;
    // clearing it makes everything in the chain exit.
    if (!hit) now.clear();
    // Exits first, innermost first; then enters, outermost first.
    for (auto& ref : p.chain) {
        GameObject* go = ref.Get();
        if (go && !Contains(now, go)) {
            ExecuteOn<IPointerExitHandler>(
                go, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
        }
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        GameObject* go = *it;
        const bool known = std::any_of(p.chain.begin(), p.chain.end(),
                                       [go](const Ref<GameObject>& r) { return r.Get() == go; });
        if (!known) {
            ExecuteOn<IPointerEnterHandler>(
                go, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
        }
    }
    // Replaced only after the events went out, since the enter loop above needs the old chain to
    // tell which objects are new.
    p.chain.clear();
    for (GameObject* go : now)
        p.chain.emplace_back(go);
    p.data.pointerEnter = hit;
}

void EventSystem::ProcessPointer(const PointerEvent& e, float pointerScale) {
    // Events arrive in window pixels; everything from here on is in drawable pixels.
    const glm::vec2 pos = e.position * pointerScale;
    Pointer& p = PointerFor(e.id);
    PointerEventData& d = p.data;
    d.delta = pos - d.position;
    d.position = pos;
    d.scrollDelta = glm::vec2(0.f);

    switch (e.kind) {
        case PointerEvent::Kind::Down: {
            // The distance from where this pointer was last seen is not a movement, so a press
            // reports none.
            d.delta = glm::vec2(0.f);
            d.pressPosition = pos;
            d.eligibleForClick = true;
            d.dragging = false;
            GameObject* hit = Raycast(pos, &d.hovered);
            UpdateEnter(p, hit);
            focusVisible_ = false;
            GameObject* press = FindHandler<IPointerDownHandler>(hit);
            GameObject* click = FindHandler<IPointerClickHandler>(hit);
            GameObject* drag = FindHandler<IDragHandler>(hit);
            // An object that handles only clicks still counts as pressed, because the release
            // needs a press target before it sends a click. OnPointerDown itself goes to `press`
            // alone.
            d.pointerPress = press ? press : click;
            d.pointerDrag = drag;
            p.press = d.pointerPress;
            p.click = click;
            p.drag = drag;
            p.held = true;
            // Pressing something that is not a Selectable, or nothing at all, clears the focus.
            selected_ = d.pointerPress ? d.pointerPress->GetComponent<Selectable>() : nullptr;
            if (press) {
                ExecuteOn<IPointerDownHandler>(press, "OnPointerDown",
                                               [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
            }
            // Read through the Ref again, as the down handler that just ran may have destroyed the
            // object.
            if (GameObject* dg = p.drag.Get()) {
                ExecuteOn<IInitializePotentialDragHandler>(
                    dg, "OnInitializePotentialDrag",
                    [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
            }
            break;
        }
        case PointerEvent::Kind::Move: {
            UpdateEnter(p, Raycast(pos, &d.hovered));
            if (!p.held) break;
            GameObject* drag = p.drag.Get();
            const float threshold = dragThreshold * pointerScale;
            if (drag && !d.dragging) {
                const glm::vec2 moved = pos - d.pressPosition;
                // Squared lengths avoid a root. With a threshold of 10 and a pointer scale of 2
                // the limit is 20 drawable pixels, so a move of (12, 16) gives 400 >= 400 and
                // starts the drag.
                if (moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
                    d.dragging = true;
                    d.eligibleForClick = false;
                    ExecuteOn<IBeginDragHandler>(drag, "OnBeginDrag",
                                                 [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
                    // The pressed control lets go: the drag belongs to the scroll view now.
                    GameObject* press = p.press.Get();
                    // An object that is both pressed and dragged keeps its press and gets its
                    // release when the pointer lifts. Clearing p.press for the others keeps them
                    // from being released twice.
                    if (press && press != drag) {
                        ExecuteOn<IPointerUpHandler>(
                            press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                        p.press = nullptr;
                        d.pointerPress = nullptr;
                    }
                }
            }
            if (d.dragging) {
                if (GameObject* dg = p.drag.Get()) {
                    ExecuteOn<IDragHandler>(dg, "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
                }
            }
            break;
        }
        case PointerEvent::Kind::Up: {
            GameObject* hit = Raycast(pos, &d.hovered);
            GameObject* press = p.press.Get();
            if (press) {
                ExecuteOn<IPointerUpHandler>(press, "OnPointerUp",
                                             [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            }
            GameObject* click = p.click.Get();
            // A click needs a press that was not given up to a drag, and the release must resolve
            // to the same click handler as the press did. Sliding off a button and letting go
            // therefore clicks nothing, while ending on another child of it still clicks.
            if (press && click && d.eligibleForClick &&
                FindHandler<IPointerClickHandler>(hit) == click) {
                ExecuteOn<IPointerClickHandler>(
                    click, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
            }
            if (d.dragging) {
                if (GameObject* dg = p.drag.Get()) {
                    ExecuteOn<IEndDragHandler>(dg, "OnEndDrag",
                                               [&](IEndDragHandler& h) { h.OnEndDrag(d); });
                }
            }
            p.held = false;
            p.press = p.click = p.drag = nullptr;
            d.pointerPress = d.pointerDrag = nullptr;
            d.dragging = false;
            d.eligibleForClick = false;
            if (e.id == kMousePointerId) {
                // The mouse stays on screen after a release. The handlers may have changed what
                // lies under it, so the hover is worked out afresh.
                UpdateEnter(p, Raycast(pos, &d.hovered));
            } else {
                // A lifted finger hovers nothing.
                UpdateEnter(p, nullptr);
                p.id = kUnusedPointer;
            }
            break;
        }
    }
}

void EventSystem::ProcessWheel(float pointerScale) {
    const glm::vec2 wheel = Input::MouseWheel();
    if (wheel == glm::vec2(0.f)) return;
    const PointerState* mouse = Input::GetPointer(kMousePointerId);
    if (!mouse) return;
    Pointer& p = PointerFor(kMousePointerId);
    p.data.position = mouse->position * pointerScale;
    p.data.scrollDelta = wheel;
    // No hovered list is passed, so the wheel leaves the enter and exit state as it is.
    GameObject* hit = Raycast(p.data.position);
    if (GameObject* h = FindHandler<IScrollHandler>(hit)) {
        ExecuteOn<IScrollHandler>(h, "OnScroll", [&](IScrollHandler& s) { s.OnScroll(p.data); });
    }
    // The pointer data outlives this call, so the notches are cleared to keep later events from
    // reporting them again.
    p.data.scrollDelta = glm::vec2(0.f);
}

// IsReachable fails for an object without a RectTransform, which is why Navigate and Cycle use
// that component of a valid control without a null check.
bool EventSystem::IsValidFocus(Selectable* s) {
    return s && s->isActiveAndEnabled() && s->IsInteractable() && IsReachable(s->gameObject());
}

void EventSystem::Navigate(glm::vec2 direction) {
    if (direction == glm::vec2(0.f)) return;
    Selectable* current = selected_.Get();
    if (!IsValidFocus(current)) current = nullptr;
    // The first key press shows where the focus is before moving it.
    if (current && !focusVisible_) {
        focusVisible_ = true;
        return;
    }
    const glm::vec2 dir = glm::normalize(direction);
    const glm::vec2 screenCentre = UIScreen::Size() * 0.5f;
    // Without a valid focus the search starts from an empty rectangle at the middle of the screen.
    const RectF from = current ? current->gameObject().GetComponent<RectTransform>()->ScreenRect()
                               : RectF{screenCentre.x, screenCentre.y, 0.f, 0.f};
    Selectable* best = nullptr;
    Reach bestReach;
    // Copy-free: validity checks do not change the registry.
    for (Selectable* s : Selectable::AllActive()) {
        if (s == current || !IsValidFocus(s)) continue;
        const RectF to = s->gameObject().GetComponent<RectTransform>()->ScreenRect();
        Reach reach;
        if (current) {
            reach = ReachOf(from, to, dir);
            if (!reach.ahead) continue;
        } else {
            // No focus yet: the control nearest the centre.
            const glm::vec2 d{to.x + to.w * 0.5f - from.x, to.y + to.h * 0.5f - from.y};
            // The squared distance is enough for ranking. inLine stays false for all candidates
            // here, so Beats compares cost alone.
            reach.cost = d.x * d.x + d.y * d.y;
        }
        if (!best || Beats(reach, bestReach)) {
            bestReach = reach;
            best = s;
        }
    }
    if (best) SetSelected(best, true);
}

void EventSystem::Cycle(bool backwards) {
    Selectable* current = selected_.Get();
    if (!IsValidFocus(current)) current = nullptr;
    if (current && !focusVisible_) {
        focusVisible_ = true;
        return;
    }
    const RectF at =
        current ? current->gameObject().GetComponent<RectTransform>()->ScreenRect() : RectF{};
    // The next control in reading order, or the first when none follows (and the reverse).
    Selectable *next = nullptr, *wrap = nullptr;
    RectF nextRect, wrapRect;
    for (Selectable* s : Selectable::AllActive()) {
        if (s == current || !IsValidFocus(s)) continue;
        const RectF r = s->gameObject().GetComponent<RectTransform>()->ScreenRect();
        const bool ahead = !current || (backwards ? ReadsBefore(r, at) : ReadsBefore(at, r));
        // Keeps the closest control on the wanted side, while `wrap` below tracks the extreme of
        // all the others. With A, B, C in reading order and C focused, nothing follows, so Tab
        // goes to A; Shift+Tab from A goes to C.
        if (ahead && (!next || (backwards ? ReadsBefore(nextRect, r) : ReadsBefore(r, nextRect)))) {
            next = s;
            nextRect = r;
        }
        if (!wrap || (backwards ? ReadsBefore(wrapRect, r) : ReadsBefore(r, wrapRect))) {
            wrap = s;
            wrapRect = r;
        }
    }
    if (Selectable* s = next ? next : wrap) SetSelected(s, true);
}

void EventSystem::Submit() {
    Selectable* s = selected_.Get();
    // The focus a screen opened on is pressed even before it was shown.
    if (!IsValidFocus(s)) return;
    focusVisible_ = true;
    ExecuteOn<ISubmitHandler>(&s->gameObject(), "OnSubmit",
                              [](ISubmitHandler& h) { h.OnSubmit(); });
}

void EventSystem::ProcessNavigation() {
    // Looked up by name once: this runs every frame.
    static const NavigationKeys keys;
    glm::vec2 dir{0.f};
    // Opposite keys cancel out, and two adjacent ones give a diagonal that Navigate normalises. Up
    // is negative because screen y points down.
    if (Input::GetKeyByCode(keys.left) || Input::GetButton(GamepadButton::DPadLeft)) dir.x -= 1.f;
    if (Input::GetKeyByCode(keys.right) || Input::GetButton(GamepadButton::DPadRight)) dir.x += 1.f;
    if (Input::GetKeyByCode(keys.up) || Input::GetButton(GamepadButton::DPadUp)) dir.y -= 1.f;
    if (Input::GetKeyByCode(keys.down) || Input::GetButton(GamepadButton::DPadDown)) dir.y += 1.f;
    if (dir == glm::vec2(0.f)) {
        const float sx = Input::GetAxis(GamepadAxis::LeftX),
                    sy = Input::GetAxis(GamepadAxis::LeftY);
        // The stick is read only when keys and d-pad give no direction. It must pass half its
        // travel, and the stronger axis wins, so it yields no diagonals.
        if (std::fabs(sx) > 0.5f || std::fabs(sy) > 0.5f) {
            dir = std::fabs(sx) >= std::fabs(sy) ? glm::vec2(sx > 0 ? 1.f : -1.f, 0.f)
                                                 : glm::vec2(0.f, sy > 0 ? 1.f : -1.f);
        }
    }
    // A new press moves again even when the last frame held the same direction (two quick
    // taps in a row).
    const bool pressed = Input::GetKeyDownByCode(keys.left) ||
                         Input::GetKeyDownByCode(keys.right) || Input::GetKeyDownByCode(keys.up) ||
                         Input::GetKeyDownByCode(keys.down) ||
                         Input::GetButtonDown(GamepadButton::DPadLeft) ||
                         Input::GetButtonDown(GamepadButton::DPadRight) ||
                         Input::GetButtonDown(GamepadButton::DPadUp) ||
                         Input::GetButtonDown(GamepadButton::DPadDown);
    // Letting go also lands here: the zero direction is stored, so the next press counts as a
    // change, and Navigate ignores it.
    if (dir != heldDirection_ || (pressed && dir != glm::vec2(0.f))) {
        heldDirection_ = dir;
        repeatTimer_ = navigationRepeatDelay;
        Navigate(dir);
    } else if (dir != glm::vec2(0.f)) {
        repeatTimer_ -= Time::unscaledDeltaTime();
        if (repeatTimer_ <= 0.f) {
            // Adding the interval rather than setting it carries the overshoot over: a timer at
            // -0.02 becomes 0.10 with an interval of 0.12. The lower bound keeps a zero or
            // negative interval from stalling the countdown below zero.
            repeatTimer_ += std::max(0.01f, navigationRepeatInterval);
            Navigate(dir);
        }
    }
    if (Input::GetKeyDownByCode(keys.tab)) {
        Cycle(Input::GetKeyByCode(keys.leftShift) || Input::GetKeyByCode(keys.rightShift));
    }
    if (Input::GetKeyDownByCode(keys.submit) || Input::GetKeyDownByCode(keys.keypadSubmit) ||
        Input::GetButtonDown(GamepadButton::A)) {
        Submit();
    }
}

void EventSystem::BeginFrame() {
    // Layout and visibility may have changed since the last frame, so the first raycast of this
    // one rebuilds the hit list.
    hitsDirty_ = true;
    const float scale = UIScreen::PointerScale();
    // Under a consent dialog or an advert nothing is pressed, but pointers already down may
    // still move and lift, so that no button stays held.
    const bool blocked = AdSdk::PlayerInputBlocked();
    for (const PointerEvent& e : Input::PointerEvents()) {
        // A finger that answered the dialog is a pointer player too: no focus box on the screen
        // that follows.
        if (e.kind == PointerEvent::Kind::Down) pointerInUse_ = true;
        if (blocked && e.kind == PointerEvent::Kind::Down) continue;
        ProcessPointer(e, scale);
    }
    // Keys and pads (which also count as keys here) take over from the pointer.
    if (Input::anyKeyDown()) pointerInUse_ = false;
    if (blocked) return;
    ProcessWheel(scale);
    ProcessNavigation();
}

}  // namespace dr

/*
 * Computes where a UI element lies in its canvas and on screen, and caches the result. A getter
 * opens a new pass and calls Refresh, which, when an input has moved, updates the parent first and
 * then derives the rectangle, matrices and screen bounds from the parent's. Two checks save work:
 * the pass number stops a second visit within a pass, and StillFresh compares stored counters with
 * the current ones. Setters bump both the pass and the edit counter. Parts on the same object have
 * a separate cache, filled by ScanComponents.
 */
#include "platform/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UIRoster.hpp"
#include "platform/ui/UIScreen.hpp"

namespace dr {
namespace {

// Starts at 1 while a new element's pass_ is 0, so its first Refresh does not return early.
std::uint64_t g_pass = 1;
// Shared by all elements, so each recomputation gets its own number and two roots cannot be
// mistaken for each other.
std::uint64_t g_stamp = 0;
// Changes whenever any element's own values change.
std::uint64_t g_edits = 0;

// What an element's layout is computed from besides its own values and its parent's layout.
struct Inputs {
    glm::vec2 localPosition{0.f}, localScale{1.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec2 rootSize{0.f};
    float scale = 0.f, screenH = 0.f;
};

// Turns the x axis by q and measures its direction in the xy plane, in radians. A quarter turn
// about z sends (1, 0, 0) to (0, 1, 0), which gives pi/2.
float AngleZ(glm::quat q) {
    const glm::vec3 x = q * glm::vec3(1.f, 0.f, 0.f);
    return std::atan2(x.y, x.x);
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return *go.AddComponent<RectTransform>();
}

RectTransform::RectTransform() {
    UIRoster::LayoutChanged();
}

RectTransform::~RectTransform() {
    UIRoster::LayoutChanged();
}

void RectTransform::OnDestroy() {
    UIRoster::LayoutChanged();
}

// An equal value leaves the counters alone, so rewriting the same position each frame costs no
// layout work. A real change must bump g_pass too: without it, an element already visited in this
// pass would keep its old rectangle.
void RectTransform::Set(glm::vec2& field, glm::vec2 v) {
    if (field == v) return;
    field = v;
    ++g_pass;
    ++g_edits;
}

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and position
// 0, offsetMin is -50; setting -30 gives offset 20, size 80 and position 10, so offsetMax stays
// 50.
void RectTransform::offsetMin(glm::vec2 v) {
    const glm::vec2 offset = v - offsetMin();
    sizeDelta(sizeDelta_ - offset);
    anchoredPosition(anchoredPosition_ + offset * (glm::vec2(1.f) - pivot_));
}

void RectTransform::offsetMax(glm::vec2 v) {
    const glm::vec2 offset = v - offsetMax();
    sizeDelta(sizeDelta_ + offset);
    anchoredPosition(anchoredPosition_ + offset * pivot_);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin(min);
    anchorMax(max);
}

// Insets of 10 and 30 give a size delta of -40 and a position of -10, hence offsetMin 10 and
// offsetMax -30.
void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    SetAnchors(glm::vec2(0.f), glm::vec2(1.f));
    pivot(glm::vec2(0.5f));
    sizeDelta(-(insetMin + insetMax));
    anchoredPosition((insetMin - insetMax) * 0.5f);
}

// With both anchors at one point they span nothing, so sizeDelta is the whole size.
void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    SetAnchors(anchor, anchor);
    pivot(anchor);
    anchoredPosition(position);
    sizeDelta(size);
}

void RectTransform::BeginPass() {
    ++g_pass;
}

// Ancestors without a RectTransform are passed over; the nearest one that has it is the layout
// parent.
RectTransform* RectTransform::parentRect() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) return rt;
    }
    return nullptr;
}

void RectTransform::RefreshInPass() {
    Refresh();
}

// Follows rootScaler_, so StillFresh calls it only after the roster check has passed.
bool RectTransform::RootStillFresh() const {
    if (UIScreen::Size() != rootScreen_) return false;
    const CanvasScaler* s = rootScaler_;
    return !s || (static_cast<int>(s->uiScaleMode) == scalerMode_ &&
                  s->referenceResolution == scalerReference_ &&
                  s->matchWidthOrHeight == scalerMatch_ && s->scaleFactor == scalerFactor_);
}

bool RectTransform::StillFresh() {
    // The roster first: it says whether root_ still points at a live element.
    // The root's stamp as well as its screen: once any element has brought the root up to date
    // with a new screen, the screen check alone would pass for every element laid out before.
    return fresh_ && freshRoster_ == UIRoster::Layout() && freshEdits_ == g_edits &&
           freshWorld_ == transform().worldStamp() && root_->RootStillFresh() &&
           root_->stamp_ == freshRootStamp_;
}

// Needs a parent that is already refreshed, because root_ and its stamp are taken over from there.
void RectTransform::MarkFresh(RectTransform* parent) {
    fresh_ = true;
    freshRoster_ = UIRoster::Layout();
    freshEdits_ = g_edits;
    freshWorld_ = transform().worldStamp();
    root_ = parent ? parent->root_ : this;
    freshRootStamp_ = root_->stamp_;
}

void RectTransform::Refresh() {
    if (pass_ == g_pass) return;
    pass_ = g_pass;
    if (StillFresh()) return;
    RectTransform* parent = parentRect();
    Canvas* ownCanvas = parent ? nullptr : gameObject().GetComponent<Canvas>();
    const bool canvasRoot = ownCanvas != nullptr;

    Inputs in;
    if (parent) {
        // Recurses up to the root; ancestors already visited in this pass return at once.
        parent->Refresh();
    } else {
        const UIScreen::Metrics m = UIScreen::Get();
        // Canvas::ScaleFor, with the scaler kept to tell later whether it changed.
        const CanvasScaler* scaler = canvasRoot ? ownCanvas->GetComponent<CanvasScaler>() : nullptr;
        in.scale = scaler ? scaler->ScaleFor(m.size) : 1.f;
        // The canvas is measured in its own units: a 1280 x 720 screen at scale 2 makes a 640 x
        // 360 canvas.
        in.rootSize = m.size / in.scale;
        in.screenH = m.size.y;
        rootScreen_ = m.size;
        rootScaler_ = scaler;
        if (scaler) {
            scalerMode_ = static_cast<int>(scaler->uiScaleMode);
            scalerReference_ = scaler->referenceResolution;
            scalerMatch_ = scaler->matchWidthOrHeight;
            scalerFactor_ = scaler->scaleFactor;
        }
    }
    // A canvas covers the screen whatever its Transform says.
    if (!canvasRoot) {
        const Transform& t = transform();
        in.localPosition = glm::vec2(t.localPosition());
        in.localScale = glm::vec2(t.localScale());
        in.localRotation = t.localRotation();
    }
    MarkFresh(parent);
    stamp_ = ++g_stamp;
    // MarkFresh ran before the new stamp was given, so a root has to store its own stamp again or
    // it would look stale next time.
    if (!parent) freshRootStamp_ = stamp_;

    RectF p;
    Affine2 parentToCanvas;
    if (parent) {
        p = parent->rect_;
        parentToCanvas = parent->toCanvas_;
        scale_ = parent->scale_;
        screenH_ = parent->screenH_;
        canvas_ = parent->canvas_;
    } else {
        p = {0.f, 0.f, in.rootSize.x, in.rootSize.y};
        scale_ = in.scale;
        screenH_ = in.screenH;
        canvas_ = ownCanvas;
    }
    glm::vec2 aMin = anchorMin_, aMax = anchorMax_, delta = sizeDelta_, offset = anchoredPosition_;
    // The anchors are overridden but the pivot is not; it cancels out, as the rectangle starts at
    // -pivot * size and the pivot sits at pivot * size.
    if (canvasRoot) {
        aMin = glm::vec2(0.f);
        aMax = glm::vec2(1.f);
        delta = offset = glm::vec2(0.f);
    }
    const glm::vec2 pMin{p.x, p.y}, pSize{p.w, p.h};
    const glm::vec2 lo = pMin + aMin * pSize, hi = pMin + aMax * pSize;
    // A negative delta larger than the anchor span ends at size zero instead of an inverted
    // rectangle.
    const glm::vec2 sz = glm::max(hi - lo + delta, glm::vec2(0.f));
    const glm::vec2 anchorRef = lo + (hi - lo) * pivot_;
    // Example on x: a parent from -100 to 100, anchors 0 and 1, delta -40, position -10 and pivot
    // 0.5 give size 160 and pivot position -10, so the element runs from -90 to 70 in the parent.
    const glm::vec2 pivotPos = anchorRef + offset + in.localPosition;
    rect_ = {-pivot_.x * sz.x, -pivot_.y * sz.y, sz.x, sz.y};
    // Read from the right: rotate and scale about the pivot, which is the origin of own space,
    // then move to the pivot's place in the parent, then apply the parent's mapping.
    toCanvas_ = parentToCanvas * Affine2::Translate(pivotPos) *
                Affine2::RotateScale(AngleZ(in.localRotation), in.localScale);
    invertible_ = toCanvas_.Invert(fromCanvas_);

    const glm::vec2 corners[4] = {{rect_.x, rect_.y},
                                  {rect_.x + rect_.w, rect_.y},
                                  {rect_.x, rect_.y + rect_.h},
                                  {rect_.x + rect_.w, rect_.y + rect_.h}};
    glm::vec2 mn(1e30f), mx(-1e30f);
    // Rotation or a negative scale can make any corner the outermost one, so the bounds are taken
    // over all four.
    for (const glm::vec2& c : corners) {
        const glm::vec2 s = CanvasToScreen(toCanvas_.Apply(c));
        mn = glm::min(mn, s);
        mx = glm::max(mx, s);
    }
    screenRect_ = {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

// Transform and screen changes do not bump g_pass here, so a getter opens a new pass to have them
// checked. Inside a layout walk, this makes elements already visited be checked again.
RectF RectTransform::rect() {
    BeginPass();
    Refresh();
    return rect_;
}

glm::vec2 RectTransform::size() {
    const RectF r = rect();
    return {r.w, r.h};
}

// The reference points at the cached matrix, which a later refresh overwrites; copy it to keep a
// value.
const Affine2& RectTransform::localToCanvas() {
    BeginPass();
    Refresh();
    return toCanvas_;
}

RectF RectTransform::ScreenRect() {
    BeginPass();
    Refresh();
    return screenRect_;
}

glm::vec2 RectTransform::ScreenCenter() {
    BeginPass();
    Refresh();
    return CanvasToScreen(toCanvas_.Apply({rect_.x + rect_.w * 0.5f, rect_.y + rect_.h * 0.5f}));
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) {
    BeginPass();
    Refresh();
    return fromCanvas_.Apply(ScreenToCanvas(screen));
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) {
    BeginPass();
    Refresh();
    return CanvasToScreen(toCanvas_.Apply(local));
}

float RectTransform::canvasScale() {
    BeginPass();
    Refresh();
    return scale_;
}

Canvas* RectTransform::canvas() {
    BeginPass();
    Refresh();
    return canvas_.Get();
}

void RectTransform::ScanComponents() {
    const auto& list = gameObject().components();
    const Component* last = list.empty() ? nullptr : list.back().get();
    // The count and the last pointer stand for the whole list; scannedLast_ is compared but not
    // followed.
    if (list.size() == scannedCount_ && last == scannedLast_) return;
    scannedCount_ = list.size();
    scannedLast_ = last;
    group_ = nullptr;
    selectable_ = nullptr;
    mask_ = nullptr;
    graphicCount_ = 0;
    for (const auto& c : list) {
        Component* raw = c.get();
        // The first group, selectable and mask in component order win; graphics beyond
        // kMaxGraphics are left out.
        if (auto* g = dynamic_cast<CanvasGroup*>(raw); g && !group_) group_ = g;
        if (auto* s = dynamic_cast<Selectable*>(raw); s && !selectable_) selectable_ = s;
        if (auto* m = dynamic_cast<RectMask*>(raw); m && !mask_) mask_ = m;
        if (auto* g = dynamic_cast<Graphic*>(raw); g && graphicCount_ < kMaxGraphics) {
            graphics_[graphicCount_++] = g;
        }
    }
}

CanvasGroup* RectTransform::group() {
    ScanComponents();
    return group_.Get();
}

Selectable* RectTransform::selectable() {
    ScanComponents();
    return selectable_.Get();
}

RectMask* RectTransform::mask() {
    ScanComponents();
    return mask_.Get();
}

int RectTransform::graphicCount() {
    ScanComponents();
    return graphicCount_;
}

Graphic* RectTransform::graphic(int index) {
    ScanComponents();
    return index >= 0 && index < graphicCount_ ? graphics_[index].Get() : nullptr;
}

}  // namespace dr

#pragma once
// Placement of a UI element inside its parent element: anchors (fractions of the parent's
// rectangle), a pivot, the pivot's offset from the anchors and the size beyond the anchors.
// Canvas units, y up; the root is the Canvas, which covers the screen.
//
// The object's Transform adds on top of that, about the pivot: its local position is an extra
// offset in the parent's units (what position tweens animate), its local scale and its rotation
// about z scale and turn the element and its children.
//
// Layout is cached: an element recomputes only when a rect value anywhere, its Transform or one
// above it, the layout parts or the screen changed.
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/RectF.hpp"
#include "platform/ui/Affine2.hpp"

namespace dr {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class Graphic;
class RectMask;
class Selectable;

class RectTransform final : public Component {
  public:
    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& go);

    RectTransform();
    ~RectTransform() override;
    void OnDestroy() override;

    glm::vec2 anchorMin() const { return anchorMin_; }
    void anchorMin(glm::vec2 v) { Set(anchorMin_, v); }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void anchorMax(glm::vec2 v) { Set(anchorMax_, v); }
    glm::vec2 pivot() const { return pivot_; }
    void pivot(glm::vec2 v) { Set(pivot_, v); }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(glm::vec2 v) { Set(anchoredPosition_, v); }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(glm::vec2 v) { Set(sizeDelta_, v); }
    // Offsets of the lower-left and upper-right corners from their anchors.
    glm::vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    void offsetMin(glm::vec2 v);
    glm::vec2 offsetMax() const {
        return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.f) - pivot_);
    }
    void offsetMax(glm::vec2 v);

    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // Fills the parent, inset by the given margins (left/bottom, right/top).
    void Stretch(glm::vec2 insetMin = glm::vec2(0.f), glm::vec2 insetMax = glm::vec2(0.f));
    // A fixed size at one anchor point (min = max = anchor), pivot at that point too.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

    // Computed layout.
    // Own space: x, y of the lower-left corner relative to the pivot; canvas units, y up.
    RectF rect();
    glm::vec2 size();
    const Affine2& localToCanvas();
    // Drawable pixels, origin top-left, y down: the bounds of the element on screen.
    RectF ScreenRect();
    glm::vec2 ScreenCenter();
    glm::vec2 ScreenToLocal(glm::vec2 screen);
    glm::vec2 LocalToScreen(glm::vec2 local);
    // Drawable pixels per canvas unit.
    float canvasScale();
    // The root canvas this element belongs to, nullptr outside any canvas.
    Canvas* canvas();
    RectTransform* parentRect() const;

    // Parts on the same object, looked up once per change of the object's components.
    CanvasGroup* group();
    Selectable* selectable();
    RectMask* mask();
    int graphicCount();
    Graphic* graphic(int index);

    // The layout walker brings a whole tree up to date in one pass: BeginPass, then
    // RefreshInPass from the root down (each element once).
    static void BeginPass();
    void RefreshInPass();
    // Cached results of the current pass (valid after RefreshInPass).
    const RectF& cachedRect() const { return rect_; }
    const Affine2& cachedToCanvas() const { return toCanvas_; }
    const RectF& cachedScreenRect() const { return screenRect_; }
    float cachedScale() const { return scale_; }
    bool cachedInverse(Affine2& out) const {
        out = fromCanvas_;
        return invertible_;
    }
    glm::vec2 CanvasToScreen(glm::vec2 p) const { return {p.x * scale_, screenH_ - p.y * scale_}; }
    glm::vec2 ScreenToCanvas(glm::vec2 s) const {
        return {s.x / scale_, (screenH_ - s.y) / scale_};
    }

  private:
    void Set(glm::vec2& field, glm::vec2 v);
    void Refresh();
    // Nothing the computed layout depends on has moved since it was last brought up to date.
    bool StillFresh();
    void MarkFresh(RectTransform* parent);
    // On a root element: the screen and the canvas scaler are as they were.
    bool RootStillFresh() const;
    void ScanComponents();

    glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.f}, sizeDelta_{100.f};

    std::uint64_t pass_ = 0;
    std::uint64_t stamp_ = 0;  // moves with every recomputation; the root's is read by its canvas
    RectF rect_;
    Affine2 toCanvas_, fromCanvas_;
    bool invertible_ = true;
    RectF screenRect_;
    float scale_ = 1.f, screenH_ = 720.f;
    Ref<Canvas> canvas_;

    // What the layout was last brought up to date against. Rect values anywhere, the layout
    // parts present (UIRoster::Layout), this Transform or one above it (placement or parent)
    // and, at the root, the screen and the scaler are all that feed it; while none moved, its
    // inputs are the same all the way up and a refresh would find nothing to do. Without it
    // bench_busy_run's 10-minute run costs 2.2 % more instructions (the busy frame 0.8 %).
    bool fresh_ = false;
    std::uint64_t freshRoster_ = 0, freshEdits_ = 0, freshWorld_ = 0;
    RectTransform* root_ = nullptr;  // valid while the roster holds
    std::uint64_t freshRootStamp_ = 0;
    // Root only.
    glm::vec2 rootScreen_{0.f};
    const CanvasScaler* rootScaler_ = nullptr;
    int scalerMode_ = 0;
    glm::vec2 scalerReference_{0.f};
    float scalerMatch_ = 0.f, scalerFactor_ = 0.f;

    // The parts found by the last scan, kept while the object's component list holds: without
    // them bench_busy_run's 10-minute run costs 12.6 % more instructions (the busy frame 0.3 %).
    std::size_t scannedCount_ = 0;
    const Component* scannedLast_ = nullptr;
    Ref<CanvasGroup> group_;
    Ref<Selectable> selectable_;
    Ref<RectMask> mask_;
    static constexpr int kMaxGraphics = 4;
    Ref<Graphic> graphics_[kMaxGraphics];
    int graphicCount_ = 0;
};

}  // namespace dr

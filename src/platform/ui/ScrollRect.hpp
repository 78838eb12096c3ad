#pragma once
// A scroll view: its content (a child of the viewport) is dragged by a pointer, keeps moving
// with inertia after the release, slows down by the deceleration rate, and springs back when
// pulled past its ends (elastic). Velocity is in content units per second; a positive x
// velocity moves the content to the right, toward the start of a horizontal list.
// The viewport clips the content. Movement runs on real time, so it works while paused.
#include <glm/vec2.hpp>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/EventData.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIEvent.hpp"

namespace dr {

class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this element
    bool horizontal = true;
    bool vertical = false;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes, roughly
    bool inertia = true;
    // Fraction of the velocity kept after one second.
    float decelerationRate = 0.135f;
    // Content units per wheel notch.
    float scrollSensitivity = 60.f;
    UIEvent<glm::vec2> onValueChanged;

    glm::vec2 velocity() const { return velocity_; }
    void velocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0.f); }
    bool dragging() const { return dragging_; }

    // 0 at the start (content's left edge at the viewport's left edge), 1 at the end.
    float horizontalNormalizedPosition() { return NormalizedPosition(0); }
    void horizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }

    RectTransform& View();
    // How much of the content lies outside the viewport along an axis (0 = x), view units.
    float HiddenLength(int axis);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

  private:
    struct Bounds {
        glm::vec2 min{0.f}, max{0.f};
        glm::vec2 size() const { return max - min; }
    };
    Bounds ViewBounds();
    // The content in viewport space, at least as large as the viewport.
    Bounds ContentBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta);
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(float value, int axis);
    void SetContentPosition(glm::vec2 position);
    bool Axis(int axis) const { return axis == 0 ? horizontal : vertical; }
    void EnsureMask();

    glm::vec2 velocity_{0.f};
    bool dragging_ = false;
    int dragPointer_ = 0;
    glm::vec2 pointerStart_{0.f};
    glm::vec2 contentStart_{0.f};
    glm::vec2 previousPosition_{0.f};
    bool hasPrevious_ = false;
    Ref<RectTransform> maskedView_;
};

}  // namespace dr

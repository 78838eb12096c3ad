/*
 * Scrolls content inside a view by moving its anchored position, from drags, the wheel, inertia
 * and a spring at the ends. Bounds of view and content are both taken in the view's own space, and
 * CalculateOffset turns them into the correction that brings the content back to an edge. A drag
 * sets the position from where pointer and content started. LateUpdate measures the speed
 * meanwhile, takes over once the drag ends, and reports any change of position.
 */
#include "platform/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/RectMask.hpp"

namespace dr {
namespace {

// How far a pull past the end moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // Also avoids dividing by zero below.
    if (viewSize <= 0.f) return 0.f;
    // The result nears viewSize but never reaches it: a pull of 100 in a view of 200 moves about
    // 43.
    return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretching < 0.f ? -1.f : 1.f);
}

// A critically damped spring toward target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // A smooth time of zero would divide by zero in omega.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // A rational approximation of exp(-x), which stays between 0 and 1 for long frames too.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot.
    if ((target - current > 0.f) == (result > target)) {
        result = target;
        velocity = 0.f;
    }
    return result;
}

}  // namespace

RectTransform& ScrollRect::View() {
    if (RectTransform* v = viewport.Get()) return *v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::EnsureMask() {
    RectTransform& view = View();
    // LateUpdate calls this every time, so the last view is remembered. A changed viewport gets
    // its mask on the next call.
    if (maskedView_.Get() == &view) return;
    maskedView_ = &view;
    if (!view.gameObject().GetComponent<RectMask>()) view.gameObject().AddComponent<RectMask>();
}

void ScrollRect::OnEnable() {
    EnsureMask();
    // The position from before a disable must not count as movement in the first frame.
    hasPrevious_ = false;
}

float ScrollRect::HiddenLength(int axis) {
    if (!content || axis < 0 || axis > 1) return 0.f;
    return std::max(0.f, ContentBounds().size()[axis] - ViewBounds().size()[axis]);
}

void ScrollRect::OnDisable() {
    // The end of the drag may not arrive while disabled, and a drag left open would keep the
    // spring and inertia off.
    dragging_ = false;
    velocity_ = glm::vec2(0.f);
}

ScrollRect::Bounds ScrollRect::ViewBounds() {
    const RectF r = View().rect();
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() {
    RectTransform* c = content.Get();
    // Without content nothing is hidden and nothing needs correcting.
    if (!c) return ViewBounds();
    RectTransform& view = View();
    const RectF r = c->rect();
    const Affine2& toCanvas = c->localToCanvas();
    Affine2 viewFromCanvas;
    view.localToCanvas().Invert(viewFromCanvas);
    // Goes from content space through the canvas to view space, so the content's scale and
    // rotation count in its bounds.
    const Affine2 m = viewFromCanvas * toCanvas;
    Bounds b{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (glm::vec2 p : {glm::vec2{r.x, r.y}, glm::vec2{r.x + r.w, r.y}, glm::vec2{r.x, r.y + r.h},
                        glm::vec2{r.x + r.w, r.y + r.h}}) {
        const glm::vec2 q = m.Apply(p);
        b.min = glm::min(b.min, q);
        b.max = glm::max(b.max, q);
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    const Bounds v = ViewBounds();
    const glm::vec2 pivot = c->pivot();
    for (int i = 0; i < 2; ++i) {
        const float excess = v.size()[i] - b.size()[i];
        if (excess <= 0.f) continue;
        // The pivot decides which edge stays. Content from 40 to 100 in a view from 0 to 100, with
        // pivot 1, has excess 40 and centre 70 - 20 = 50, so it counts as 0 to 100 and keeps its
        // top edge.
        const float centre = (b.min[i] + b.max[i]) * 0.5f - excess * (pivot[i] - 0.5f);
        b.min[i] = centre - v.size()[i] * 0.5f;
        b.max[i] = centre + v.size()[i] * 0.5f;
    }
    return b;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) {
    glm::vec2 offset{0.f};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    const Bounds v = ViewBounds();
    Bounds c = ContentBounds();
    for (int i = 0; i < 2; ++i) {
        if (!Axis(i)) continue;
        const float lo = c.min[i] + delta[i], hi = c.max[i] + delta[i];
        // delta is a move not yet made. With the view at 0 to 100 and content at -50 to 120, a
        // delta of -30 gives -80 to 90 and leaves a gap of 10 at the top, so the offset is 10. The
        // content counts as at least view-sized, so a gap opens on one side at a time.
        const float minOffset = v.min[i] - lo, maxOffset = v.max[i] - hi;
        if (minOffset < -0.001f) {
            offset[i] = minOffset;
        } else if (maxOffset > 0.001f) {
            offset[i] = maxOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    glm::vec2 p = c->anchoredPosition();
    // An axis that does not scroll keeps its position, whatever the caller passed.
    if (horizontal) p.x = position.x;
    if (vertical) p.y = position.y;
    c->anchoredPosition(p);
}

float ScrollRect::NormalizedPosition(int axis) {
    if (!content) return 0.f;
    const Bounds v = ViewBounds(), c = ContentBounds();
    const float hidden = c.size()[axis] - v.size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    if (hidden <= 0.001f) return v.min[axis] > c.min[axis] + 0.001f ? 1.f : 0.f;
    // 0 means the lower or left edges meet, 1 the upper or right ones. A view at 0 to 100 over
    // content at -50 to 150 gives 50 / 100 = 0.5.
    return (v.min[axis] - c.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c || !std::isfinite(value)) return;
    const Bounds v = ViewBounds(), cb = ContentBounds();
    const float hidden = cb.size()[axis] - v.size()[axis];
    // The inverse of NormalizedPosition. The value is not clamped, so one outside 0 to 1 places
    // the content past an end.
    const float wantedMin = v.min[axis] - value * hidden;
    glm::vec2 p = c->anchoredPosition();
    const float target = p[axis] + wantedMin - cb.min[axis];
    if (std::fabs(target - p[axis]) <= 0.01f) return;
    p[axis] = target;
    c->anchoredPosition(p);
    // Otherwise inertia would carry the content away from the position just set.
    velocity_[axis] = 0.f;
}

void ScrollRect::LateUpdate() {
    EnsureMask();
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    // A leftover speed on a locked axis would keep the movement branch below running every frame.
    if (!horizontal) velocity_.x = 0.f;
    if (!vertical) velocity_.y = 0.f;
    const glm::vec2 before = c->anchoredPosition();
    if (dt > 0.f && !dragging_) {
        const glm::vec2 offset = CalculateOffset(glm::vec2(0.f));
        if (offset != glm::vec2(0.f) || velocity_ != glm::vec2(0.f)) {
            glm::vec2 position = before;
            for (int i = 0; i < 2; ++i) {
                if (!Axis(i)) continue;
                if (movementType == MovementType::Elastic && offset[i] != 0.f) {
                    float speed = velocity_[i];
                    // The spring starts from the speed the drag or inertia left, so the content
                    // may run further out before it returns.
                    position[i] =
                        SmoothDamp(position[i], position[i] + offset[i], speed, elasticity, dt);
                    if (std::fabs(speed) < 1.f) speed = 0.f;
                    velocity_[i] = speed;
                } else if (inertia) {
                    // Raising to dt makes the slowdown independent of frame rate: a rate of 0.25
                    // halves the speed every half second.
                    velocity_[i] *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
                    if (std::fabs(velocity_[i]) < 1.f) velocity_[i] = 0.f;
                    position[i] += velocity_[i] * dt;
                } else {
                    velocity_[i] = 0.f;
                }
            }
            if (movementType == MovementType::Clamped) {
                // Corrected after the inertia step, so the content stops at the edge within the
                // same frame.
                position += CalculateOffset(position - before);
            }
            SetContentPosition(position);
        }
    }
    const glm::vec2 now = c->anchoredPosition();
    if (dragging_ && inertia && dt > 0.f && hasPrevious_) {
        const glm::vec2 measured = (now - previousPosition_) / dt;
        // Blending evens out jumpy pointer input: a frame of 0.02 s takes 20% of the difference,
        // and one of 0.1 s or more takes it all.
        velocity_ += (measured - velocity_) * std::min(1.f, dt * 10.f);
    }
    // The second test catches moves made since the last LateUpdate, by a drag, the wheel or a
    // setter.
    if (now != before || (hasPrevious_ && now != previousPosition_)) {
        onValueChanged.Invoke(
            {horizontal ? NormalizedPosition(0) : 0.f, vertical ? NormalizedPosition(1) : 0.f});
    }
    previousPosition_ = now;
    hasPrevious_ = true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Coasting stops here, even if no OnBeginDrag follows.
    velocity_ = glm::vec2(0.f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c || !isActiveAndEnabled()) return;
    dragging_ = true;
    dragPointer_ = e.pointerId;
    // Measured in the view's space, which does not move with the content.
    pointerStart_ = View().ScreenToLocal(e.position);
    contentStart_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c || !dragging_ || e.pointerId != dragPointer_) return;
    const glm::vec2 pointer = View().ScreenToLocal(e.position);
    // Counted from the start of the drag and not from the last event, so corrections at an edge do
    // not add up and the content meets the pointer again on the way back.
    glm::vec2 position = contentStart_ + (pointer - pointerStart_);
    // The bounds are those of the content where it is now, so the move is passed relative to that.
    const glm::vec2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const glm::vec2 viewSize = ViewBounds().size();
        for (int i = 0; i < 2; ++i) {
            // The position is at the edge by now, and part of the pull is given back. In a view of
            // 200, an offset of 100 ends about 43 past the edge.
            if (offset[i] != 0.f) position[i] -= RubberDelta(offset[i], viewSize[i]);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // Another pointer's release leaves the drag running. The speed is kept for LateUpdate to use.
    if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c || !isActiveAndEnabled()) return;
    glm::vec2 wheel = e.scrollDelta;
    // A vertical wheel scrolls a horizontal-only list: down moves toward the end.
    if (horizontal && !vertical && std::fabs(wheel.y) > std::fabs(wheel.x)) wheel.x = wheel.y;
    glm::vec2 position = c->anchoredPosition();
    if (horizontal) position.x += wheel.x * scrollSensitivity;
    // The sign differs from x because y points up: a wheel step of -1 at sensitivity 20 raises the
    // content by 20 and shows what lies below.
    if (vertical) position.y -= wheel.y * scrollSensitivity;
    if (movementType != MovementType::Unrestricted) {
        // Elastic content is held at the edge here as well; the wheel gets no rubber pull.
        position += CalculateOffset(position - c->anchoredPosition());
    }
    velocity_ = glm::vec2(0.f);
    SetContentPosition(position);
}

}  // namespace dr

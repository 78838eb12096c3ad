#include "game/text/WorldToCanvas.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/RectTransform.hpp"

bool WorldToCanvas::Place(dr::GameObject& element, glm::vec3 world) {
    const dr::Camera* camera = dr::Camera::main();
    auto* rect = element.GetComponent<dr::RectTransform>();
    if (!camera || !rect) return false;
    dr::RectTransform* parent = rect->parentRect();
    if (!parent || !rect->canvas()) return false;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // Shift by the difference in the parent's space, so anchors and the Transform's own offset
    // (what animations move) stay as they are.
    const glm::vec2 now = parent->ScreenToLocal(rect->LocalToScreen({0.f, 0.f}));
    const glm::vec2 wanted = parent->ScreenToLocal({screen.x, screen.y});
    rect->anchoredPosition(rect->anchoredPosition() + (wanted - now));
    return true;
}

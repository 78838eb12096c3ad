/*
 * Projects both edges of a world-space band around the submarine to screen pixels, then divides by
 * the canvas scale to get canvas units.
 */
#include "ui/SubmarineLane.hpp"

#include <algorithm>

#include "combat/Player.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/RectTransform.hpp"
#include "ui/GameAccess.hpp"

namespace ui {

bool SubmarineLane(dr::RectTransform& element, Lane& lane) {
    const dr::Camera* camera = dr::Camera::main();
    const Player* submarine = FindSubmarine();
    if (!camera || !submarine) return false;
    const float scale = element.canvasScale();
    // Written as a negation so that NaN is refused too, ahead of the divisions below.
    if (!(scale > 0.f)) return false;
    const glm::vec3 at = submarine->transform().position();
    const float centre = at.x + kSubmarineLaneCentre;
    // With the submarine at x = -4 the centre is -3.9 and the edges are -5.4 and -2.4.
    const float a = camera->WorldToScreenPoint({centre - kSubmarineLaneHalfWidth, at.y, 0.f}).x;
    const float b = camera->WorldToScreenPoint({centre + kSubmarineLaneHalfWidth, at.y, 0.f}).x;
    lane.left = std::min(a, b) / scale;
    lane.right = std::max(a, b) / scale;
    return true;
}

}  // namespace ui

/*
 * Moves the camera towards its target inside fixed limits. Start finds a target and reads the box
 * once, so a box that moves later does not change the limits. FixedUpdate then eases the position,
 * but only while following is on and both camera and target exist.
 */
#include "game/camera/CameraFollow.hpp"

#include <algorithm>

#include "combat/Player.hpp"
#include "game/camera/CameraFollowBounds.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Screen.hpp"
#include "platform/services/Log.hpp"

namespace {

// Lower limit first: when the box is narrower than the view the two limits cross, and the
// lower one wins whenever the value is below it.
float Limit(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

}  // namespace

// With a box from 0 to 10 and a half-width of 3, x stays within 3 and 7, so a target at 9 gives 7.
glm::vec2 CameraFollow::Goal(glm::vec2 targetPos, glm::vec2 min, glm::vec2 max, float w, float h) {
    return {Limit(targetPos.x, min.x + w, max.x - w), Limit(targetPos.y, min.y + h, max.y - h)};
}

void CameraFollow::Start() {
    if (!target) {
        if (auto* player = dr::FindObjectOfType<Player>()) target = &player->transform();
    }
    if (!CameraFollowBounds::Corners(Bounds, _min, _max)) {
        dr::Log::Error("CameraFollow on \"" + gameObject().name +
                       "\": add a Bounds object (a BoxCollider2D) to limit the camera.");
        return;
    }
    m_isFollowing = true;
}

void CameraFollow::FixedUpdate() {
    if (!m_isFollowing) return;
    const dr::Camera* camera = dr::Camera::main();
    dr::Transform* followed = target.Get();
    if (!camera || !followed) return;
    const float h = camera->orthographicSize;
    const float w =
        h * static_cast<float>(dr::Screen::width()) / static_cast<float>(dr::Screen::height());
    const glm::vec3 aim = followed->position();
    const glm::vec2 goal = Goal({aim.x, aim.y}, _min, _max, w, h);
    // A smooth of 10 covers a tenth of the way; values between 0 and 1 are capped at one full
    // step, so the camera cannot overshoot.
    const float t = std::clamp(1.f / smooth, 0.f, 1.f);
    glm::vec3 p = transform().position();
    p.x += (goal.x - p.x) * t;
    p.y += (goal.y - p.y) * t;
    transform().position(p);
}

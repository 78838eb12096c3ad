#pragma once
// Keeps the camera on its target, eased per physics step and never showing anything outside the
// box of `Bounds`.
#include <glm/vec2.hpp>

#include "platform/core/Engine.hpp"

namespace dr {
class BoxCollider2D;
}

class CameraFollow : public dr::Behaviour {
  public:
    // The box the view must stay inside; without it the camera never moves.
    dr::Ref<dr::BoxCollider2D> Bounds;
    // Each physics step covers 1/smooth of the remaining way.
    float smooth = 10.f;
    dr::Ref<dr::Transform> target;
    glm::vec2 _min{0.f};
    glm::vec2 _max{0.f};

    bool isFollowing() const { return m_isFollowing; }
    void isFollowing(bool value) { m_isFollowing = value; }

    // Where the camera heads for a target at (x, y), with a view of half-size (w, h). A box
    // narrower than the view keeps the lower limit while the target is below it, the upper one
    // otherwise.
    static glm::vec2 Goal(glm::vec2 targetPos, glm::vec2 min, glm::vec2 max, float w, float h);

    void Start() override;
    void FixedUpdate() override;

  private:
    bool m_isFollowing = false;
};

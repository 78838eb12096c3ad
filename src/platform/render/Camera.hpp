#pragma once
// An orthographic camera looking down +z. It shows orthographicSize world units above and below
// its position and as much sideways as the screen's aspect ratio allows.
//
// Screen points are drawable pixels with the origin at the top-left and y growing down, the
// space of the UI painter; z carries the distance along the view axis.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.hpp"
#include "platform/render/Bounds.hpp"
#include "platform/render/Color.hpp"

namespace dr {

class Camera : public Behaviour {
  public:
    float orthographicSize = 5.f;
    Color backgroundColor{0.02f, 0.16f, 0.28f, 1.f};
    bool clearBackground = true;
    // Cameras draw in increasing depth.
    int depth = 0;
    // Layers (GameObject::layer) this camera shows.
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    float aspect() const;
    // Half of the visible width in world units.
    float halfWidth() const { return orthographicSize * aspect(); }

    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // What the camera sees, as a world box (enclosing the view when the camera is rotated).
    Bounds ViewBounds() const;
    // World to drawable pixels.
    glm::mat4 WorldToScreenMatrix() const;

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null when
    // there is none.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Bounds MakeViewBounds() const;
    // The last view box and what it was made of: the camera's placement (its world stamp), its
    // size and the screen's. Stamp 0 is no transform's, so the first call always builds it.
    struct ViewCache {
        std::uint64_t stamp = 0;
        std::uint32_t sizeBits = 0;
        int width = 0, height = 0;
        Bounds box;
    };
    mutable ViewCache view_;
};

}  // namespace dr

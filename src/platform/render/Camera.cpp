#include "platform/render/Camera.hpp"

#include <algorithm>
#include "platform/core/FloatBits.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Screen.hpp"

namespace dr {
namespace {

std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Unlist(Camera* c) {
    auto& all = Cameras();
    all.erase(std::remove(all.begin(), all.end(), c), all.end());
}

// World to the camera's own axes (no scale: an orthographic view ignores the camera's scale).
glm::mat4 ViewMatrix(const Transform& t) {
    const glm::mat4 world =
        glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

}  // namespace

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

glm::mat4 Camera::WorldToScreenMatrix() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float hh = orthographicSize > 0.f ? orthographicSize : 1e-4f;
    const float hw = hh * aspect();
    // View x in [-hw, hw] -> [0, w]; view y in [-hh, hh] -> [h, 0].
    glm::mat4 toPixels(1.f);
    toPixels[0][0] = w / (2.f * hw);
    toPixels[1][1] = -h / (2.f * hh);
    toPixels[3][0] = w * 0.5f;
    toPixels[3][1] = h * 0.5f;
    return toPixels * ViewMatrix(transform());
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return glm::vec3(WorldToScreenMatrix() * glm::vec4(world, 1.f));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return glm::vec3(glm::inverse(WorldToScreenMatrix()) * glm::vec4(screen, 1.f));
}

Bounds Camera::ViewBounds() const {
    // Callers ask every frame while the camera mostly sits still. The world stamp moves whenever
    // the placement does and is unique among all transforms; the size is compared bit for bit,
    // so the box kept is exactly the one a fresh build would give.
    const std::uint64_t stamp = transform().worldStamp();
    const auto sizeBits = FloatBits(orthographicSize);
    const int width = Screen::width(), height = Screen::height();
    if (view_.stamp != stamp || view_.sizeBits != sizeBits || view_.width != width ||
        view_.height != height) {
        view_ = {stamp, sizeBits, width, height, MakeViewBounds()};
    }
    return view_.box;
}

Bounds Camera::MakeViewBounds() const {
    const float hh = orthographicSize;
    const float hw = halfWidth();
    const Transform& t = transform();
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    // Only a rotation about z turns the view rectangle; its four corners give the box.
    Bounds b(p, glm::vec3(0.f));
    const glm::vec3 corners[4] = {{-hw, -hh, 0}, {hw, -hh, 0}, {hw, hh, 0}, {-hw, hh, 0}};
    bool first = true;
    for (const glm::vec3& c : corners) {
        const glm::vec3 w = p + q * c;
        if (first) {
            b = Bounds(w, glm::vec3(0.f));
            first = false;
        } else {
            b.Encapsulate(w);
        }
    }
    // The view has no depth limit worth culling on in a 2D game.
    b.size.z = 1e9f;
    b.center.z = p.z;
    return b;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Cameras();
}

void Camera::OnEnable() {
    if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) {
        Cameras().push_back(this);
    }
}

void Camera::OnDisable() {
    Unlist(this);
}
void Camera::OnDestroy() {
    Unlist(this);
}

}  // namespace dr

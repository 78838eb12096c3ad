#pragma once
// Placement of a GameObject: local position, rotation and scale relative to its parent.
// World values are computed through the parents on demand and cached until this transform or
// one above it changes (visibility and physics read them many times a frame): without the cache
// bench_busy_run's busy frame costs 32 % more instructions and its 10-minute run 20 % more.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.hpp"

namespace dr {

class Transform final : public Component {
  public:
    glm::vec3 localPosition() const { return localPosition_; }
    void localPosition(glm::vec3 p) {
        localPosition_ = p;
        MarkLocalDirty();
    }
    glm::quat localRotation() const { return localRotation_; }
    void localRotation(glm::quat q) {
        localRotation_ = q;
        MarkLocalDirty();
    }
    glm::vec3 localScale() const { return localScale_; }
    void localScale(glm::vec3 s) {
        localScale_ = s;
        MarkLocalDirty();
    }
    // Euler angles in degrees (x, y, z), the 2D game mostly uses z.
    glm::vec3 localEulerAngles() const;
    void localEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const {
        if (!parent_) return localPosition_;
        return parent_->TransformPoint(localPosition_);
    }
    void position(glm::vec3 p);
    glm::quat rotation() const {
        if (!parent_) return localRotation_;
        Refresh();
        if (rotationDirty_) RefreshRotation();
        return worldRotation_;
    }
    void rotation(glm::quat q);
    glm::vec3 eulerAngles() const;
    void eulerAngles(glm::vec3 degrees);
    // Product of the scales up the hierarchy (no skew).
    glm::vec3 lossyScale() const;

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorldMatrix() const {
        Refresh();
        return world_;
    }
    glm::vec3 TransformPoint(glm::vec3 local) const {
        return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.f));
    }
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    void Translate(glm::vec3 delta) { position(position() + delta); }
    // Rotates about the object's own axes by Euler degrees.
    void Rotate(glm::vec3 degrees);

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world placement; false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    const std::vector<Transform*>& children() const { return children_; }
    // Changes whenever the world matrix is recomputed (never 0): a reader that kept the stamp
    // of its last read knows the placement has not changed while the stamp is the same.
    std::uint64_t worldStamp() const {
        Refresh();
        return worldStamp_;
    }
    // Changes with every change of the local position, rotation or scale: equal versions mean
    // equal local values, without comparing them.
    std::uint32_t localVersion() const { return localVersion_; }
    // Direct child by name; "a/b" walks down.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

  private:
    friend class GameObject;
    friend class World;
    Transform() = default;
    // A clean transform has clean parents, so a dirty one stops the walk down.
    void MarkDirty() {
        if (worldDirty_) return;
        MarkSubtreeDirty();
    }
    void MarkLocalDirty() {
        ++localVersion_;
        MarkDirty();
    }
    void MarkSubtreeDirty();
    void Refresh() const {
        if (worldDirty_) RefreshWorld();
    }
    void RefreshWorld() const;
    // The world rotation is made when asked for: most transforms are only ever placed. Made on
    // every ask, bench_busy_run's busy frame costs 1.9 % more instructions.
    void RefreshRotation() const;

    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    // The inverse of world_ as of inverseStamp_: a parent that stays put is asked for it by every
    // child placed in world coordinates. Without it bench_busy_run's busy frame costs 6.4 % more
    // instructions (the 10-minute run 1.8 %).
    mutable glm::mat4 inverse_{1.f};
    mutable std::uint64_t worldStamp_ = 0;
    mutable std::uint64_t inverseStamp_ = 0;
    std::uint32_t localVersion_ = 0;
    mutable bool worldDirty_ = true;
    mutable bool rotationDirty_ = true;
};

}  // namespace dr

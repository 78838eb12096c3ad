/*
 * Keeps local placement as the source of truth and derives world values from it through the chain
 * of parents. A change marks the transform and everything below it dirty; the next read rebuilds
 * the matrix, parents first, and gives it a new stamp. Rotation and inverse are cached apart from
 * the matrix, each with its own test for being stale. World setters turn their argument into local
 * values, and SetParent also keeps the parent's child list and the world's root list in step.
 */
#include "platform/core/Transform.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/MatrixMath.hpp"
#include "platform/core/World.hpp"

namespace dr {
namespace {

glm::vec3 ToDegrees(glm::quat q) {
    return glm::degrees(glm::eulerAngles(q));
}
glm::quat FromDegrees(glm::vec3 d) {
    return glm::quat(glm::radians(d));
}

}  // namespace

glm::vec3 Transform::localEulerAngles() const {
    return ToDegrees(localRotation_);
}
void Transform::localEulerAngles(glm::vec3 degrees) {
    localRotation_ = FromDegrees(degrees);
    MarkLocalDirty();
}

void Transform::MarkSubtreeDirty() {
    worldDirty_ = true;
    for (Transform* child : children_)
        child->MarkDirty();
}

void Transform::RefreshWorld() const {
    // One counter serves all transforms and is raised before use, so no stamp is 0 and the initial
    // inverseStamp_ of 0 cannot match a computed matrix.
    static std::uint64_t stamps = 0;
    const glm::mat4 local = Multiply(
        Multiply(glm::translate(glm::mat4(1.f), localPosition_), glm::mat4_cast(localRotation_)),
        glm::scale(glm::mat4(1.f), localScale_));
    if (parent_) {
        // Parents first: their cached values are exactly what the walk up would compute.
        const glm::mat4& pw = parent_->localToWorldMatrix();
        world_ = Multiply(pw, local);
    } else {
        world_ = local;
    }
    rotationDirty_ = true;
    worldStamp_ = ++stamps;
    worldDirty_ = false;
}

void Transform::RefreshRotation() const {
    // The parent's rotation is exactly what the walk up would compute.
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    rotationDirty_ = false;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    Refresh();
    if (inverseStamp_ != worldStamp_) {
        inverse_ = glm::inverse(world_);
        inverseStamp_ = worldStamp_;
    }
    return glm::vec3(inverse_ * glm::vec4(world, 1.f));
}

void Transform::position(glm::vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkLocalDirty();
}

void Transform::rotation(glm::quat q) {
    // Undoes the parent's rotation first: for 90 degrees about z under a parent turned by 30, the
    // local rotation becomes 60.
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * q : q;
    MarkLocalDirty();
}

glm::vec3 Transform::eulerAngles() const {
    return ToDegrees(rotation());
}
void Transform::eulerAngles(glm::vec3 degrees) {
    rotation(FromDegrees(degrees));
}

glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::Rotate(glm::vec3 degrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    localRotation_ = localRotation_ * FromDegrees(degrees);
    MarkLocalDirty();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before parent_ changes, because these getters go through the current parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    World& world = World::Get();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        world.RemoveRoot(&gameObject());
    }
    parent_ = parent;
    MarkSubtreeDirty();
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        world.AddRoot(&gameObject());
    }
    if (worldPositionStays) {
        position(worldPos);
        rotation(worldRot);
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
        // Divides out the new parent's scale per axis: a world scale of 6 under a parent scale of
        // 2 gives 3. An axis the parent flattens to 0 gets 0 instead of a division by zero.
        localScale_ =
            glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0.f, ps.y != 0 ? worldScale.y / ps.y : 0.f,
                      ps.z != 0 ? worldScale.z / ps.z : 0.f);
        MarkLocalDirty();
        MarkSubtreeDirty();
    }
    gameObject().RefreshActiveInHierarchy();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// For "a/b" the first pass takes "a" and leaves "b", which the second pass looks up below it. The
// first child with a matching name is final: if the rest is not found under it, a sibling of the
// same name is not tried. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

}  // namespace dr

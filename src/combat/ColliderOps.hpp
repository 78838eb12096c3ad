#pragma once
// Collider chores shared by the combat objects and their templates: switching an object's
// colliders, the temporary outline that cutting needs, the radar query and shape builders.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.hpp"

namespace dr {
class Collider2D;
class Component;
class GameObject;
class Transform;
}  // namespace dr

namespace ColliderOps {

// Switches the box collider of the object (when it has one).
void EnableBox(dr::GameObject& go, bool on);
// Disables every enabled collider of the object and appends it to `disabled`.
void DisableAll(dr::GameObject& go, std::vector<dr::Ref<dr::Collider2D>>& disabled);
void EnableAll(const std::vector<dr::Ref<dr::Collider2D>>& colliders);
// Adds a polygon collider and returns it as a component, for destruction. Its outline follows
// the object's circle collider when it has one; otherwise it stays empty (the sprite's box).
dr::Component* AddPolygon(dr::GameObject& go);

// The node of the first collider of the mask overlapping the circle, or null.
dr::Transform* OverlapCircleNode(glm::vec2 centre, float radius, std::uint32_t mask);

// Builders for templates.
void AddBox(dr::GameObject& go, glm::vec2 size, glm::vec2 offset, bool trigger);
void AddCircle(dr::GameObject& go, float radius, glm::vec2 offset, bool trigger);
void AddPolygonPath(dr::GameObject& go, std::vector<glm::vec2> outline, bool trigger);

}  // namespace ColliderOps

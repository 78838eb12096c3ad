#pragma once
// A node of the scene: name, tag, layer, an own active flag, a Transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"

namespace dr {

class GameObject final : public Object {
  public:
    // A new active object at the root of the scene. During a template or scene build its
    // components wake only when the build completes.
    static GameObject* Create(std::string name = "GameObject");
    // Creates an object as a child of `parent` (local placement at the origin).
    static GameObject* Create(std::string name, Transform* parent);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Survives scene loads (applies to the root of this object's hierarchy).
    void DontDestroyOnLoad();
    bool persistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        }
    }
    // Depth-first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (Transform* child : transform_->children()) {
            child->gameObject().GetComponentsInChildren(out, includeInactive);
        }
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go.activeInHierarchy_) continue;
            if (auto* c = go.GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    ~GameObject() override;

  private:
    friend class World;
    friend class Transform;
    friend class Behaviour;
    explicit GameObject(std::string n);
    void Attach(std::unique_ptr<Component> component);
    // Re-derives activeInHierarchy from the parent and runs the enable/disable moments of
    // everything whose state changed.
    void RefreshActiveInHierarchy();
    void PropagateActive(bool parentActive);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
    // Created during a build and not yet woken.
    bool awaitingBuild_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace dr

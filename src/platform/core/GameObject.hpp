#pragma once
// A node of the scene: name, tag, layer, an own active flag, a Transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"

namespace dr {

namespace detail {

// Component lookups by type. dynamic_cast compares type names on every miss, and objects are
// searched many times a frame; whether a concrete class converts to T never changes, so each T
// learns it once per concrete class and later lookups are a table probe. Without it
// bench_busy_run's busy frame costs 10 % more instructions and its 10-minute run 9.6 % more.
template <class T>
class ComponentCast {
  public:
    static T* Cast(Component* c) {
        if constexpr (requires(Component * p) { static_cast<T*>(p); }) {
            const std::type_info* type = &typeid(*c);
            std::size_t h = (reinterpret_cast<std::uintptr_t>(type) >> 4) & (kSlots - 1);
            for (std::size_t probe = 0; probe < kSlots; ++probe, h = (h + 1) & (kSlots - 1)) {
                Slot& slot = slots_[h];
                if (slot.type == type) {
                    if (slot.kind == kNo) return nullptr;
                    if (slot.kind == kYes) return static_cast<T*>(c);
                    return dynamic_cast<T*>(c);
                }
                if (!slot.type) {
                    T* found = dynamic_cast<T*>(c);
                    slot.type = type;
                    // A plain downcast stands in only where it gives the very same pointer.
                    slot.kind = !found ? kNo : found == static_cast<T*>(c) ? kYes : kAsk;
                    return found;
                }
            }
        }
        return dynamic_cast<T*>(c);
    }

  private:
    static constexpr std::size_t kSlots = 64;
    enum : std::uint8_t { kNo, kYes, kAsk };
    struct Slot {
        const std::type_info* type;
        std::uint8_t kind;
    };
    static inline thread_local Slot slots_[kSlots]{};
};

}  // namespace detail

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
        static constexpr Component::Handlers kHandlers = Component::HandlersOf<T>();
        raw->TakeHandlers(kHandlers);
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = detail::ComponentCast<T>::Cast(c.get()); t && !c->destroyPending_)
                return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = detail::ComponentCast<T>::Cast(c.get()); t && !c->destroyPending_)
                out.push_back(t);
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
    // Changes whenever a component is added, removed, enabled or disabled.
    std::uint32_t componentStamp() const { return componentStamp_; }
    // Moves with every object's componentStamp(), never goes back: while it stays the same, no
    // object's components changed.
    static std::uint64_t AnyComponentStamp() { return anyComponentStamp_; }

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
    void BumpComponentStamp() {
        ++componentStamp_;
        ++anyComponentStamp_;
    }

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t componentStamp_ = 0;
    static inline std::uint64_t anyComponentStamp_ = 0;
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

#pragma once
// A piece of behaviour attached to a GameObject. Its lifecycle moments are virtual methods
// that the world calls; components on inactive objects get no calls.
#include <string>
#include <string_view>

#include "platform/core/Object.hpp"

namespace dr {

class GameObject;
class Transform;
class Collider2D;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Lifecycle moments.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Behaviours can be switched off; plain components are always enabled.
    virtual bool enabled() const { return true; }
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool isBehaviour_ = false;  // saves a dynamic_cast on every deactivation
    // Position in the world's list of live enabled components; -1 when not in it.
    int liveIndex_ = -1;
};

}  // namespace dr

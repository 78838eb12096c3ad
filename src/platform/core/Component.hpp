#pragma once
// A piece of behaviour attached to a GameObject. Its lifecycle moments are virtual methods
// that the world calls; components on inactive objects get no calls.
#include <cstdint>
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
    Transform& transform() const { return *transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Lifecycle moments. The per-frame ones left as they are here mark the component as not
    // needing them, so the world stops calling them; an override must not call these.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Left as they are here, they mark this component as not listening for that contact event,
    // so later contacts pass it by; an override must not call these.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) { NoteTriggerDeaf(kTriggerEnter); }
    virtual void OnTriggerStay2D(Collider2D& /*other*/) { NoteTriggerDeaf(kTriggerStay); }
    virtual void OnTriggerExit2D(Collider2D& /*other*/) { NoteTriggerDeaf(kTriggerExit); }
    // Contact events, in the order of the handlers above.
    static constexpr int kTriggerEnter = 0, kTriggerStay = 1, kTriggerExit = 2;
    // False once the handler of the event has been seen left as it is.
    bool HearsTrigger(int event) const { return (triggerHears_ >> event) & 1u; }
    // Left as they are here, they mark the class as not listening, so the renderers of an
    // object nobody on it listens to are no longer watched headless; an override must not
    // call these.
    virtual void OnBecameVisible();
    virtual void OnBecameInvisible();
    // The component's class is known to ignore both (its base handlers have run).
    bool DeafToVisibility() const;
    // Moves whenever a class is newly known to ignore one of them.
    static std::uint32_t DeafClassesVersion();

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
    // Per-frame moments the class leaves empty (bits of World's skip flags).
    void SkipMoment(std::uint8_t moment);
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here: read on every hot path
    bool awoken_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool isBehaviour_ = false;  // saves a dynamic_cast on every deactivation
    std::uint8_t skips_ = 0;
    // The handlers not yet seen left as they are (bit 0: visible, bit 1: invisible).
    std::uint8_t hears_ = 3;
    void NoteDeaf(std::uint8_t bit);
    void NoteTriggerDeaf(int event) {
        triggerHears_ = static_cast<std::uint8_t>(triggerHears_ & ~(1u << event));
    }
    std::uint8_t triggerHears_ = 7;  // one bit per contact event
    // Position in the world's list of live enabled components; -1 when not in it.
    int liveIndex_ = -1;
};

}  // namespace dr

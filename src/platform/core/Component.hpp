#pragma once
// A piece of behaviour attached to a GameObject. Its lifecycle moments are virtual methods
// that the world calls; components on inactive objects get no calls.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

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

    // Lifecycle moments, empty here like Box2D's listener methods: an override may call them
    // or not. The world calls the per-frame and contact ones only on classes that declare them,
    // as found when the component is added (see HandlersOf).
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
    // Contact events, in the order of the handlers above.
    static constexpr int kTriggerEnter = 0, kTriggerStay = 1, kTriggerExit = 2;
    // The class declares the handler of the contact event.
    bool HandlesTrigger(int event) const { return (triggerHandlers_ >> event) & 1u; }
    // An object none of whose components handles these is not watched headless.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // The class declares neither visibility handler.
    bool IgnoresVisibility() const { return !handlesVisibility_; }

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
    // Per-frame moments a component does not need (bits of World's skip flags).
    static constexpr std::uint8_t kSkipFixedUpdate = 1;
    static constexpr std::uint8_t kSkipUpdate = 2;
    static constexpr std::uint8_t kSkipLateUpdate = 4;
    static constexpr std::uint8_t kSkipAll = 7;
    struct Handlers {
        std::uint8_t skips = 0;
        std::uint8_t triggers = 0;  // one bit per contact event
        bool visibility = false;
    };
    // Which moments T declares itself: naming the member through T finds Component's own
    // unless T or a class between them declares it. A hook T hides (private, or overloaded)
    // fails to compile here rather than going uncalled.
    template <class T>
    static constexpr Handlers HandlersOf();
    void TakeHandlers(const Handlers& h) {
        skips_ = h.skips;
        triggerHandlers_ = h.triggers;
        handlesVisibility_ = h.visibility;
    }
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here: read on every hot path
    bool awoken_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool isBehaviour_ = false;  // saves a dynamic_cast on every deactivation
    std::uint8_t skips_ = 0;
    std::uint8_t triggerHandlers_ = 0;
    bool handlesVisibility_ = false;
    // Position in the world's list of live enabled components; -1 when not in it.
    int liveIndex_ = -1;
};

namespace detail {

template <class M>
struct DeclaringClass;
template <class C, class R, class... A>
struct DeclaringClass<R (C::*)(A...)> {
    using type = C;
};
template <class M>
constexpr bool kDeclaredBelowComponent =
    !std::is_same_v<typename DeclaringClass<M>::type, Component>;

}  // namespace detail

template <class T>
constexpr Component::Handlers Component::HandlersOf() {
    using detail::kDeclaredBelowComponent;
    Handlers h;
    if (!kDeclaredBelowComponent<decltype(&T::FixedUpdate)>) h.skips |= kSkipFixedUpdate;
    if (!kDeclaredBelowComponent<decltype(&T::Update)>) h.skips |= kSkipUpdate;
    if (!kDeclaredBelowComponent<decltype(&T::LateUpdate)>) h.skips |= kSkipLateUpdate;
    if (kDeclaredBelowComponent<decltype(&T::OnTriggerEnter2D)>) h.triggers |= 1u << kTriggerEnter;
    if (kDeclaredBelowComponent<decltype(&T::OnTriggerStay2D)>) h.triggers |= 1u << kTriggerStay;
    if (kDeclaredBelowComponent<decltype(&T::OnTriggerExit2D)>) h.triggers |= 1u << kTriggerExit;
    h.visibility = kDeclaredBelowComponent<decltype(&T::OnBecameVisible)> ||
                   kDeclaredBelowComponent<decltype(&T::OnBecameInvisible)>;
    return h;
}

}  // namespace dr

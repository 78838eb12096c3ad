#pragma once
// Weak handle to an engine object. A destroyed object reads exactly like an absent one:
// `if (ref)` is false and Get() returns nullptr, so holders never dangle.
#include <concepts>
#include <cstddef>

#include "platform/core/Object.hpp"

namespace dr {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            slot_ = object->slot_;
            generation_ = object->generation_;
        }
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        return static_cast<T*>(static_cast<Object*>(ObjectRegistry::Lookup(slot_, generation_)));
    }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() { slot_ = generation_ = 0; }
    // Names the same object (or is empty alike), whether or not it is still alive.
    bool SameHandle(const Ref& other) const {
        return slot_ == other.slot_ && generation_ == other.generation_;
    }

  private:
    template <class U>
    friend class Ref;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace dr

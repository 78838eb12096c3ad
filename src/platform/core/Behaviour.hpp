#pragma once
// A component that can be enabled and disabled, and that owns timed routines and delayed calls.
#include <functional>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace dr {

class Behaviour : public Component {
  public:
    bool enabled() const override { return enabled_; }
    void enabled(bool value);

    // Runs the routine synchronously until its first wait; it then belongs to this behaviour
    // and ends when the object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls fn after `seconds` of game time, unless cancelled or the object is deactivated.
    void Invoke(std::string_view name, std::function<void()> fn, float seconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

  protected:
    Behaviour() { isBehaviour_ = true; }

  private:
    bool enabled_ = true;
};

}  // namespace dr

/*
 * Passes changes of the enabled flag to the World, and hands coroutines and timed calls to its
 * routines with this component as their owner, so they can be stopped by owner.
 */
#include "platform/core/Behaviour.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"

namespace dr {

void Behaviour::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject& go = gameObject();
    go.BumpComponentStamp();
    // The flag is stored in any case, but the World is told only once the object is active and
    // built and the component awoken.
    if (!go.activeInHierarchy() || go.awaitingBuild_ || !awoken_) return;
    World& world = World::Get();
    if (value) {
        world.EnableComponent(this);
    } else {
        world.DisableComponent(this);
    }
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return World::Get().Routines().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    World::Get().Routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    // CancelInvoke() passes these two flags the other way round, which keeps coroutines and timed
    // calls apart.
    World::Get().Routines().StopAllOf(this, true, false);
}

void Behaviour::Invoke(std::string_view name, std::function<void()> fn, float seconds) {
    World::Get().Routines().Invoke(name, std::move(fn), seconds, this);
}

void Behaviour::CancelInvoke(std::string_view name) {
    World::Get().Routines().CancelInvoke(this, name);
}

void Behaviour::CancelInvoke() {
    World::Get().Routines().StopAllOf(this, false, true);
}

bool Behaviour::IsInvoking(std::string_view name) const {
    return World::Get().Routines().IsInvoking(this, name);
}

}  // namespace dr

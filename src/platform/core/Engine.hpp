#pragma once
// One include for game code: the object model, clocks, routines, scenes and the usual
// free functions.
#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Layers.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Template.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/core/World.hpp"

namespace dr {

inline GameObject* Instantiate(const Template& t) {
    return World::Get().Instantiate(t);
}
inline GameObject* Instantiate(const Template& t, glm::vec3 position, glm::quat rotation,
                               Transform* parent = nullptr) {
    return World::Get().Instantiate(t, position, rotation, parent);
}
inline GameObject* Instantiate(const Template& t, Transform* parent,
                               bool worldPositionStays = false) {
    return World::Get().Instantiate(t, parent, worldPositionStays);
}
inline void Destroy(GameObject* go, float delay = 0.f) {
    World::Get().Destroy(go, delay);
}
inline void Destroy(Component* c) {
    World::Get().Destroy(c);
}
inline void DestroyImmediate(GameObject* go) {
    World::Get().DestroyImmediate(go);
}
inline void DestroyImmediate(Component* c) {
    World::Get().DestroyImmediate(c);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Get().FindObjectOfType<T>(includeInactive);
}
// A routine that belongs to no object (an asynchronous task): it runs until it ends.
inline RoutineHandle StartTask(Routine routine) {
    return World::Get().Routines().Start(std::move(routine), nullptr);
}
// The awaitable short delay of asynchronous code: resumes on the main thread after `ms`
// milliseconds of real time (at the earliest on the next frame).
inline WaitForSecondsRealtime Delay(int ms) {
    return {static_cast<float>(ms) / 1000.f};
}

}  // namespace dr

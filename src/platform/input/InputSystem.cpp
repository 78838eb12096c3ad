/*
 * Connects the world's frame and reset calls to the static Input state through one system,
 * registered on first use.
 */
#include "platform/input/InputSystem.hpp"

#include "platform/input/Input.hpp"

namespace dr {

InputSystem& InputSystem::Ensure() {
    static InputSystem* system = [] {
        static InputSystem s;
        World::Get().AddSystem(&s);
        return &s;
    }();
    return *system;
}

void InputSystem::BeginFrame() {
    Input::BeginFrame();
}

void InputSystem::Reset() {
    Input::Reset();
}

}  // namespace dr

#pragma once
// What the player pressed, frame by frame: keys by name, the back key, pointers (mouse and
// touches), gamepad buttons and axes, and gamepad rumble.
//
// SDL events reach HandleEvent between frames; the input system applies everything that
// arrived at the start of the next frame, so a key is "down" for exactly one frame, and a press
// and release inside one frame are both seen. A key, pad button or mouse button that went down
// in a frame also reads as held in it, however soon it came up: a 12 ms tap falls between two
// frames. Headless runs and tests inject the same events.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Gamepad.hpp"

union SDL_Event;

namespace dr {

// The mouse is one pointer; each touch finger is another.
constexpr int kMousePointerId = -1;

struct PointerState {
    int id = kMousePointerId;
    glm::vec2 position{0.f};  // window pixels, origin top-left, y down
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

// One change of a pointer during the frame, in the order it happened.
struct PointerEvent {
    enum class Kind : std::uint8_t { Down, Move, Up };
    int id = kMousePointerId;
    Kind kind = Kind::Move;
    glm::vec2 position{0.f};
};

// The keys the game asks for while it runs, named here so no lookup by name is needed. The
// values are SDL's scancodes (Input.cpp checks them against SDL).
enum class Key : int { A = 4, F = 9, S = 22, Space = 44 };

struct RumbleRequest {
    float low = 0.f;   // low-frequency motor, 0..1
    float high = 0.f;  // high-frequency motor, 0..1
    int ms = 0;
};

class Input {
  public:
    // Keys by name ("Space", "A", "Escape", "Return", "Left", ...; letter case ignored).
    // Unknown names read as never pressed (and are reported once in the log). A key that is
    // a game action's (KeyBindings) reads as the key and pad button the player bound to it.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // The same reading for a named key constant.
    static bool GetKey(Key key);
    static bool GetKeyByCode(int scancode);
    static bool GetKeyDownByCode(int scancode);
    static bool GetKeyUpByCode(int scancode);
    static bool anyKeyDown();

    // The back key went down this frame: Escape, the Android back key, or the pad's B or Back.
    static bool GetBackKeyDown();

    // Pointers currently known (the mouse once it moved; touches while they last).
    static const std::vector<PointerState>& Pointers();
    static const PointerState* GetPointer(int id);
    static const std::vector<PointerEvent>& PointerEvents();
    // Wheel movement of this frame (x to the right, y away from the player).
    static glm::vec2 MouseWheel();

    static bool GetButton(GamepadButton button);
    static bool GetButtonDown(GamepadButton button);
    static bool GetButtonUp(GamepadButton button);
    // -1..1 for sticks (y down is positive, as SDL reports it), 0..1 for triggers.
    static float GetAxis(GamepadAxis axis);
    static int GamepadCount();

    // A gamepad button can also press a key, so the keyboard path of the game serves the pad.
    static void BindGamepadButton(GamepadButton button, std::string_view keyName);
    static void ClearGamepadBindings();

    // Rumble on every connected pad; always recorded.
    static void Rumble(float low, float high, int ms);
    static const std::vector<RumbleRequest>& Rumbles();
    static std::size_t RumbleCount();

    // Fed by the runtime's event pump.
    static void HandleEvent(const SDL_Event& event);

    // Injection for headless runs and tests; applied at the start of the next frame.
    // InjectKey returns false (and logs) when the name is not a key.
    static bool InjectKey(std::string_view name, bool down);
    static void InjectBack();
    // The pointer ends up at (x, y) in window pixels, held or not: the difference to its
    // previous state becomes a move, a press or a release.
    static void InjectPointer(int id, float x, float y, bool down);
    static void InjectGamepadButton(GamepadButton button, bool down);
    static void InjectGamepadAxis(GamepadAxis axis, float value);
    static void InjectWheel(float x, float y);

    // Releases every held key, button and pointer (focus loss), at the next frame.
    static void ReleaseAll();

    // Clears all state, queued events and the rumble record (world reset).
    static void Reset();

  private:
    friend class InputSystem;
    // Applies the queued events: the start of a frame.
    static void BeginFrame();
};

}  // namespace dr

#pragma once
// Presses UI controls by the name of their object, as a finger would: a pointer goes down at the
// centre of the control and up again. Each name gets its own pointer, so scripts can hold the
// climb and gun buttons at once. Used by scripted input and by the autopilot.
#include <string_view>

namespace dr {
class GameObject;
}

class UiPresser {
  public:
    enum class Action { Tap, Hold, Release };

    // False (with one warning in the log) when no active control has that name.
    static bool Press(Action action, std::string_view name);
    // The active control with that name, or nullptr.
    static dr::GameObject* FindControl(std::string_view name);
    // Lets go of everything held (scene change, world reset).
    static void ReleaseAll();
};

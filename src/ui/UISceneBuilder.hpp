#pragma once
// Builds the interface of the game scene under `root`: the canvas and every view, registered
// with the view stack. The interface persists across scene loads with the view stack (and
// `root` with it); a later call finds it built and does nothing.
namespace dr {
class GameObject;
}

void BuildUserInterface(dr::GameObject& root);

// The narrowest screen shape (width over height) the views are laid out for; a window narrower
// than that shows the game at this shape between bars above and below.
inline constexpr float kNarrowestScreenAspect = 4.f / 3.f;

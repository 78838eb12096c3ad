#pragma once
// Builds the interface of the game scene under `root`: the canvas and every view, registered
// with the view stack. The interface persists across scene loads with the view stack (and
// `root` with it); a later call finds it built and does nothing.
namespace dr {
class GameObject;
}

void BuildUserInterface(dr::GameObject& root);

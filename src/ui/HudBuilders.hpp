#pragma once
// Builders of the run's interface: the control view, the top bar and the pause view. Each makes
// its object as a child of the canvas and returns the component the view stack references.
namespace dr {
class GameObject;
}
class UIGamePlay;
class UIGamePause;
class UITop;

UIGamePlay& BuildUIGamePlay(dr::GameObject& canvas);
UITop& BuildUITop(dr::GameObject& canvas);
UIGamePause& BuildUIGamePause(dr::GameObject& canvas);

#pragma once
// What the game controller announces to the views, which it does not know: the view flow in the
// interface listens and opens or closes views to match.
namespace dr {
class Transform;
}

enum class GameEvent {
    Menu,           // the intro and the first pools are done: the start menu
    Playing,        // a run started
    Result,         // a run ended and its figures can be shown
    Restarted,      // the world was rebuilt after a restart: the start menu again
    RestartShown,   // the submarine is back in place: the loading overlay can go
    BackInRun,      // the back key while playing or paused
    BackElsewhere,  // the back key in the menus or after a run
};

class GameEventListener {
  public:
    virtual void OnGameEvent(GameEvent event) = 0;
    // Where the controller's floating texts go (the canvas), or null.
    virtual dr::Transform* TextRoot() = 0;

  protected:
    ~GameEventListener() = default;
};

#pragma once
// The intro the game controller waits for before its menu (the title view), named by the scene.
#include <functional>

class IntroSequence {
  public:
    // Shows the intro; `done` runs once it has played or was skipped.
    virtual void PlayIntro(std::function<void()> done) = 0;

  protected:
    ~IntroSequence() = default;
};

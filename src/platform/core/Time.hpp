#pragma once
// The clocks of the world. Game time is scaled by timeScale and stands still at 0; real time
// is unscaled. Headless runs feed a fixed real delta, so every run is repeatable.
#include <cstdint>

namespace dr {

class Time {
  public:
    static constexpr float kFixedDelta = 0.02f;
    static constexpr float kMaxDelta = 1.f / 3.f;

    // Inside FixedUpdate this is the fixed step, as game code expects.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float timeScale();
    static void timeScale(float scale);
    static std::uint64_t frameCount();

    // Exact clocks for the scheduler.
    static double TimeExact();
    static double UnscaledTimeExact();

  private:
    friend class World;
    struct State {
        double time = 0, unscaledTime = 0, fixedTime = 0;
        float delta = 0, unscaledDelta = 0, scale = 1;
        std::uint64_t frame = 0;
        bool inFixedStep = false;
    };
    static State& S();
};

}  // namespace dr

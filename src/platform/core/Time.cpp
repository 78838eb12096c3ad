/*
 * Answers clock queries from one shared State that World::Frame advances; while a fixed step runs,
 * deltaTime and time switch to the fixed step's values.
 */
#include "platform/core/Time.hpp"

#include <algorithm>

namespace dr {

Time::State& Time::S() {
    static State state;
    return state;
}

float Time::deltaTime() {
    return S().inFixedStep ? kFixedDelta : S().delta;
}
float Time::unscaledDeltaTime() {
    return S().unscaledDelta;
}
float Time::time() {
    return static_cast<float>(S().inFixedStep ? S().fixedTime : S().time);
}
float Time::unscaledTime() {
    return static_cast<float>(S().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(S().fixedTime);
}
float Time::timeScale() {
    return S().scale;
}
void Time::timeScale(float scale) {
    // A negative scale becomes 0, so game time can stop but not run backwards.
    S().scale = std::max(0.f, scale);
}
std::uint64_t Time::frameCount() {
    return S().frame;
}
double Time::TimeExact() {
    return S().time;
}
double Time::UnscaledTimeExact() {
    return S().unscaledTime;
}

}  // namespace dr

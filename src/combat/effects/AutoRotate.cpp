#include "combat/effects/AutoRotate.hpp"

void AutoRotate::Update() {
    // About the object's own position: Rotate leaves the position alone.
    transform().Rotate({0.f, 0.f, speed * dr::Time::deltaTime()});
}

#pragma once
// Holds back the waking of what a builder creates until the builder has wired every field, also
// when it runs outside a scene build (tests, a rebuilt interface).
#include "platform/core/World.hpp"

namespace ui {

class BuildScope {
  public:
    BuildScope() { dr::World::Get().BeginBuild(); }
    ~BuildScope() { dr::World::Get().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace ui

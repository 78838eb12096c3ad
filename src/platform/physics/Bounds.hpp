#pragma once
// Colliders and renderers report the same axis-aligned box type; one definition serves both.
#include "platform/render/Bounds.hpp"

#pragma once
// Builders of the two HUD texts, for the game controller and the view stack.
#include "platform/core/Engine.hpp"

class HealthPercent;

namespace TextTemplates {

// The floating-text template: a small label with FloatingText and FloatingTextMotion. Copies
// remove themselves (back to their pool, or destroyed) when their life ends.
const dr::Template& FloatingTextTemplate();

// The damage readout as a child of `parent` (a UI element, normally the HUD's root). It hides
// itself on its first frame.
HealthPercent& BuildHealthPercent(dr::GameObject& parent);

}  // namespace TextTemplates

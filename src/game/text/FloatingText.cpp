/*
 * Writes the colour and text to the label, or nothing without one.
 */
#include "game/text/FloatingText.hpp"

#include "platform/ui/Text.hpp"

void FloatingText::SetText(std::string_view text, dr::Color color) {
    dr::Text* label = floatingText.Get();
    if (!label) return;
    label->color = color;
    label->text(text);
}

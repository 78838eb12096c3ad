/*
 * Forwards the string to the text component, with the null check kept in one place.
 */
#include "tables/UITextExtension.hpp"

#include "platform/ui/Text.hpp"

void UITextExtension::SetText(dr::Text* text, std::string_view str) {
    if (text) text->text(str);
}

/*
 * Tracks a press with one flag and, on each drag event, works out afresh which named zones are
 * under the pointer from the names of the hovered objects. Lifting the finger clears only the
 * press; the zone flags keep the last drag's result until the next drag or Init.
 */
#include "ui/UIInputEvents.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// Case-insensitive search for a lower-case needle, without building a lower-case copy.
bool ContainsNoCase(std::string_view haystack, std::string_view lowerNeedle) {
    const auto it = std::search(
        haystack.begin(), haystack.end(), lowerNeedle.begin(), lowerNeedle.end(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return it != haystack.end();
}

}  // namespace

void UIInputEvents::Init() {
    m_isPressed = m_isFeverDrag = m_isPowerLeftDrag = m_isPowerRightDrag = false;
}

void UIInputEvents::OnPointerDown(dr::PointerEventData& /*e*/) {
    m_isPressed = true;
}

void UIInputEvents::OnPointerUp(dr::PointerEventData& /*e*/) {
    m_isPressed = false;
}

void UIInputEvents::OnDrag(dr::PointerEventData& e) {
    m_isFeverDrag = m_isPowerLeftDrag = m_isPowerRightDrag = false;
    for (const dr::GameObject* go : e.hovered) {
        if (!go) continue;
        // Independent tests, so one drag event can set several flags when zones overlap.
        if (ContainsNoCase(go->name, "fever")) m_isFeverDrag = true;
        if (ContainsNoCase(go->name, "powerleft")) m_isPowerLeftDrag = true;
        if (ContainsNoCase(go->name, "powerright")) m_isPowerRightDrag = true;
    }
}

/*
 * Remembers the language last shown and looks the text up again only when the manager's language
 * differs from it.
 */
#include "tables/UILocalText.hpp"

#include "platform/ui/Text.hpp"
#include "tables/UITextExtension.hpp"

void UILocalText::Start() {
    m_Language = LocalManager::instance().curLanguage();
    ChangeText();
}

void UILocalText::Update() {
    if (m_Language != LocalManager::instance().curLanguage()) ChangeText();
}

void UILocalText::ChangeText() {
    dr::Text* label = GetComponent<dr::Text>();
    // Leaving here keeps the old m_Language, so after a language change Update tries again each
    // frame.
    if (!label) return;
    LocalManager& manager = LocalManager::instance();
    m_Language = manager.curLanguage();
    UITextExtension::SetText(label, manager.GetText(m_Id));
}

#pragma once
// A scene text that shows one string-table entry and re-texts itself when the language changes.
#include "platform/core/Engine.hpp"
#include "tables/LocalManager.hpp"

class UILocalText : public dr::Behaviour {
  public:
    int id() const { return m_Id; }
    void id(int value) { m_Id = value; }  // scene data

    void Start() override;
    void Update() override;
    // Shows the current language's text for the id, when the object has a UI text.
    void ChangeText();

  private:
    int m_Id = 1;
    LocalManager::Language m_Language = LocalManager::Language::Kr;
};

#pragma once
// A touch area that records whether it is held and which named drop zones ("fever",
// "powerleft", "powerright" in the object name, any letter case) a drag passes over.
#include "platform/core/Engine.hpp"
#include "platform/ui/EventData.hpp"

class UIInputEvents : public dr::Behaviour,
                      public dr::IPointerDownHandler,
                      public dr::IPointerUpHandler,
                      public dr::IDragHandler {
  public:
    bool isPressed() const { return m_isPressed; }
    bool isFeverDrag() const { return m_isFeverDrag; }
    bool isPowerLeftDrag() const { return m_isPowerLeftDrag; }
    bool isPowerRightDrag() const { return m_isPowerRightDrag; }

    void Init();
    void OnPointerDown(dr::PointerEventData& e) override;
    void OnPointerUp(dr::PointerEventData& e) override;
    void OnDrag(dr::PointerEventData& e) override;

  private:
    bool m_isPressed = false;
    bool m_isFeverDrag = false;
    bool m_isPowerLeftDrag = false;
    bool m_isPowerRightDrag = false;
};

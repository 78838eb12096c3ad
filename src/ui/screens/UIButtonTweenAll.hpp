#pragma once
// Press feedback for buttons: the button grows a little while it is held and shrinks back on
// release. Plays no sound; clicks sound through their own component.
#include <glm/vec3.hpp>

#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventData.hpp"

class UIButtonTweenAll : public dr::Behaviour,
                         public dr::IPointerDownHandler,
                         public dr::IPointerUpHandler,
                         public dr::IPointerClickHandler {
  public:
    static constexpr float kPressScale = 1.06f;
    static constexpr float kDuration = 0.1f;

    bool isPlayAnim = true;

    void Awake() override;
    // A screen that closes under a held button must not keep it grown for its next showing.
    void OnDisable() override;
    void OnPointerDown(dr::PointerEventData& e) override;
    void OnPointerUp(dr::PointerEventData& e) override;
    void OnPointerClick(dr::PointerEventData& e) override;

  private:
    glm::vec3 m_OriginalScale{1.f, 1.f, 1.f};
    dr::Ref<dr::Button> m_TargetBtn;
};

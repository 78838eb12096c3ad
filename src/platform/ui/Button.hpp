#pragma once
// A clickable control: a press and a release over it is a click (a drag that started on it is
// not). Enter or pad A clicks the focused button.
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UIEvent.hpp"

namespace dr {

class Button final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    UIEvent<> onClick;
    // Raised while interactable; every delivered press gets its release.
    UIEvent<> onPointerDown;
    UIEvent<> onPointerUp;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnDisable() override;

  private:
    int deliveredDowns_ = 0;
};

}  // namespace dr

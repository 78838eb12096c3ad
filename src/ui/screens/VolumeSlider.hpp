#pragma once
// A volume from 0 to 100 %: a track that a pointer presses or drags to a value, a fill and a
// knob that show it, and the percentage in words. The − and + buttons beside it (and with them
// the keyboard and pad, which reach buttons only) step it by `step`.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/EventData.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UIEvent.hpp"

class VolumeSlider final : public dr::Behaviour,
                           public dr::IPointerDownHandler,
                           public dr::IPointerUpHandler,
                           public dr::IInitializePotentialDragHandler,
                           public dr::IBeginDragHandler,
                           public dr::IDragHandler,
                           public dr::IEndDragHandler {
  public:
    static constexpr int kMax = 100;
    int step = 10;

    dr::Ref<dr::Image> fill;
    dr::Ref<dr::RectTransform> knob;
    dr::Ref<dr::Text> valueText;
    // The new value, and whether it is final (false while a pointer still drags it).
    dr::UIEvent<int, bool> onValueChanged;

    int value() const { return value_; }
    // Shows the value without telling the listeners.
    void SetWithoutNotify(int percent);
    // Steps by `step` times `direction`, landing on a multiple of the step.
    void Step(int direction);

    void OnPointerDown(dr::PointerEventData& e) override;
    void OnPointerUp(dr::PointerEventData& e) override;
    void OnInitializePotentialDrag(dr::PointerEventData& e) override;
    void OnBeginDrag(dr::PointerEventData& e) override;
    void OnDrag(dr::PointerEventData& e) override;
    void OnEndDrag(dr::PointerEventData& e) override;

  private:
    int ValueAt(float screenX);
    void Change(int percent, bool final);
    void Show();

    int value_ = kMax;
    bool held_ = false;
};

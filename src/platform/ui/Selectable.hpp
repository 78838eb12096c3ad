#pragma once
// Base of the UI controls that respond to pointers, keyboard and gamepad: interactable state,
// a target graphic tinted by the state (normal, highlighted, pressed, disabled) and focus for
// keyboard and gamepad navigation.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Color.hpp"
#include "platform/ui/CanvasGroupChain.hpp"
#include "platform/ui/EventData.hpp"
#include "platform/ui/Graphic.hpp"

namespace dr {

struct ColorBlock {
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;  // seconds of real time
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void interactable(bool value) { interactable_ = value; }
    // Its own flag and those of the canvas groups above it.
    bool IsInteractable() const;
    State CurrentState() const;

    // Enabled selectables on active objects.
    static const std::vector<Selectable*>& AllActive();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

  protected:
    Selectable() = default;
    // A short pressed look for keyboard / gamepad presses.
    void FlashPressed() { flash_ = colors.fadeDuration > 0.f ? colors.fadeDuration : 0.1f; }

  private:
    Color TargetTint() const;
    // The canvas groups above, kept between frames: CurrentState asks for them every frame.
    mutable CanvasGroupChain groups_;
    bool interactable_ = true;
    int pressCount_ = 0;
    int hoverCount_ = 0;
    float flash_ = 0.f;
    bool snap_ = true;
};

}  // namespace dr

#pragma once
// Pointer events bound to functions, for objects that need no class of their own (the scene
// binds a button's press and release this way). Drags have their own trigger, so that a
// press-only trigger inside a scroll view does not take the scroll view's drags.
#include "platform/core/Behaviour.hpp"
#include "platform/ui/EventData.hpp"
#include "platform/ui/UIEvent.hpp"

namespace dr {

class EventTrigger final : public Behaviour,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IPointerEnterHandler,
                           public IPointerExitHandler {
  public:
    UIEvent<PointerEventData&> onPointerDown, onPointerUp, onPointerClick, onPointerEnter,
        onPointerExit;

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
};

class DragTrigger final : public Behaviour,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
  public:
    UIEvent<PointerEventData&> onBeginDrag, onDrag, onEndDrag;

    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace dr

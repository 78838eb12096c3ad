#pragma once
// Routes pointers, keyboard and gamepad to the UI, at the start of every frame (right after
// input). Each pointer is tracked on its own, so two fingers can hold two buttons.
//
// Hit testing starts at the top-most canvas and its last-drawn element and goes down; an
// element is hit when its graphic is a raycast target, no canvas group above lets pointers
// through or fades it out completely, and no scroll view clips it away. Events go to the
// nearest object, from the hit upwards, that handles them.
//
// A press and a release on the same element is a click. Moving a held pointer further than the
// drag threshold hands it to the nearest drag handler (a scroll view): the pressed element gets
// its release at once and no click follows.
//
// Keyboard and gamepad: arrows or the d-pad (or the left stick) move the focus to the nearest
// reachable control in that direction, Tab and Shift+Tab in reading order, Enter or pad A
// presses it. Screens open with their primary control focused.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/RectF.hpp"
#include "platform/ui/EventData.hpp"

namespace dr {

class Canvas;
class RectTransform;
class Selectable;

class EventSystem final : public WorldSystem {
  public:
    static constexpr int kOrder = -100;  // after the input system
    // Creates the system and adds it to the world the first time it is asked for.
    static EventSystem& Get();

    int Order() const override { return kOrder; }
    void BeginFrame() override;
    void Reset() override;

    // Window pixels a held pointer may move before it starts a drag.
    float dragThreshold = 10.f;
    // Held direction keys repeat after this delay, at this interval (real time).
    float navigationRepeatDelay = 0.4f;
    float navigationRepeatInterval = 0.12f;

    // The element a pointer at this screen point (drawable pixels) would hit, or nullptr;
    // `hovered` gets it and its parents, innermost first.
    GameObject* Raycast(glm::vec2 screen, std::vector<GameObject*>* hovered = nullptr);
    // A pointer at the centre of the object's element would reach it (nothing covers it).
    bool IsReachable(GameObject& go);
    const PointerEventData* PointerData(int pointerId) const;

    Selectable* selected() const;
    void SetSelected(Selectable* selectable, bool showFocus);
    // The control a screen opens on: focused at once, so that Enter or pad A presses it, with
    // its highlight shown unless the player was last using a pointer.
    void SetDefaultSelected(Selectable* selectable);
    // The focus highlight is on (after keyboard / gamepad navigation, until the next press).
    bool focusVisible() const;
    // Moves the focus; `direction` in screen space (x right, y down).
    void Navigate(glm::vec2 direction);
    // Moves the focus to the next control in reading order (Tab), or the one before.
    void Cycle(bool backwards);
    // Presses the focused control.
    void Submit();

  private:
    EventSystem();
    // Id of a slot whose finger was lifted (kept for the next touch).
    static constexpr int kUnusedPointer = -1000000;
    struct Pointer {
        int id = kMousePointerId;
        bool held = false;
        PointerEventData data;
        Ref<GameObject> press, click, drag;
        std::vector<Ref<GameObject>> chain;  // objects that got an enter, innermost first
    };
    struct HitItem {
        RectTransform* rt;
        GameObject* go;
        RectF clip;
        bool clipped;
    };
    void BuildHits();
    Pointer& PointerFor(int id);
    void ProcessPointer(const PointerEvent& e, float pointerScale);
    void UpdateEnter(Pointer& p, GameObject* hit);
    void ProcessWheel(float pointerScale);
    void ProcessNavigation();
    bool IsValidFocus(Selectable* s);

    std::vector<Pointer> pointers_;
    std::vector<HitItem> hits_;
    bool hitsDirty_ = true;
    std::vector<GameObject*> scratchHovered_;
    std::vector<Canvas*> canvases_;
    Ref<Selectable> selected_;
    bool focusVisible_ = false;
    // The last press came from a pointer rather than a key or a pad.
    bool pointerInUse_ = false;
    glm::vec2 heldDirection_{0.f};
    float repeatTimer_ = 0.f;
};

}  // namespace dr

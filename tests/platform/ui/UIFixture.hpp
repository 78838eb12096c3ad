/*
 * Sets up an empty world of known size for UI tests and feeds pointer input into it. Tests build a
 * canvas, hang elements or buttons under it, inject pointer events and then run frames so that the
 * world reacts to them. The pointer helpers only inject; the caller runs Frames before checking,
 * except after TapAt, which runs the frame itself. World, screen size and text measurer are shared
 * state, so TearDown puts them back for the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/EventTrigger.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextMeasure.hpp"

// An empty world on a 1920 x 1080 screen, with the estimated text measure so sizes do not
// depend on the fonts installed.
class UITest : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::World::Get().Reset();
        dr::Screen::SetSize(1920, 1080);
        dr::TextMeasure::SetMeasurer(&dr::TextMeasure::Estimate);
    }
    void TearDown() override {
        dr::World::Get().Reset();
        dr::Screen::ResetToDefault();
        dr::TextMeasure::SetMeasurer(nullptr);
    }
    static void Frames(int n = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(dt);
    }

    static dr::GameObject* MakeCanvas(const std::string& name, float match = 0.f, int order = 0) {
        dr::GameObject* go = dr::GameObject::Create(name);
        dr::RectTransform::Of(*go);
        auto* scaler = go->AddComponent<dr::CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        go->AddComponent<dr::Canvas>()->sortingOrder = order;
        return go;
    }
    // A fixed-size element centred at `pos` (canvas units from the parent's lower-left).
    static dr::GameObject* MakeElement(const std::string& name, dr::GameObject* parent,
                                       glm::vec2 pos, glm::vec2 size) {
        dr::GameObject* go = dr::GameObject::Create(name, &parent->transform());
        auto& rt = dr::RectTransform::Of(*go);
        // With both anchors on the parent's lower-left corner the rect does not stretch, so
        // sizeDelta is the full size.
        rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt.anchoredPosition(pos);
        rt.sizeDelta(size);
        return go;
    }
    // The position is the centre: with the default size, a button at {200, 200} covers x 100 to
    // 300 and y 150 to 250.
    static dr::Button* MakeButton(const std::string& name, dr::GameObject* parent, glm::vec2 pos,
                                  glm::vec2 size = {200.f, 100.f}) {
        dr::GameObject* go = MakeElement(name, parent, pos, size);
        go->AddComponent<dr::Image>();
        return go->AddComponent<dr::Button>();
    }
    // Screen point of a canvas position on the reference 1920 x 1080 screen (y flipped).
    static glm::vec2 At(glm::vec2 canvas) { return {canvas.x, 1080.f - canvas.y}; }

    static void Press(int id, glm::vec2 p) { dr::Input::InjectPointer(id, p.x, p.y, true); }
    // Injects the same event as Press; it counts as a move because that pointer id is already
    // down.
    static void MoveTo(int id, glm::vec2 p) { dr::Input::InjectPointer(id, p.x, p.y, true); }
    static void Lift(int id, glm::vec2 p) { dr::Input::InjectPointer(id, p.x, p.y, false); }
    // Press and release in one frame.
    static void TapAt(glm::vec2 p, int id = 7) {
        // Both events are injected before the frame runs, so one frame has to deal with the press
        // and the release.
        Press(id, p);
        Lift(id, p);
        Frames();
    }
};

// Counts the events a Button raises.
struct ClickCounter {
    int clicks = 0, downs = 0, ups = 0;
    // The listeners keep a pointer to this counter, so it must stay in place for as long as the
    // button can raise events.
    void Watch(dr::Button* b) {
        b->onClick.AddListener([this] { ++clicks; });
        b->onPointerDown.AddListener([this] { ++downs; });
        b->onPointerUp.AddListener([this] { ++ups; });
    }
};

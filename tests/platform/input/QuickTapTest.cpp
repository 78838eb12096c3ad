// A key, pad button or mouse button pressed and let go between two frames (a 12 ms tap at
// 60 frames per second) must still reach the game, which polls what is held.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"

namespace {

// Feeds hand-made SDL events to Input::HandleEvent, advances the world in frames of a sixtieth of
// a second, and polls what a game would see. Handing in a down and its up with no Frame call
// between them stands for a tap that starts and ends between two frames. The state is read after
// the Frame call that follows the events, and one more frame shows whether it has been let go
// again. Bindings, input and world outlive a single test, so they are cleared on both sides of it.
class QuickTap : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::World::Get().Reset();
        dr::Input::Reset();
        dr::Input::ClearGamepadBindings();
    }
    void TearDown() override {
        dr::Input::ClearGamepadBindings();
        dr::Input::Reset();
        dr::World::Get().Reset();
    }
    static void Frame() { dr::World::Get().Frame(1.f / 60.f); }

    static SDL_Event Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        return e;
    }
    static SDL_Event PadButton(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(button);
        return e;
    }
    static SDL_Event Mouse(bool down, int x = 100, int y = 200) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        // SDL marks mouse events made from touches with SDL_TOUCH_MOUSEID here; 0 keeps this an
        // ordinary mouse.
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static bool MouseHeld() {
        const dr::PointerState* p = dr::Input::GetPointer(dr::kMousePointerId);
        // GetPointer may give null, which counts as not held.
        return p && p->held;
    }
    static bool MousePressed() {
        const dr::PointerState* p = dr::Input::GetPointer(dr::kMousePointerId);
        return p && p->pressedThisFrame;
    }
};

// One row per control: the two events that press and release it, and the two polls that must
// notice. The polls are callables because keys, pad buttons and the mouse are read through
// different calls.
struct Device {
    const char* name;
    SDL_Event down, up;
    std::function<bool()> held, pressed;
};

TEST_F(QuickTap, ATapBetweenTwoFramesReadsAsHeldAndPressedForOneFrame) {
    const Device devices[] = {
        {"key F", Key(SDL_SCANCODE_F, true), Key(SDL_SCANCODE_F, false),
         [] { return dr::Input::GetKey("F"); }, [] { return dr::Input::GetKeyDown("F"); }},
        {"arrow", Key(SDL_SCANCODE_RIGHT, true), Key(SDL_SCANCODE_RIGHT, false),
         [] { return dr::Input::GetKey("Right"); }, [] { return dr::Input::GetKeyDown("Right"); }},
        {"pad A", PadButton(SDL_CONTROLLER_BUTTON_A, true),
         PadButton(SDL_CONTROLLER_BUTTON_A, false),
         [] { return dr::Input::GetButton(dr::GamepadButton::A); },
         [] { return dr::Input::GetButtonDown(dr::GamepadButton::A); }},
        {"d-pad right", PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true),
         PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false),
         [] { return dr::Input::GetButton(dr::GamepadButton::DPadRight); },
         [] { return dr::Input::GetButtonDown(dr::GamepadButton::DPadRight); }},
        {"mouse button", Mouse(true), Mouse(false), &MouseHeld, &MousePressed},
    };
    for (const Device& d : devices) {
        SCOPED_TRACE(d.name);
        Frame();
        dr::Input::HandleEvent(d.down);
        dr::Input::HandleEvent(d.up);
        // The up has already been handled here, so held must come from the press being kept for
        // this frame, not from the control's present state.
        Frame();
        EXPECT_TRUE(d.held());
        EXPECT_TRUE(d.pressed());
        Frame();
        EXPECT_FALSE(d.held());
        EXPECT_FALSE(d.pressed());

        // A press that lasts over frames is unchanged: held until the release is seen.
        dr::Input::HandleEvent(d.down);
        Frame();
        EXPECT_TRUE(d.held());
        EXPECT_TRUE(d.pressed());
        // No event comes in before this frame: held carries on without one, while pressed belongs
        // to the first frame alone.
        Frame();
        EXPECT_TRUE(d.held());
        EXPECT_FALSE(d.pressed());
        dr::Input::HandleEvent(d.up);
        Frame();
        EXPECT_FALSE(d.held());
        // An empty frame, so the next device starts with no press or release pending.
        Frame();
    }
}

TEST_F(QuickTap, TenQuickTapsOfFAreTenFramesWithFHeld) {
    int framesWithF = 0;
    for (int i = 0; i < 10; ++i) {
        dr::Input::HandleEvent(Key(SDL_SCANCODE_F, true));
        dr::Input::HandleEvent(Key(SDL_SCANCODE_F, false));
        Frame();
        // Polled once per tap, right after the frame that takes in the events, so ten taps can add
        // 10 at most; a lost tap shows as a smaller sum.
        framesWithF += dr::Input::GetKey("F") ? 1 : 0;
        Frame();
        Frame();
    }
    EXPECT_EQ(framesWithF, 10);
}

TEST_F(QuickTap, AQuickTapOfABoundPadButtonHoldsItsKeyForTheFrame) {
    // The game polls F and knows nothing of the pad, so the one-frame hold has to pass through the
    // binding as well as through the button.
    dr::Input::BindGamepadButton(dr::GamepadButton::Y, "F");
    dr::Input::HandleEvent(PadButton(SDL_CONTROLLER_BUTTON_Y, true));
    dr::Input::HandleEvent(PadButton(SDL_CONTROLLER_BUTTON_Y, false));
    Frame();
    EXPECT_TRUE(dr::Input::GetKey("F"));
    Frame();
    EXPECT_FALSE(dr::Input::GetKey("F"));
}

TEST_F(QuickTap, TwoClicksInsideOneFrameAreBothDeliveredToTheUi) {
    Frame();
    dr::Input::HandleEvent(Mouse(true));
    dr::Input::HandleEvent(Mouse(false));
    dr::Input::HandleEvent(Mouse(true));
    dr::Input::HandleEvent(Mouse(false));
    Frame();
    // Polling held gives one yes or no per frame and would merge the two clicks. The event list
    // keeps them apart: down, up, down, up gives 2 and 2.
    int downs = 0, ups = 0;
    for (const dr::PointerEvent& e : dr::Input::PointerEvents()) {
        downs += e.kind == dr::PointerEvent::Kind::Down ? 1 : 0;
        ups += e.kind == dr::PointerEvent::Kind::Up ? 1 : 0;
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
    EXPECT_TRUE(MouseHeld());
    Frame();
    EXPECT_FALSE(MouseHeld());
    // The list covers one frame, so a reader that skips a frame misses its events.
    EXPECT_TRUE(dr::Input::PointerEvents().empty());

    // A latched click lets go on losing focus like any other.
    dr::Input::HandleEvent(Mouse(true));
    Frame();
    // No up event was handed in, so ReleaseAll is what ends the hold.
    dr::Input::ReleaseAll();
    Frame();
    EXPECT_FALSE(MouseHeld());
}

}  // namespace

/*
 * Queues SDL events and injected input as Pending entries, then replays them in arrival order in
 * BeginFrame, which InputSystem calls. Between frames the lists and flags read by the Get methods
 * stay still, so each reader in one frame sees the same presses. Everything lives in the single
 * State behind S(). Three things bypass the queue: opening and closing pads, and Rumble, which
 * drives the motors at once. Keys asked for by name or by Key pass through KeyBindings, while the
 * ByCode readers look at the raw scancode.
 */
#include "platform/input/Input.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include <SDL.h>

#include "platform/input/InputSystem.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/render/Screen.hpp"
#include "platform/services/Log.hpp"

namespace dr {
namespace {

constexpr std::size_t kButtons = static_cast<std::size_t>(GamepadButton::Count);
constexpr std::size_t kAxes = static_cast<std::size_t>(GamepadAxis::Count);
// Bounds the rumble list only; rumbleCount goes on counting past it.
constexpr std::size_t kMaxRumbleRecord = 1024;

// One queued change. The kind decides which fields count: Key and PadButton use code and down,
// PadAxis keeps its value in x, Wheel uses x and y, while Back and ReleaseAll carry nothing more.
struct Pending {
    enum class Kind : std::uint8_t { Key, Back, Pointer, PadButton, PadAxis, Wheel, ReleaseAll };
    Kind kind = Kind::Key;
    PointerEvent::Kind pointerKind = PointerEvent::Kind::Move;
    bool down = false;
    int code = 0;  // scancode, button, axis or pointer id
    float x = 0.f, y = 0.f;
};

// Where a pointer will stand once every queued event has been applied, as opposed to PointerState,
// which shows where it stands in the current frame.
struct ProjectedPointer {
    int id;
    glm::vec2 position;
    bool held;
};

// held lasts from press to release, while down and up are edges that BeginFrame wipes. One frame
// can set both edges of the same key, so they are separate arrays and not one state value.
struct State {
    std::array<std::uint8_t, SDL_NUM_SCANCODES> held{}, down{}, up{};
    std::array<std::uint8_t, kButtons> padHeld{}, padDown{}, padUp{};
    std::array<float, kAxes> axes{};
    std::array<int, kButtons> padBinding{};  // scancode pressed along with the button, 0 = none
    bool backDown = false;
    bool anyDown = false;
    glm::vec2 wheel{0.f}, pendingWheel{0.f};
    std::vector<Pending> pending;
    std::vector<PointerState> pointers;
    // Pointers let go of in the frame they went down: they read as held until the next frame.
    std::vector<int> latchedPointers;
    // This frame's changes in the order they were applied. A reader that needs each step of a
    // quick press and release uses these, since PointerState shows only the result.
    std::vector<PointerEvent> pointerEvents;
    // Pointer states after the queued events, so injections can be turned into changes.
    std::vector<ProjectedPointer> projected;
    // Oldest first; once the list is full, Rumble drops the front entry to make room.
    std::vector<RumbleRequest> rumbles;
    std::size_t rumbleCount = 0;
    std::vector<SDL_GameController*> pads;
    std::vector<std::string> warnedNames;

    // Clearing a vector keeps its capacity, so room reserved here serves every later frame, and an
    // ordinary frame does not allocate for its events.
    State() {
        pending.reserve(256);
        pointers.reserve(16);
        latchedPointers.reserve(16);
        pointerEvents.reserve(64);
        projected.reserve(16);
        rumbles.reserve(kMaxRumbleRecord);
    }
};

// Built on first use, so input calls made during start-up find it ready whatever the order of
// static initialisation.
State& S() {
    static State s;
    return s;
}

// An unknown name gives SDL_SCANCODE_UNKNOWN, which is 0. Names already warned about are
// remembered, because the game may ask for the same key every frame and would otherwise flood the
// log.
int LookUp(std::string_view name) {
    const int code = KeyNames::ToScancode(name);
    if (code == SDL_SCANCODE_UNKNOWN) {
        auto& warned = S().warnedNames;
        if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
            warned.emplace_back(name);
            Log::Warning("Input: unknown key name '" + std::string(name) + "'");
        }
    }
    return code;
}

// The header writes these scancodes as plain numbers so that it need not include SDL. If a value
// there drifts from SDL's, the build stops here.
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A);
static_assert(static_cast<int>(Key::F) == SDL_SCANCODE_F);
static_assert(static_cast<int>(Key::S) == SDL_SCANCODE_S);
static_assert(static_cast<int>(Key::Space) == SDL_SCANCODE_SPACE);

// Guards the indexing of the key arrays. Code 0 is refused as well, so an unknown name or an empty
// pad binding never reads as a key.
bool ValidCode(int code) {
    return code > 0 && code < SDL_NUM_SCANCODES;
}

// The one way into the pending list. Entries are applied in the order they are pushed, so a press
// queued before its release is also seen before it.
void Queue(const Pending& p) {
    InputSystem::Ensure();
    S().pending.push_back(p);
}

// Adds an unheld pointer at the origin when the id is new. The reference is good only until
// another new id is added, since that may move the list.
ProjectedPointer& Projected(int id) {
    auto& list = S().projected;
    for (auto& p : list) {
        if (p.id == id) return p;
    }
    list.push_back({id, glm::vec2(0.f), false});
    return list.back();
}

// Updates the projection along with the queue, for SDL events as well as injected ones. If only
// one of the two changed, the next InjectPointer would choose the wrong kind of event.
void QueuePointer(int id, PointerEvent::Kind kind, float x, float y) {
    ProjectedPointer& p = Projected(id);
    p.position = {x, y};
    if (kind == PointerEvent::Kind::Down) p.held = true;
    if (kind == PointerEvent::Kind::Up) p.held = false;
    Pending e;
    e.kind = Pending::Kind::Pointer;
    e.pointerKind = kind;
    e.code = id;
    e.x = x;
    e.y = y;
    Queue(e);
}

// True for a pointer that is already up but still shown as held for the rest of this frame.
bool Latched(int id) {
    const auto& list = S().latchedPointers;
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Creates the entry on a pointer's first event, which is why the mouse is unknown until it moves
// or clicks.
PointerState& PointerFor(int id) {
    auto& list = S().pointers;
    for (auto& p : list) {
        if (p.id == id) return p;
    }
    list.push_back(PointerState{id, glm::vec2(0.f), false, false, false});
    return list.back();
}

// Edges are set only when the held state really changes: a second press without a release gives no
// new down, and a release of a key that was not held gives no up. With press and release queued
// together, the frame ends with held 0, down 1 and up 1.
void SetKey(int code, bool down) {
    if (!ValidCode(code)) return;
    State& s = S();
    const auto i = static_cast<std::size_t>(code);
    if (down) {
        if (!s.held[i]) {
            s.down[i] = 1;
            s.anyDown = true;
        }
        s.held[i] = 1;
        if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK ||
            KeyBindings::IsBackKey(code))
            s.backDown = true;
    } else if (s.held[i]) {
        s.held[i] = 0;
        s.up[i] = 1;
    }
}

// Same edge rules as SetKey. All pads feed the same arrays, so the game sees one combined pad.
void SetPadButton(std::size_t b, bool down) {
    if (b >= kButtons) return;
    State& s = S();
    if (down) {
        if (!s.padHeld[b]) {
            s.padDown[b] = 1;
            s.anyDown = true;
            const auto button = static_cast<GamepadButton>(b);
            if (button == GamepadButton::B || button == GamepadButton::Back ||
                KeyBindings::IsBackPad(button))
                s.backDown = true;
        }
        s.padHeld[b] = 1;
    } else if (s.padHeld[b]) {
        s.padHeld[b] = 0;
        s.padUp[b] = 1;
    }
    // The bound key goes through SetKey and so gets its own edges, and readers of that key cannot
    // tell the pad from the keyboard.
    if (s.padBinding[b]) SetKey(s.padBinding[b], down);
}

// Applies one queued pointer change to both the state and the event list. For a tap that arrives
// whole before a frame, Down sets held and pressed, then Up sets released and latches the pointer,
// so held stays true until the next BeginFrame.
void ApplyPointer(const Pending& e) {
    State& s = S();
    PointerState& p = PointerFor(e.code);
    const glm::vec2 pos{e.x, e.y};
    const bool latched = Latched(e.code);
    switch (e.pointerKind) {
        case PointerEvent::Kind::Down:
            // A second Down for a pointer that is still pressed is ignored. A latched one is
            // really up, so its Down counts as a new press.
            if (p.held && !latched) break;
            // A tap followed by a new press in the same frame: without dropping the latch, the
            // next BeginFrame would let go of a pointer that is still down.
            if (latched) std::erase(s.latchedPointers, e.code);
            p.held = true;
            p.pressedThisFrame = true;
            p.position = pos;
            s.pointerEvents.push_back({e.code, PointerEvent::Kind::Down, pos});
            break;
        case PointerEvent::Kind::Move:
            // Motion to the same spot adds no event, so readers of the list see only real
            // movement.
            if (p.position == pos) break;
            p.position = pos;
            s.pointerEvents.push_back({e.code, PointerEvent::Kind::Move, pos});
            break;
        case PointerEvent::Kind::Up:
            // A latched pointer has already had its Up, so another one must not report a second
            // release.
            if (!p.held || latched) break;
            // The travel to the release point is reported first, so a reader following the Move
            // events is already at the right place when the Up arrives.
            if (p.position != pos) {
                p.position = pos;
                s.pointerEvents.push_back({e.code, PointerEvent::Kind::Move, pos});
            }
            // A click shorter than a frame still reads as held for the frame it happened in.
            if (p.pressedThisFrame) {
                s.latchedPointers.push_back(e.code);
            } else {
                p.held = false;
            }
            p.releasedThisFrame = true;
            s.pointerEvents.push_back({e.code, PointerEvent::Kind::Up, pos});
            break;
    }
}

// Goes through the normal release paths, so everything let go here also gives its up edge or Up
// event this frame. Keys go first: a key bound to a held pad button is then already up when
// SetPadButton releases it again, which changes nothing.
void ApplyReleaseAll() {
    State& s = S();
    for (std::size_t i = 0; i < s.held.size(); ++i) {
        if (s.held[i]) SetKey(static_cast<int>(i), false);
    }
    for (std::size_t b = 0; b < kButtons; ++b) {
        if (s.padHeld[b]) SetPadButton(b, false);
    }
    for (auto& p : s.pointers) {
        // Latched pointers have reported their Up already and are dropped by the next BeginFrame.
        if (!p.held || Latched(p.id)) continue;
        p.held = false;
        p.releasedThisFrame = true;
        s.pointerEvents.push_back({p.id, PointerEvent::Kind::Up, p.position});
    }
    for (auto& p : s.projected)
        p.held = false;
}

// Pointer positions are kept from the corner of the game's view, which bars may move down or
// across.
glm::vec2 WindowToView(float x, float y) {
    return glm::vec2(x, y) - Screen::viewOffset();
}

// SDL gives finger positions as fractions of the window, 0 to 1, so they are scaled to its size
// first: x 0.5 in a window 800 wide becomes 400, less the view offset. The size from Screen stands
// in when the event's window cannot be found.
glm::vec2 TouchToView(const SDL_TouchFingerEvent& f) {
    const glm::ivec2 size = Screen::windowSize();
    int w = size.x, h = size.y;
    if (SDL_Window* window = SDL_GetWindowFromID(f.windowID)) SDL_GetWindowSize(window, &w, &h);
    return WindowToView(f.x * static_cast<float>(w), f.y * static_cast<float>(h));
}

// Keeps the low 30 bits, so finger 5 stays 5 and the result can never be negative.
int FingerId(SDL_FingerID id) {
    // Finger ids are small non-negative numbers on every platform SDL supports; keep them
    // clear of the mouse's -1.
    return static_cast<int>(static_cast<std::uint64_t>(id) & 0x3fffffffu);
}

// Takes a device index, which is what SDL sends when a pad is added. Joysticks that SDL has no
// controller mapping for are passed over.
void OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("Input: cannot open gamepad: ") + SDL_GetError());
        return;
    }
    auto& pads = S().pads;
    // SDL returns the same pointer for a pad that is already open, so the search keeps each pad in
    // the list once and Rumble drives it once.
    if (std::find(pads.begin(), pads.end(), pad) == pads.end()) {
        pads.push_back(pad);
        const char* name = SDL_GameControllerName(pad);
        Log::Info(std::string("Input: gamepad connected: ") + (name ? name : "unnamed"));
    }
}

// Takes an instance id, not the device index OpenPad gets: SDL uses the same event field for both,
// with a different meaning when a pad is removed.
void ClosePad(SDL_JoystickID instance) {
    auto& pads = S().pads;
    for (auto it = pads.begin(); it != pads.end(); ++it) {
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(*it);
        if (joystick && SDL_JoystickInstanceID(joystick) == instance) {
            SDL_GameControllerClose(*it);
            pads.erase(it);
            Log::Info("Input: gamepad disconnected");
            // A pad pulled out mid-press must not leave its buttons held.
            if (pads.empty()) {
                // Buttons and axes are not kept per pad, so letting go of all of them while
                // another pad is connected would also release what is held on that one. The
                // releases are queued and take effect at the next frame.
                for (std::size_t b = 0; b < kButtons; ++b) {
                    Pending e;
                    e.kind = Pending::Kind::PadButton;
                    e.code = static_cast<int>(b);
                    e.down = false;
                    Queue(e);
                }
                for (std::size_t a = 0; a < kAxes; ++a)
                    Input::InjectGamepadAxis(static_cast<GamepadAxis>(a), 0.f);
            }
            // The erase has made the iterator invalid, and an instance id belongs to a single pad,
            // so the search must end here.
            return;
        }
    }
}

}  // namespace

// Keys asked for by name are the game's: the player's bindings say which key and pad button
// drive them.
bool Input::GetKey(std::string_view name) {
    // Two steps: the name becomes the game's own scancode, then the bindings turn that into the
    // key and the pad button to read. Either one being held is enough.
    const int code = LookUp(name);
    return GetKeyByCode(KeyBindings::KeyFor(code)) || GetButton(KeyBindings::PadFor(code));
}
bool Input::GetKey(Key key) {
    const int code = static_cast<int>(key);
    return GetKeyByCode(KeyBindings::KeyFor(code)) || GetButton(KeyBindings::PadFor(code));
}
bool Input::GetKeyDown(std::string_view name) {
    const int code = LookUp(name);
    return GetKeyDownByCode(KeyBindings::KeyFor(code)) || GetButtonDown(KeyBindings::PadFor(code));
}
bool Input::GetKeyUp(std::string_view name) {
    const int code = LookUp(name);
    return GetKeyUpByCode(KeyBindings::KeyFor(code)) || GetButtonUp(KeyBindings::PadFor(code));
}
// A key that went down in this frame reads as held in it even if it came up before the frame
// ran: a quick tap falls between two frames, and the game polls the held state.
bool Input::GetKeyByCode(int code) {
    if (!ValidCode(code)) return false;
    const auto i = static_cast<std::size_t>(code);
    return S().held[i] || S().down[i];
}
bool Input::GetKeyDownByCode(int code) {
    return ValidCode(code) && S().down[static_cast<std::size_t>(code)];
}
bool Input::GetKeyUpByCode(int code) {
    return ValidCode(code) && S().up[static_cast<std::size_t>(code)];
}
bool Input::anyKeyDown() {
    return S().anyDown;
}

bool Input::GetBackKeyDown() {
    return S().backDown;
}

const std::vector<PointerState>& Input::Pointers() {
    return S().pointers;
}
// Points into the live list, which BeginFrame may shrink or grow, so look the pointer up again
// each frame instead of keeping the result. Null means the id is not known at present.
const PointerState* Input::GetPointer(int id) {
    for (const auto& p : S().pointers) {
        if (p.id == id) return &p;
    }
    return nullptr;
}
const std::vector<PointerEvent>& Input::PointerEvents() {
    return S().pointerEvents;
}
glm::vec2 Input::MouseWheel() {
    return S().wheel;
}

// Follows the same rule as GetKeyByCode: a button tapped between two frames still reads as held
// for one. Values outside the range, Count included, read as not pressed.
bool Input::GetButton(GamepadButton b) {
    const auto i = static_cast<std::size_t>(b);
    return i < kButtons && (S().padHeld[i] || S().padDown[i]);
}
bool Input::GetButtonDown(GamepadButton b) {
    const auto i = static_cast<std::size_t>(b);
    return i < kButtons && S().padDown[i];
}
bool Input::GetButtonUp(GamepadButton b) {
    const auto i = static_cast<std::size_t>(b);
    return i < kButtons && S().padUp[i];
}
// Keeps the last reported value from frame to frame, since SDL sends an event only when an axis
// changes.
float Input::GetAxis(GamepadAxis axis) {
    const auto i = static_cast<std::size_t>(axis);
    return i < kAxes ? S().axes[i] : 0.f;
}
int Input::GamepadCount() {
    return static_cast<int>(S().pads.size());
}

void Input::BindGamepadButton(GamepadButton button, std::string_view keyName) {
    const auto i = static_cast<std::size_t>(button);
    if (i >= kButtons) return;
    // An unknown key name yields 0, which means no binding, so it also removes the one the button
    // had.
    S().padBinding[i] = LookUp(keyName);
}
void Input::ClearGamepadBindings() {
    S().padBinding.fill(0);
}

void Input::Rumble(float low, float high, int ms) {
    State& s = S();
    // Clamping comes before the casts to unsigned below, where a negative duration would turn into
    // an enormous one.
    RumbleRequest r{std::clamp(low, 0.f, 1.f), std::clamp(high, 0.f, 1.f), std::max(0, ms)};
    ++s.rumbleCount;
    // Long soak runs keep the latest requests only.
    if (s.rumbles.size() >= kMaxRumbleRecord) s.rumbles.erase(s.rumbles.begin());
    s.rumbles.push_back(r);
    for (SDL_GameController* pad : s.pads) {
        // Scales 0..1 to SDL's 16-bit motor range, so 0.5 becomes 32767. A new call replaces the
        // rumble a pad is still playing.
        SDL_GameControllerRumble(pad, static_cast<Uint16>(r.low * 0xFFFF),
                                 static_cast<Uint16>(r.high * 0xFFFF), static_cast<Uint32>(r.ms));
    }
}
const std::vector<RumbleRequest>& Input::Rumbles() {
    return S().rumbles;
}
std::size_t Input::RumbleCount() {
    return S().rumbleCount;
}

// Only translates and queues, except that pads are opened and closed on the spot. The effect on
// keys, buttons and pointers shows at the next BeginFrame.
void Input::HandleEvent(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat adds nothing, as the key stays held until its release.
            if (ev.key.repeat) break;
            Pending e;
            e.kind = Pending::Kind::Key;
            e.code = ev.key.keysym.scancode;
            e.down = ev.type == SDL_KEYDOWN;
            Queue(e);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers; SDL's synthetic mouse copy would double them.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            {
                const glm::vec2 p =
                    WindowToView(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
                QueuePointer(kMousePointerId,
                             ev.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down
                                                            : PointerEvent::Kind::Up,
                             p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 p =
                WindowToView(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
            QueuePointer(kMousePointerId, PointerEvent::Kind::Move, p.x, p.y);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With natural scrolling SDL reports the wheel reversed and marks it as flipped;
            // undoing that gives the same sign for the same physical turn.
            const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            InjectWheel(ev.wheel.preciseX * flip, ev.wheel.preciseY * flip);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const glm::vec2 p = TouchToView(ev.tfinger);
            const auto kind = ev.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                              : ev.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                        : PointerEvent::Kind::Move;
            QueuePointer(FingerId(ev.tfinger.fingerId), kind, p.x, p.y);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(ev.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(ev.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL knows more buttons than GamepadButton does, such as paddles. Their values start
            // at Count, and InjectGamepadButton drops them.
            InjectGamepadButton(static_cast<GamepadButton>(ev.cbutton.button),
                                ev.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The raw range is -32768 to 32767, so full deflection one way would give slightly
            // less than -1 without the max.
            InjectGamepadAxis(static_cast<GamepadAxis>(ev.caxis.axis),
                              std::max(-1.f, static_cast<float>(ev.caxis.value) / 32767.f));
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while another window has focus never reach us.
                ReleaseAll();
            }
            break;
        default:
            break;
    }
}

bool Input::InjectKey(std::string_view name, bool down) {
    const int code = LookUp(name);
    if (code == SDL_SCANCODE_UNKNOWN) return false;
    Pending e;
    e.kind = Pending::Kind::Key;
    e.code = code;
    e.down = down;
    Queue(e);
    return true;
}

// Sets just the back flag for one frame: no key becomes held and anyKeyDown does not react.
void Input::InjectBack() {
    Pending e;
    e.kind = Pending::Kind::Back;
    Queue(e);
}

// Compares with the projected state and not the applied one, because several calls may come before
// the next frame. Calls with down true, true and false on a new id queue Down, Move and Up;
// against the applied state, the last would look like a plain move.
void Input::InjectPointer(int id, float x, float y, bool down) {
    const ProjectedPointer& p = Projected(id);
    const bool wasHeld = p.held;
    if (down && !wasHeld) {
        QueuePointer(id, PointerEvent::Kind::Down, x, y);
    } else if (!down && wasHeld) {
        QueuePointer(id, PointerEvent::Kind::Up, x, y);
    } else {
        QueuePointer(id, PointerEvent::Kind::Move, x, y);
    }
}

void Input::InjectGamepadButton(GamepadButton button, bool down) {
    if (static_cast<std::size_t>(button) >= kButtons) return;
    Pending e;
    e.kind = Pending::Kind::PadButton;
    e.code = static_cast<int>(button);
    e.down = down;
    Queue(e);
}

// The range check matters here, as BeginFrame uses the stored code as an index without checking it
// again.
void Input::InjectGamepadAxis(GamepadAxis axis, float value) {
    if (static_cast<std::size_t>(axis) >= kAxes) return;
    Pending e;
    e.kind = Pending::Kind::PadAxis;
    e.code = static_cast<int>(axis);
    e.x = std::clamp(value, -1.f, 1.f);
    Queue(e);
}

void Input::InjectWheel(float x, float y) {
    Pending e;
    e.kind = Pending::Kind::Wheel;
    e.x = x;
    e.y = y;
    Queue(e);
}

void Input::ReleaseAll() {
    Pending e;
    e.kind = Pending::Kind::ReleaseAll;
    Queue(e);
}

// Order matters: last frame's edges and latches are cleared first, then the queue is applied, so
// that everything set below belongs to this frame alone. Held keys, buttons and axes carry over.
void Input::BeginFrame() {
    State& s = S();
    s.down.fill(0);
    s.up.fill(0);
    s.padDown.fill(0);
    s.padUp.fill(0);
    s.backDown = false;
    s.anyDown = false;
    s.wheel = glm::vec2(0.f);
    s.pointerEvents.clear();
    // Ends last frame's taps. This must come before the removal below, or a tapped touch would
    // still count as held and stay in the list a frame too long.
    for (int id : s.latchedPointers)
        PointerFor(id).held = false;
    s.latchedPointers.clear();
    // Touches end with their release; the mouse stays.
    std::erase_if(s.pointers,
                  [](const PointerState& p) { return p.id != kMousePointerId && !p.held; });
    // Has to happen before the queue is applied: ApplyPointer latches a release only if
    // pressedThisFrame is set, and an old flag would delay the end of a long press by a frame.
    for (auto& p : s.pointers) {
        p.pressedThisFrame = false;
        p.releasedThisFrame = false;
    }
    // Nothing called from this loop may queue an event, since growing the list would invalidate
    // the iteration.
    for (const Pending& e : s.pending) {
        switch (e.kind) {
            case Pending::Kind::Key:
                SetKey(e.code, e.down);
                break;
            case Pending::Kind::Back:
                s.backDown = true;
                break;
            case Pending::Kind::Pointer:
                ApplyPointer(e);
                break;
            case Pending::Kind::PadButton:
                SetPadButton(static_cast<std::size_t>(e.code), e.down);
                break;
            case Pending::Kind::PadAxis:
                s.axes[static_cast<std::size_t>(e.code)] = e.x;
                break;
            case Pending::Kind::Wheel:
                // Adds up, so several wheel steps between two frames count in full.
                s.wheel += glm::vec2(e.x, e.y);
                break;
            case Pending::Kind::ReleaseAll:
                ApplyReleaseAll();
                break;
        }
    }
    s.pending.clear();
    // Done after the queue is applied and empty, when a finished touch has no more events to come
    // and its id can start afresh.
    std::erase_if(s.projected,
                  [](const ProjectedPointer& p) { return p.id != kMousePointerId && !p.held; });
}

// Open pads, pad bindings and the names already warned about are kept. A key physically held
// across the reset reads as up until it is pressed again, because its repeats are ignored, and its
// release then gives no up edge.
void Input::Reset() {
    State& s = S();
    s.held.fill(0);
    s.down.fill(0);
    s.up.fill(0);
    s.padHeld.fill(0);
    s.padDown.fill(0);
    s.padUp.fill(0);
    s.axes.fill(0.f);
    s.backDown = false;
    s.anyDown = false;
    s.wheel = glm::vec2(0.f);
    s.pending.clear();
    s.pointers.clear();
    s.latchedPointers.clear();
    s.pointerEvents.clear();
    s.projected.clear();
    s.rumbles.clear();
    s.rumbleCount = 0;
}

}  // namespace dr

/*
 * Keeps one process-wide list of actions, each with a default and a current key and pad button,
 * and answers which key or button drives a key the game asks for. Define fills the list and
 * rebuilds a table from game key to action index, which the lookups read so they need no search.
 * SetKey, SetPad, ResetToDefaults and Load change just the current bindings, so the table stays
 * valid, and each change raises the version. Actions have to be defined before Load, since Load
 * fills in actions already in the list.
 */
#include "platform/input/KeyBindings.hpp"

#include <array>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "platform/input/Input.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/services/Files.hpp"

namespace dr {
namespace {

constexpr int kFileVersion = 1;

struct State {
    std::vector<KeyBinding> actions;
    // Action index by the scancode the game asks for, -1 for none; read every frame.
    std::array<std::int8_t, SDL_NUM_SCANCODES> byGameKey{};
    // Starts at 1, so a reader whose remembered version begins at 0 sees a difference on its first
    // check.
    std::uint32_t version = 1;

    // The zeros of the initialiser would map every key to action 0, so the table is filled with -1
    // before its first use.
    State() { byGameKey.fill(-1); }
};

State& S() {
    // Built on the first call, so actions can be defined during static initialisation in any file.
    static State s;
    return s;
}

bool ValidKey(int scancode) {
    return scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES;
}

// Count stands for "no button" and fails this test, as does any value outside the enum.
bool ValidPad(GamepadButton b) {
    return static_cast<int>(b) >= 0 && b < GamepadButton::Count;
}

// Rebuilds the table from scratch, as needed after the list or a game key changes. Back actions
// have gameKey 0, which ValidKey refuses, so they stay out. When two actions share a game key, the
// later one wins.
void Index() {
    State& s = S();
    s.byGameKey.fill(-1);
    for (std::size_t i = 0; i < s.actions.size(); ++i) {
        const int k = s.actions[i].gameKey;
        if (ValidKey(k)) s.byGameKey[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(i);
    }
    ++s.version;
}

// The pointer refers into the action vector, so it must not be kept across Define or Clear.
const KeyBinding* ForGameKey(int gameKey) {
    if (!ValidKey(gameKey)) return nullptr;
    const int i = S().byGameKey[static_cast<std::size_t>(gameKey)];
    return i < 0 ? nullptr : &S().actions[static_cast<std::size_t>(i)];
}

bool InRange(int action) {
    return action >= 0 && static_cast<std::size_t>(action) < S().actions.size();
}

// Keys and buttons of each action must differ; returns the first action that repeats one.
int FirstClash() {
    const auto& a = S().actions;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (a[i].key == a[j].key) return static_cast<int>(i);
            // Having no button is not a clash: several actions may hold Count at once.
            if (ValidPad(a[i].pad) && a[i].pad == a[j].pad) return static_cast<int>(i);
        }
    }
    return -1;
}

// "none" is the word Load turns back into Count, so the two must stay the same.
std::string PadName(GamepadButton b) {
    return ValidPad(b) ? std::string(GamepadButtonName(b)) : std::string("none");
}

}  // namespace

// Redefining an action keeps its index but replaces the whole entry, so a key or button the player
// chose for it goes back to the new default.
void KeyBindings::Define(std::string_view action, std::string_view defaultKey,
                         GamepadButton defaultPad, bool back) {
    KeyBinding b;
    b.action = std::string(action);
    b.back = back;
    b.defaultKey = KeyNames::ToScancode(defaultKey);
    // 0 keeps a back action out of the game key lookup; its key is found through IsBackKey
    // instead.
    b.gameKey = back ? 0 : b.defaultKey;
    b.defaultPad = ValidPad(defaultPad) ? defaultPad : GamepadButton::Count;
    b.key = b.defaultKey;
    b.pad = b.defaultPad;
    const int existing = Find(action);
    if (existing >= 0) {
        S().actions[static_cast<std::size_t>(existing)] = std::move(b);
    } else {
        S().actions.push_back(std::move(b));
    }
    Index();
}

void KeyBindings::Clear() {
    S().actions.clear();
    Index();
}

const std::vector<KeyBinding>& KeyBindings::All() {
    return S().actions;
}

int KeyBindings::Find(std::string_view action) {
    const auto& a = S().actions;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].action == action) return static_cast<int>(i);
    }
    return -1;
}

std::uint32_t KeyBindings::Version() {
    return S().version;
}

bool KeyBindings::IsReservedKey(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:    // back, and cancels a change of key
        case SDL_SCANCODE_AC_BACK:   // the Android back key
        case SDL_SCANCODE_RETURN:    // presses the focused control
        case SDL_SCANCODE_KP_ENTER:  // the same
        case SDL_SCANCODE_F11:       // full screen
            return true;
        default:
            return false;
    }
}

bool KeyBindings::IsReservedPad(GamepadButton button) {
    return button == GamepadButton::B || button == GamepadButton::Back ||
           button == GamepadButton::Guide;
}

// The checks run in a fixed order: a key the action already holds gives Unchanged even if
// reserved, and a reserved key is refused before a holder is looked for. An action defined on
// Return and moved to F may go back to Return, while any other action gets Reserved.
KeyBindings::Result KeyBindings::SetKey(int action, int scancode) {
    if (!InRange(action) || !ValidKey(scancode)) return {Outcome::Invalid, -1};
    KeyBinding& b = S().actions[static_cast<std::size_t>(action)];
    if (b.key == scancode) return {Outcome::Unchanged, -1};
    if (IsReservedKey(scancode) && scancode != b.defaultKey) return {Outcome::Reserved, -1};
    const auto& a = S().actions;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A taken key is not swapped or released; the caller gets the holder's index and nothing
        // changes.
        if (static_cast<int>(i) != action && a[i].key == scancode)
            return {Outcome::Taken, static_cast<int>(i)};
    }
    b.key = scancode;
    // The table depends on gameKey, which stays as defined, so the version is raised without a
    // call to Index.
    ++S().version;
    return {Outcome::Bound, -1};
}

// Follows the same order as SetKey. Count is Invalid here, so this cannot leave an action without
// a button; a "none" in the file can.
KeyBindings::Result KeyBindings::SetPad(int action, GamepadButton button) {
    if (!InRange(action) || !ValidPad(button)) return {Outcome::Invalid, -1};
    KeyBinding& b = S().actions[static_cast<std::size_t>(action)];
    if (b.pad == button) return {Outcome::Unchanged, -1};
    if (IsReservedPad(button) && button != b.defaultPad) return {Outcome::Reserved, -1};
    const auto& a = S().actions;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (static_cast<int>(i) != action && a[i].pad == button)
            return {Outcome::Taken, static_cast<int>(i)};
    }
    b.pad = button;
    ++S().version;
    return {Outcome::Bound, -1};
}

void KeyBindings::ResetToDefaults() {
    for (KeyBinding& b : S().actions) {
        b.key = b.defaultKey;
        b.pad = b.defaultPad;
    }
    ++S().version;
}

// With an action defined on Space and moved to W, asking for Space gives W. A key that belongs to
// no action comes back unchanged.
int KeyBindings::KeyFor(int gameKey) {
    const KeyBinding* b = ForGameKey(gameKey);
    return b ? b->key : gameKey;
}

GamepadButton KeyBindings::PadFor(int gameKey) {
    const KeyBinding* b = ForGameKey(gameKey);
    return b ? b->pad : GamepadButton::Count;
}

bool KeyBindings::IsBackKey(int scancode) {
    for (const KeyBinding& b : S().actions) {
        if (b.back && b.key == scancode) return true;
    }
    return false;
}

bool KeyBindings::IsBackPad(GamepadButton button) {
    for (const KeyBinding& b : S().actions) {
        if (b.back && b.pad == button) return true;
    }
    return false;
}

// A name that is no key becomes scancode 0, matches no action and is handed back as it came. The
// result may therefore be a view of the caller's own text and lives no longer than that.
std::string_view KeyBindings::DrivingKeyName(std::string_view gameKeyName) {
    const KeyBinding* b = ForGameKey(KeyNames::ToScancode(gameKeyName));
    if (!b) return gameKeyName;
    const std::string_view name = KeyNames::ToName(b->key);
    return name.empty() ? gameKeyName : name;
}

int KeyBindings::PressedKey() {
    if (!Input::anyKeyDown()) return 0;
    // Starts at 1 because 0 is the unknown scancode and also the answer for "none". Reserved keys
    // are returned too; SetKey is what refuses them.
    for (int code = 1; code < SDL_NUM_SCANCODES; ++code) {
        if (Input::GetKeyDownByCode(code)) return code;
    }
    return 0;
}

GamepadButton KeyBindings::PressedPad() {
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
        if (Input::GetButtonDown(static_cast<GamepadButton>(b)))
            return static_cast<GamepadButton>(b);
    }
    return GamepadButton::Count;
}

std::string KeyBindings::KeyLabel(int scancode) {
    if (!ValidKey(scancode)) return {};
    // The keymap is the layout's once the video system runs; before that (headless) SDL knows
    // none, and the key's place is named as on a US keyboard.
    const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    if (key != SDLK_UNKNOWN) {
        const char* name = SDL_GetKeyName(key);
        if (name && *name) return name;
    }
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    if (name && *name) return name;
    return std::string(KeyNames::ToName(scancode));
}

std::string KeyBindings::FilePath() {
    return Files::Join(Files::DataFolder(), "controls.json");
}

// Starts from the defaults, so a missing file, a missing entry or a value of the wrong type leaves
// the default in place. A missing file counts as success.
bool KeyBindings::Load(std::string* problem) {
    ResetToDefaults();
    const std::string path = FilePath();
    if (!Files::Exists(path)) return true;
    // Resets again because some entries may already have been applied when the clash check fails.
    auto fail = [&](const std::string& why) {
        ResetToDefaults();
        if (problem) *problem = path + ": " + why + "; the default keys are used";
        return false;
    };
    const auto text = Files::ReadText(path);
    // With exceptions turned off, bad JSON gives a discarded value that is not an object, so it
    // ends in the same failure as a file of the wrong shape.
    const auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (!json.is_object() || !json.contains("actions") || !json["actions"].is_object())
        return fail("not a controls file");
    const auto& entries = json["actions"];
    std::string unknown;
    for (KeyBinding& b : S().actions) {
        auto it = entries.find(b.action);
        if (it == entries.end() || !it->is_object()) continue;
        if (auto k = it->find("key"); k != it->end() && k->is_string()) {
            const int code = KeyNames::ToScancode(k->get<std::string>());
            // The same rule as in SetKey: a reserved key is accepted only as the action's own
            // default.
            if (ValidKey(code) && (!IsReservedKey(code) || code == b.defaultKey)) {
                b.key = code;
            } else {
                unknown += " " + b.action;
            }
        }
        if (auto p = it->find("pad"); p != it->end() && p->is_string()) {
            const std::string name = p->get<std::string>();
            const auto button = ParseGamepadButton(name);
            // Tested before the parsed button, since "none" is a valid choice and not an unknown
            // name.
            if (name == "none") {
                b.pad = GamepadButton::Count;
            } else if (button && (!IsReservedPad(*button) || *button == b.defaultPad)) {
                b.pad = *button;
            } else {
                unknown += " " + b.action;
            }
        }
    }
    ++S().version;
    // Clashes are looked for only once all entries are read. If two actions on F and G are swapped
    // in the file, the first one read briefly shares G with the other's default, which is no
    // error.
    if (const int clash = FirstClash(); clash >= 0)
        return fail("two actions share the key or button of '" +
                    S().actions[static_cast<std::size_t>(clash)].action + "'");
    // Unlike a clash, an unknown name costs only that one binding: the other entries stay applied
    // although the result is false.
    if (!unknown.empty()) {
        if (problem)
            *problem = path + ": unknown keys or buttons for" + unknown + ", kept as default";
        return false;
    }
    return true;
}

bool KeyBindings::Save(std::string* error) {
    nlohmann::json actions = nlohmann::json::object();
    for (const KeyBinding& b : S().actions) {
        // Stores KeyNames names and not KeyLabel's, so the file does not depend on the keyboard
        // layout and Load can read the names back.
        actions[b.action] = {{"key", std::string(KeyNames::ToName(b.key))},
                             {"pad", PadName(b.pad)}};
    }
    const nlohmann::json json = {{"version", kFileVersion}, {"actions", actions}};
    std::string why;
    // The write is tried only when the folder is there, so the reason comes from whichever step
    // failed.
    if (!Files::EnsureDataFolder(&why) || !Files::WriteTextAtomic(FilePath(), json.dump(2), &why)) {
        if (error) *error = "cannot store the controls: " + why;
        return false;
    }
    return true;
}

}  // namespace dr

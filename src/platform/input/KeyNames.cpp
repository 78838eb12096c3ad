/*
 * Translates between key names and SDL scancodes through a table built once, on first use, and
 * falls back on SDL's own names for keys the table lacks. Names are stored in lower case for
 * reading, while a second array indexed by scancode holds the spelling to write. A key may have
 * several names for reading but gives back just one.
 */
#include "platform/input/KeyNames.hpp"

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include <SDL.h>

namespace dr {
namespace {

struct Entry {
    std::string name;  // lower case
    int scancode;
    // False for an alias, which is understood when read but never given back: "Esc" is read as
    // Escape, and ToName answers "Escape".
    bool canonical;
};

// Lowers only the first argument, so the second must already be in lower case, as Entry names are.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return true;
}

struct Table {
    std::vector<Entry> entries;
    std::array<std::string, SDL_NUM_SCANCODES> names;

    void Add(std::string_view display, int scancode, bool canonical = true) {
        std::string lower;
        for (char c : display)
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        entries.push_back({lower, scancode, canonical});
        // The first canonical name of a scancode stays; a later one would only add another
        // spelling to read.
        if (canonical && names[static_cast<std::size_t>(scancode)].empty()) {
            names[static_cast<std::size_t>(scancode)] = std::string(display);
        }
    }

    Table() {
        for (int i = 0; i < 26; ++i) {
            const char letter[2] = {static_cast<char>('A' + i), 0};
            Add(letter, SDL_SCANCODE_A + i);
        }
        // SDL places 0 after 9, so it is added apart from the run of 1 to 9; there i = 3 gives
        // SDL_SCANCODE_1 + 2, the scancode of 3.
        Add("0", SDL_SCANCODE_0);
        for (int i = 1; i <= 9; ++i) {
            const char digit[2] = {static_cast<char>('0' + i), 0};
            Add(digit, SDL_SCANCODE_1 + i - 1);
        }
        for (int i = 1; i <= 12; ++i)
            Add("F" + std::to_string(i), SDL_SCANCODE_F1 + i - 1);
        Add("Space", SDL_SCANCODE_SPACE);
        Add("Return", SDL_SCANCODE_RETURN);
        Add("Enter", SDL_SCANCODE_RETURN, false);
        Add("KeypadEnter", SDL_SCANCODE_KP_ENTER);
        Add("Escape", SDL_SCANCODE_ESCAPE);
        Add("Esc", SDL_SCANCODE_ESCAPE, false);
        Add("Backspace", SDL_SCANCODE_BACKSPACE);
        Add("Tab", SDL_SCANCODE_TAB);
        Add("Left", SDL_SCANCODE_LEFT);
        Add("Right", SDL_SCANCODE_RIGHT);
        Add("Up", SDL_SCANCODE_UP);
        Add("Down", SDL_SCANCODE_DOWN);
        Add("LeftArrow", SDL_SCANCODE_LEFT, false);
        Add("RightArrow", SDL_SCANCODE_RIGHT, false);
        Add("UpArrow", SDL_SCANCODE_UP, false);
        Add("DownArrow", SDL_SCANCODE_DOWN, false);
        Add("LeftShift", SDL_SCANCODE_LSHIFT);
        Add("RightShift", SDL_SCANCODE_RSHIFT);
        Add("LeftControl", SDL_SCANCODE_LCTRL);
        Add("RightControl", SDL_SCANCODE_RCTRL);
        Add("LeftAlt", SDL_SCANCODE_LALT);
        Add("RightAlt", SDL_SCANCODE_RALT);
        Add("Delete", SDL_SCANCODE_DELETE);
        Add("Home", SDL_SCANCODE_HOME);
        Add("End", SDL_SCANCODE_END);
        Add("PageUp", SDL_SCANCODE_PAGEUP);
        Add("PageDown", SDL_SCANCODE_PAGEDOWN);
        // The Android back key.
        Add("AC_Back", SDL_SCANCODE_AC_BACK);
        Add("AC Back", SDL_SCANCODE_AC_BACK, false);
    }
};

// The table is const and lives until the program ends, so views of its names stay valid after
// ToName returns.
const Table& T() {
    static const Table table;
    return table;
}

}  // namespace

int KeyNames::ToScancode(std::string_view name) {
    if (name.empty()) return SDL_SCANCODE_UNKNOWN;
    for (const Entry& e : T().entries) {
        if (SameLetters(name, e.name)) return e.scancode;
    }
    // SDL's own names ("Keypad 8", "Right GUI", ...) for everything else.
    if (name.size() < 64) {
        // SDL wants a zero-terminated string, which a view does not promise. The buffer holds 63
        // characters and the terminator; longer names count as unknown.
        char buffer[64];
        name.copy(buffer, name.size());
        buffer[name.size()] = 0;
        return SDL_GetScancodeFromName(buffer);
    }
    return SDL_SCANCODE_UNKNOWN;
}

std::string_view KeyNames::ToName(int scancode) {
    if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return {};
    const std::string& own = T().names[static_cast<std::size_t>(scancode)];
    if (!own.empty()) return own;
    // SDL gives an empty string, not null, for a scancode without a name, so the view can be built
    // directly.
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

}  // namespace dr

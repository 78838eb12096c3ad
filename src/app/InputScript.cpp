/*
 * Turns the text of an input script into events in time order and routes single events to hooks.
 * LoadInputScript reads the file and passes its text to ParseInputScript, which stops at the first
 * bad line and reports it inside the result; an unreadable file gives nullopt and a message
 * instead. Deliver later picks the hook by the event's verb, from the one table that InputHooks
 * shares.
 */
#include "app/InputScript.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "platform/services/Files.hpp"

namespace {

bool ParseSeconds(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The number must fill the whole word, so "1.5s" is refused; the finite check refuses "inf",
    // "nan" and values too large for a float, such as 1e50.
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out) && out >= 0.f;
}

}  // namespace

InputScriptResult ParseInputScript(const std::string& text) {
    InputScriptResult result;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        // Extraction never yields an empty word, so w[0][0] exists. Skipped lines have already
        // been counted, which keeps the numbers in errors true to the file.
        if (w.empty() || w[0][0] == '#') continue;
        // Events from earlier good lines are dropped too, so a result with an error never carries
        // half a script.
        auto fail = [&](const std::string& why) {
            result.error = "line " + std::to_string(number) + ": " + why + ": " + line;
            result.events.clear();
            return result;
        };
        InputEvent e;
        e.line = number;
        if (!ParseSeconds(w[0], e.seconds)) return fail("the time must be seconds, 0 or more");
        if (w.size() < 2) return fail("a verb must follow the time");
        const std::string& verb = w[1];
        if (verb == "key") {
            if (w.size() != 4 || (w[3] != "down" && w[3] != "up"))
                return fail("expected: <seconds> key <Name> down|up");
            e.verb = InputEvent::Verb::Key;
            e.target = w[2];
            e.down = w[3] == "down";
        } else if (verb == "back" || verb == "quit") {
            if (w.size() != 2) return fail("'" + verb + "' takes no arguments");
            e.verb = verb == "back" ? InputEvent::Verb::Back : InputEvent::Verb::Quit;
        } else if (verb == "tap" || verb == "hold" || verb == "release") {
            if (w.size() != 3) return fail("expected: <seconds> " + verb + " <UI object name>");
            e.verb = verb == "tap"    ? InputEvent::Verb::Tap
                     : verb == "hold" ? InputEvent::Verb::Hold
                                      : InputEvent::Verb::Release;
            e.target = w[2];
        } else {
            return fail("unknown verb '" + verb + "' (key, back, tap, hold, release, quit)");
        }
        result.events.push_back(std::move(e));
    }
    // Lines may stand in any time order. Equal times keep their file order, so "1 key A down"
    // followed by "1 key A up" stays a press and then a release.
    std::stable_sort(
        result.events.begin(), result.events.end(),
        [](const InputEvent& a, const InputEvent& b) { return a.seconds < b.seconds; });
    return result;
}

std::optional<InputScriptResult> LoadInputScript(const std::string& path, std::string* error) {
    int code = 0;
    auto text = dr::Files::ReadText(path, code);
    // A folder opens, and would read as an empty script.
    std::error_code ec;
    if (text && std::filesystem::is_directory(path, ec)) {
        text.reset();
        code = EISDIR;
    }
    if (!text) {
        if (error) *error = "cannot read the input script " + path + ": " + std::strerror(code);
        return std::nullopt;
    }
    return ParseInputScript(*text);
}

// An event whose hook is not set is dropped silently.
void InputHookTable::Deliver(const InputEvent& e) const {
    switch (e.verb) {
        case InputEvent::Verb::Key:
            if (key) key(e);
            break;
        case InputEvent::Verb::Back:
            if (back) back();
            break;
        case InputEvent::Verb::Tap:
        case InputEvent::Verb::Hold:
        case InputEvent::Verb::Release:
            if (pointer) pointer(e);
            break;
        // Quit calls no hook; stopping is left to whoever runs the script.
        case InputEvent::Verb::Quit:
            break;
    }
}

InputHookTable& InputHooks() {
    static InputHookTable hooks;
    return hooks;
}

#pragma once
// Scripted input for headless runs: one event a line, "<seconds> <verb> <args>", seconds of
// real time since the start. Blank lines and lines starting with '#' are skipped.
//   1.5 key Space down | 2 key Space up | 3 back | 4 tap StartButton | 5 hold ClimbButton
//   6 release ClimbButton | 60 quit
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct InputEvent {
    enum class Verb { Key, Back, Tap, Hold, Release, Quit };
    float seconds = 0.f;
    Verb verb = Verb::Quit;
    std::string target;  // key name or UI object name
    bool down = false;   // for keys
    int line = 0;
};

struct InputScriptResult {
    std::vector<InputEvent> events;  // in time order (stable for equal times)
    std::string error;               // "line N: ..." on the first bad line
};

InputScriptResult ParseInputScript(const std::string& text);
std::optional<InputScriptResult> LoadInputScript(const std::string& path, std::string* error);

// Where scripted events go: the input and UI layers register themselves here.
class InputHookTable {
  public:
    std::function<void(const InputEvent& e)> key;
    std::function<void()> back;
    std::function<void(const InputEvent& e)> pointer;  // tap, hold and release

    void Deliver(const InputEvent& e) const;
};
InputHookTable& InputHooks();

/*
 * Holds the focus, the quit request and the focus listeners in one static state without locking.
 * SetFocused calls the listeners on a change, while Quit only raises a flag for quitRequested to
 * report.
 */
#include "platform/core/Application.hpp"

#include <utility>
#include <vector>

namespace dr {
namespace {

struct State {
    bool focused = true;
    bool quit = false;
    int nextId = 1;
    std::vector<std::pair<int, Application::FocusListener>> listeners;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

bool Application::focused() {
    return S().focused;
}

void Application::SetFocused(bool focused) {
    State& s = S();
    if (s.focused == focused) return;
    s.focused = focused;
    // A listener may remove itself while it is called.
    auto listeners = s.listeners;
    // A listener removed during this round is still called from the copy; one added waits for the
    // next change.
    for (auto& [id, fn] : listeners) {
        if (fn) fn(focused);
    }
}

int Application::AddFocusListener(FocusListener listener) {
    State& s = S();
    const int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Application::RemoveFocusListener(int id) {
    auto& l = S().listeners;
    std::erase_if(l, [id](const auto& entry) { return entry.first == id; });
}

void Application::Quit() {
    S().quit = true;
}

bool Application::quitRequested() {
    return S().quit;
}

// nextId keeps counting, so an id from before the reset cannot remove a newer listener.
void Application::Reset() {
    State& s = S();
    s.focused = true;
    s.quit = false;
    s.listeners.clear();
}

}  // namespace dr

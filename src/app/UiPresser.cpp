/*
 * Turns the name of a control into pointer events injected at its centre. A record for each name
 * outlives the call, so a Release finds the pointer and position that an earlier Hold used. The
 * advert and consent buttons are not looked up as controls; their names go straight to the ad SDK.
 */
#include "app/UiPresser.hpp"

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ads/AdSdk.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Screen.hpp"
#include "platform/services/Log.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "ui/screens/RevealInScroll.hpp"

namespace {

// Scripted pointers stay clear of the mouse (-1) and of low touch-finger ids.
constexpr int kFirstScriptPointer = 1000;

struct HeldPointer {
    std::string name;
    int id = 0;
    glm::vec2 window{0.f};
    bool held = false;
};

std::vector<HeldPointer>& Pointers() {
    static std::vector<HeldPointer> pointers;
    return pointers;
}

HeldPointer& PointerFor(std::string_view name) {
    auto& all = Pointers();
    for (auto& p : all) {
        if (p.name == name) return p;
    }
    // Ids follow the order of first use: the third new name gets 1002. Entries are not removed,
    // which keeps the ids unique. Adding one may move the others, so a returned reference is good
    // only until the next new name.
    all.push_back({std::string(name), kFirstScriptPointer + static_cast<int>(all.size())});
    return all.back();
}

// Converts drawable pixels to window units: with a scale of 2, a centre at (800, 600) becomes
// (400, 300). A scale of zero or less leaves the point unconverted.
glm::vec2 WindowCentre(dr::GameObject& control) {
    const glm::vec2 drawable = dr::RectTransform::Of(control).ScreenCenter();
    const float scale = dr::Screen::dpiScale();
    return scale > 0.f ? drawable / scale : drawable;
}

}  // namespace

dr::GameObject* UiPresser::FindControl(std::string_view name) {
    for (dr::Selectable* s : dr::World::Get().FindObjectsOfType<dr::Selectable>()) {
        if (s->gameObject().name == name) return &s->gameObject();
    }
    return nullptr;
}

bool UiPresser::Press(Action action, std::string_view name) {
    // The advert stand-in paints its own dialog and close button over the game.
    if (name == "AdClose" || name == "ConsentAccept" || name == "ConsentDecline") {
        // The dialog was already answered on Tap or Hold, so letting go has nothing left to do.
        if (action == Action::Release) return true;
        const bool done = name == "AdClose"         ? dr::AdSdk::CloseAdvert()
                          : name == "ConsentAccept" ? dr::AdSdk::ConsentAccept()
                                                    : dr::AdSdk::ConsentDecline();
        if (!done) dr::Log::Warning("input: " + std::string(name) + " is not on screen");
        return done;
    }
    HeldPointer& p = PointerFor(name);
    if (action == Action::Release) {
        // Let go where the finger was, even if the control has gone since.
        if (!p.held) return true;
        // A control that moved while held is released at its new place.
        if (dr::GameObject* control = FindControl(name)) p.window = WindowCentre(*control);
        dr::Input::InjectPointer(p.id, p.window.x, p.window.y, false);
        p.held = false;
        return true;
    }
    dr::GameObject* control = FindControl(name);
    if (!control) {
        dr::Log::Warning("input: no control named " + std::string(name) + " is on screen");
        return false;
    }
    // A shop item scrolled out of view is brought in first, as a player would swipe to it.
    screen_ui::RevealInScroll(*control);
    // Taken after the reveal, because scrolling moves the control.
    p.window = WindowCentre(*control);
    dr::Input::InjectPointer(p.id, p.window.x, p.window.y, true);
    p.held = true;
    // A tap goes down and up within this call, while a Hold stays down until Release or
    // ReleaseAll.
    if (action == Action::Tap) {
        dr::Input::InjectPointer(p.id, p.window.x, p.window.y, false);
        p.held = false;
    }
    return true;
}

void UiPresser::ReleaseAll() {
    for (auto& p : Pointers()) {
        // Uses the stored position without looking up the control, so it works after the scene has
        // gone.
        if (p.held) dr::Input::InjectPointer(p.id, p.window.x, p.window.y, false);
        p.held = false;
    }
}

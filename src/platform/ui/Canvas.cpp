/*
 * Keeps a list of the enabled canvases and works out canvas scale and size from the screen.
 * OnEnable and OnDisable maintain the list, which RootCanvases filters down to canvases without a
 * Canvas above them and then sorts. Scale and size are computed on each call, so there is no
 * stored value to refresh here.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UI.hpp"
#include "platform/ui/UIRoster.hpp"
#include "platform/ui/UIScreen.hpp"

namespace dr {
namespace {

std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list = [] {
        std::vector<Canvas*> v;
        v.reserve(16);
        return v;
    }();
    return list;
}

std::uint64_t g_enableCounter = 0;

}  // namespace

Canvas::Canvas() {
    UIRoster::LayoutChanged();
}

Canvas::~Canvas() {
    UIRoster::LayoutChanged();
}

void Canvas::OnDestroy() {
    UIRoster::LayoutChanged();
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    EventSystem::Get();
    UI::Install();
    // Grows with each enable, so a canvas switched off and on again comes after others of equal
    // sortingOrder.
    enableOrder_ = ++g_enableCounter;
    Enabled().push_back(this);
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

RectTransform& Canvas::rectTransform() {
    return RectTransform::Of(gameObject());
}

float Canvas::ScaleFor(glm::vec2 screen) const {
    const auto* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(screen) : 1.f;
}

float Canvas::scaleFactor() const {
    return ScaleFor(UIScreen::Size());
}

glm::vec2 Canvas::size() const {
    const glm::vec2 screen = UIScreen::Size();
    // A screen of 1920 x 1080 at scale 2 gives a canvas of 960 x 540 units.
    return screen / ScaleFor(screen);
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, since this object's own Canvas would otherwise always be found.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Enabled()) {
        if (c->isRootCanvas()) out.push_back(c);
    }
    // Insertion sort: stable, and no allocation on the frame path.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        std::size_t j = i;
        // Shifts larger entries up: orders 5, 1 become 1, 5, and equal orders fall back to the
        // enable order.
        while (j > 0 && (out[j - 1]->sortingOrder > c->sortingOrder ||
                         (out[j - 1]->sortingOrder == c->sortingOrder &&
                          out[j - 1]->enableOrder_ > c->enableOrder_))) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = c;
    }
}

}  // namespace dr

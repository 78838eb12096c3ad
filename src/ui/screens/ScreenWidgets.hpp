#pragma once
// Small builders the menu screens are laid out with: nodes placed by anchors, images from the
// sprite folders, labels from the string table and buttons with press feedback and a click.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/core/Engine.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/Sprite.hpp"

namespace dr {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace dr

namespace screen_ui {

// Interface palette (the run's ink, foam and gold).
inline constexpr dr::Color kInk{0.039f, 0.078f, 0.149f, 1.f};
inline constexpr dr::Color kFoam{0.741f, 0.937f, 0.941f, 1.f};
inline constexpr dr::Color kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr dr::Color kGold{1.f, 0.784f, 0.239f, 1.f};
inline constexpr dr::Color kDim{0.02f, 0.05f, 0.12f, 0.6f};

// A sprite of assets/sprites ("ui/panel", "icons/icon_coin", "run/submarine1"); the neutral
// fallback when the file is missing, so a screen never shows a hole.
dr::SpritePtr LoadSprite(std::string_view path);

// A UI node under `parent` filling it.
dr::GameObject& Node(dr::GameObject& parent, std::string name);
// A UI node with a fixed size whose pivot sits at `anchor` of the parent (fractions, y up),
// moved by `offset` canvas units.
dr::GameObject& Placed(dr::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                       glm::vec2 size);
// The same placement for an existing node.
void Place(dr::GameObject& go, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);

dr::Image& AddImage(dr::GameObject& go, std::string_view sprite, bool preserveAspect = false);
dr::Image& ImageAt(dr::GameObject& parent, std::string name, std::string_view sprite,
                   glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, bool preserveAspect = true);
// A plain colour rectangle filling the parent (a backdrop).
dr::Image& Backdrop(dr::GameObject& parent, dr::Color color);

// Height of one line of the interface font, with a little room for rounding at small scales.
inline constexpr float kLineBoxEm = 1.52f;

struct TextStyle {
    float size = 40.f;
    dr::Color color = kWhite;
    dr::TextAnchor alignment = dr::TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = false;
};
dr::Text& TextAt(dr::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                 glm::vec2 size, const TextStyle& style);
// A label that shows one string-table entry in the current language.
dr::Text& LocalTextAt(dr::GameObject& parent, std::string name, int stringId, glm::vec2 anchor,
                      glm::vec2 offset, glm::vec2 size, const TextStyle& style);

// A pressable element: an image, a button, the press feedback and the click sound. The object
// carries the Button, so scripted input finds it by `name`.
dr::Button& ButtonAt(dr::GameObject& parent, std::string name, std::string_view sprite,
                     glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
// The press feedback and click sound alone, for an element that has its own Button.
void AddButtonFeedback(dr::GameObject& go);

// Anchor points.
inline constexpr glm::vec2 kCenter{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.f};
inline constexpr glm::vec2 kBottom{0.5f, 0.f};
inline constexpr glm::vec2 kLeft{0.f, 0.5f};
inline constexpr glm::vec2 kRight{1.f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.f, 1.f};
inline constexpr glm::vec2 kTopRight{1.f, 1.f};
inline constexpr glm::vec2 kBottomLeft{0.f, 0.f};
inline constexpr glm::vec2 kBottomRight{1.f, 0.f};

// The root of a view: fills the canvas and stays inactive until the view stack shows it.
template <class View>
View& ViewRoot(dr::GameObject& canvas, std::string name) {
    dr::GameObject& go = Node(canvas, std::move(name));
    go.SetActive(false);
    return *go.AddComponent<View>();
}

}  // namespace screen_ui

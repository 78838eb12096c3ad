/*
 * Turns one-line layout calls into scene nodes with their components. Place sets the geometry,
 * Placed creates a node with it, and the image, text and button helpers build on Placed, so one
 * anchor rule holds for them all. Each helper returns the created component or node for the caller
 * to adjust further.
 */
#include "ui/screens/ScreenWidgets.hpp"

#include "platform/render/Sprites.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "tables/UILocalText.hpp"
#include "ui/screens/ScreenClickSound.hpp"
#include "ui/screens/UIButtonTweenAll.hpp"

namespace screen_ui {

dr::SpritePtr LoadSprite(std::string_view path) {
    std::string full = "sprites/";
    full += path;
    if (dr::SpritePtr sprite = dr::Sprites::Load(full)) return sprite;
    return dr::Sprites::CreateFallback();
}

dr::GameObject& Node(dr::GameObject& parent, std::string name) {
    dr::GameObject* go = dr::GameObject::Create(std::move(name), &parent.transform());
    dr::RectTransform::Of(*go).Stretch();
    return *go;
}

// Using the anchor as the pivot too makes the offset run from the parent's edge or corner to the
// same edge or corner of the node. With anchor {1, 0}, offset {-60, 40} and size {440, 140}, the
// node ends 60 left of the parent's right edge and starts 40 above its bottom.
void Place(dr::GameObject& go, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    dr::RectTransform& rt = dr::RectTransform::Of(go);
    rt.SetAnchors(anchor, anchor);
    rt.pivot(anchor);
    rt.anchoredPosition(offset);
    rt.sizeDelta(size);
}

dr::GameObject& Placed(dr::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                       glm::vec2 size) {
    dr::GameObject* go = dr::GameObject::Create(std::move(name), &parent.transform());
    Place(*go, anchor, offset, size);
    return *go;
}

dr::Image& AddImage(dr::GameObject& go, std::string_view sprite, bool preserveAspect) {
    dr::RectTransform::Of(go);
    auto* image = go.AddComponent<dr::Image>();
    image->sprite = LoadSprite(sprite);
    image->preserveAspect = preserveAspect;
    return *image;
}

dr::Image& ImageAt(dr::GameObject& parent, std::string name, std::string_view sprite,
                   glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, bool preserveAspect) {
    dr::Image& image =
        AddImage(Placed(parent, std::move(name), anchor, offset, size), sprite, preserveAspect);
    // Decoration: pointers go to the control beneath.
    image.raycastTarget = false;
    return image;
}

// Has no sprite, only a colour. Unlike ImageAt it leaves raycastTarget at its default.
dr::Image& Backdrop(dr::GameObject& parent, dr::Color color) {
    dr::GameObject& go = Node(parent, "Backdrop");
    auto* image = go.AddComponent<dr::Image>();
    image->color = color;
    return *image;
}

dr::Text& TextAt(dr::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                 glm::vec2 size, const TextStyle& style) {
    // The font's line is about 1.45 em tall: a shorter box would make best fit shrink even a
    // short label. The box grows about its centre line, so the text stays where it was put.
    const float lineBox = style.size * kLineBoxEm;
    // Moving the offset by the pivot's distance from the middle keeps the centre line fixed. For
    // size 88 in a 100-high box at a bottom anchor, the line needs 133.76, so the box grows by
    // 33.76 and moves down 16.88; its centre stays 50 above the parent's bottom. A top anchor
    // moves it up instead, and a middle anchor not at all.
    if (size.y < lineBox) {
        const float grow = lineBox - size.y;
        offset.y += (anchor.y - 0.5f) * grow;
        size.y = lineBox;
    }
    dr::GameObject& go = Placed(parent, std::move(name), anchor, offset, size);
    auto* text = go.AddComponent<dr::Text>();
    text->fontSize(style.size);
    // Sets the lower limit for shrinking long text: 40 percent of the style's size, so 16 for size
    // 40.
    text->minFontSize(style.size * 0.4f);
    text->bold(style.bold);
    text->wrap(style.wrap);
    text->alignment = style.alignment;
    text->color = style.color;
    return *text;
}

dr::Text& LocalTextAt(dr::GameObject& parent, std::string name, int stringId, glm::vec2 anchor,
                      glm::vec2 offset, glm::vec2 size, const TextStyle& style) {
    dr::Text& text = TextAt(parent, std::move(name), anchor, offset, size, style);
    text.gameObject().AddComponent<UILocalText>()->id(stringId);
    return text;
}

void AddButtonFeedback(dr::GameObject& go) {
    go.AddComponent<UIButtonTweenAll>();
    go.AddComponent<ScreenClickSound>();
}

dr::Button& ButtonAt(dr::GameObject& parent, std::string name, std::string_view sprite,
                     glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    dr::GameObject& go = Placed(parent, std::move(name), anchor, offset, size);
    // Uses AddImage rather than ImageAt, because ImageAt would turn off raycastTarget and this
    // image is the button's own surface.
    dr::Image& image = AddImage(go, sprite, true);
    auto* button = go.AddComponent<dr::Button>();
    button->targetGraphic = &image;
    AddButtonFeedback(go);
    return *button;
}

}  // namespace screen_ui

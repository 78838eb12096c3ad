#pragma once
// An image drawn through a material's texture tiling and offset ("_MainTex_ST"), so a tween
// of that property slides a repeating texture across the element.
#include <memory>

#include "platform/render/Material.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Graphic.hpp"

class TextureScrollImage final : public dr::Graphic {
  public:
    static constexpr const char* kProperty = "_MainTex_ST";

    TextureScrollImage() { raycastTarget = false; }

    dr::SpritePtr sprite;
    // Own material of this element; created with the component.
    std::shared_ptr<dr::Material> material = std::make_shared<dr::Material>();

    void Draw(dr::Painter& painter, const dr::GraphicDrawArgs& args) override;
};

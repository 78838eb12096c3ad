#pragma once
// Text standing in the world (floating scores): rasterised at fontSize pixels, one world unit
// spanning pixelsPerUnit of them, placed around the object's position by the anchor.
#include <string>

#include "platform/render/Color.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/Renderer.hpp"

namespace dr {

class TextMesh : public Renderer {
  public:
    std::string text;
    Color color = Color::White();
    float fontSize = 48.f;
    bool bold = false;
    float pixelsPerUnit = 100.f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    // Wrap width in world units; 0 keeps each line whole.
    float wrapWidth = 0.f;

    // Size of the text in world units (before the object's scale).
    glm::vec2 worldSize() const;

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;

  private:
    TextStyle Style() const;
    void LocalRect(float& x0, float& y0, float& x1, float& y1) const;
};

}  // namespace dr

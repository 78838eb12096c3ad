/*
 * Draws a string as one textured quad in the object's local space. Fonts measures and rasterises
 * the text in pixels, worldSize turns pixels into world units, and LocalRect places the box around
 * the origin by the anchor. bounds and Draw both take their rectangle from LocalRect, so the
 * reported box matches what is drawn.
 */
#include "platform/render/TextMesh.hpp"

#include <glm/mat4x4.hpp>

#include "platform/core/Transform.hpp"
#include "platform/render/CornerBounds.hpp"
#include "platform/render/Fonts.hpp"
#include "platform/render/RenderContext.hpp"

namespace dr {

TextStyle TextMesh::Style() const {
    TextStyle s;
    s.sizePx = fontSize;
    s.bold = bold;
    s.anchor = anchor;
    s.wrap = wrapWidth > 0.f;
    return s;
}

glm::vec2 TextMesh::worldSize() const {
    // Draw repeats this fallback; the two must agree, or the text would be wrapped at one width
    // and measured at another.
    const float ppu = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
    return Fonts::MeasureText(text, Style(), wrapWidth * ppu) / ppu;
}

// Shifts the box by the origin's fraction of its size. A 2 x 1 text anchored UpperLeft has fx 0
// and fy 1, so x runs 0 to 2 and y runs -1 to 0: it hangs below and to the right of the origin.
void TextMesh::LocalRect(float& x0, float& y0, float& x1, float& y1) const {
    const glm::vec2 size = worldSize();
    float fx = 0.5f, fy = 0.5f;  // where the origin sits inside the text box (0 = left / bottom)
    switch (anchor) {
        case TextAnchor::UpperLeft:
            fx = 0.f;
            fy = 1.f;
            break;
        case TextAnchor::UpperCenter:
            fy = 1.f;
            break;
        case TextAnchor::UpperRight:
            fx = 1.f;
            fy = 1.f;
            break;
        case TextAnchor::MiddleLeft:
            fx = 0.f;
            break;
        case TextAnchor::MiddleCenter:
            break;
        case TextAnchor::MiddleRight:
            fx = 1.f;
            break;
        case TextAnchor::LowerLeft:
            fx = 0.f;
            fy = 0.f;
            break;
        case TextAnchor::LowerCenter:
            fy = 0.f;
            break;
        case TextAnchor::LowerRight:
            fx = 1.f;
            fy = 0.f;
            break;
    }
    x0 = -fx * size.x;
    x1 = x0 + size.x;
    y0 = -fy * size.y;
    y1 = y0 + size.y;
}

Bounds TextMesh::bounds() const {
    // Empty text still gets a zero-sized box at the object's position.
    if (text.empty()) return Bounds(transform().position(), glm::vec3(0.f));
    float x0, y0, x1, y1;
    LocalRect(x0, y0, x1, y1);
    // RectBounds takes both x values first, unlike LocalRect's x0, y0, x1, y1.
    return RectBounds(transform().localToWorldMatrix(), x0, x1, y0, y1);
}

void TextMesh::Draw(RenderContext& ctx) {
    if (text.empty() || color.a <= 0.f) return;
    const float ppu = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
    auto tex = Fonts::TextTexture(text, Style(), wrapWidth * ppu);
    if (!tex) return;
    float x0, y0, x1, y1;
    LocalRect(x0, y0, x1, y1);
    const glm::mat4 m = transform().localToWorldMatrix();
    const glm::vec3 corners[4] = {
        glm::vec3(m * glm::vec4(x0, y0, 0, 1)), glm::vec3(m * glm::vec4(x1, y0, 0, 1)),
        glm::vec3(m * glm::vec4(x1, y1, 0, 1)), glm::vec3(m * glm::vec4(x0, y1, 0, 1))};
    // Texture rows run downwards while local y runs upwards, so the bottom corners get v = 1.
    const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Color tint = sharedMaterial() ? color * sharedMaterial()->color() : color;
    ctx.Begin();
    ctx.AddQuad(corners, uv, RenderContext::ToSdl(tint));
    ctx.Flush(tex.get());
}

}  // namespace dr

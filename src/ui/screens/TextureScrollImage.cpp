/*
 * Draws the sprite tiled: the material vector's x and y give the tiling, z and w the offset.
 */
#include "ui/screens/TextureScrollImage.hpp"

void TextureScrollImage::Draw(dr::Painter& painter, const dr::GraphicDrawArgs& args) {
    const dr::Color c = DrawColor(args.alpha);
    if (c.a <= 0.f || !sprite) return;
    const glm::vec4 st = material ? material->GetVector(kProperty) : glm::vec4(1.f, 1.f, 0.f, 0.f);
    painter.DrawSpriteTiled(*sprite, args.box, c, {st.x, st.y}, {st.z, st.w});
}

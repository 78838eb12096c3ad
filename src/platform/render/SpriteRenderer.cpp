#include "platform/render/SpriteRenderer.hpp"

#include <cmath>

#include <glm/mat4x4.hpp>

#include "platform/core/Transform.hpp"
#include "platform/render/RenderContext.hpp"
#include "platform/render/TextureDetail.hpp"

namespace dr {

void SpriteRenderer::LocalCorners(glm::vec3 out[4]) const {
    const glm::vec2 size = sprite->worldSize();
    float x0 = -sprite->pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -sprite->pivot.y * size.y, y1 = y0 + size.y;
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    out[0] = {x0, y0, 0};
    out[1] = {x1, y0, 0};
    out[2] = {x1, y1, 0};
    out[3] = {x0, y1, 0};
}

Bounds SpriteRenderer::bounds() const {
    const glm::vec3 p = transform().position();
    if (!sprite) return Bounds(p, glm::vec3(0.f));
    glm::vec3 c[4];
    LocalCorners(c);
    const glm::mat4 m = transform().localToWorldMatrix();
    Bounds b(glm::vec3(m * glm::vec4(c[0], 1.f)), glm::vec3(0.f));
    for (int i = 1; i < 4; ++i)
        b.Encapsulate(glm::vec3(m * glm::vec4(c[i], 1.f)));
    return b;
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!sprite || !sprite->texture) return;
    Color tint = color;
    if (const Material* m = sharedMaterial().get()) tint = tint * m->color();
    if (tint.a <= 0.f) return;
    glm::vec3 c[4];
    LocalCorners(c);
    const glm::mat4 m = transform().localToWorldMatrix();
    for (glm::vec3& v : c)
        v = glm::vec3(m * glm::vec4(v, 1.f));
    // Texels drawn per texel, to pick a finer rasterisation when the sprite is magnified.
    const glm::vec2 s0 = ctx.ToScreen(c[0]), s1 = ctx.ToScreen(c[1]), s3 = ctx.ToScreen(c[3]);
    const float drawnW = std::hypot(s1.x - s0.x, s1.y - s0.y);
    const float drawnH = std::hypot(s3.x - s0.x, s3.y - s0.y);
    const float mag = sprite->rect.w > 0.f && sprite->rect.h > 0.f
                          ? std::max(drawnW / sprite->rect.w, drawnH / sprite->rect.h)
                          : 1.f;
    const TexturePick pick = PickDetail(*sprite, mag);
    const float tw = static_cast<float>(pick.texture->width());
    const float th = static_cast<float>(pick.texture->height());
    const RectF& r = pick.rect;
    const float u0 = r.x / tw, u1 = (r.x + r.w) / tw;
    const float vTop = r.y / th, vBottom = (r.y + r.h) / th;
    const glm::vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    ctx.Begin();
    ctx.AddQuad(c, uv, RenderContext::ToSdl(tint));
    ctx.Flush(pick.texture);
    DrawEmission(ctx, pick.texture);
}

}  // namespace dr

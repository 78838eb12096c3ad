/*
 * Turns a sprite's size, pivot and flips into a local rectangle, which serves both the world
 * bounds and the drawn quad, so the two agree. Bounds are remembered between calls and keyed on
 * the rectangle's inputs and the transform's stamp; drawing works its corners out afresh each
 * time.
 */
#include "platform/render/SpriteRenderer.hpp"

#include <cmath>
#include "platform/core/FloatBits.hpp"

#include <glm/mat4x4.hpp>

#include "platform/core/Transform.hpp"
#include "platform/render/CornerBounds.hpp"
#include "platform/render/RenderContext.hpp"
#include "platform/render/TextureDetail.hpp"

namespace dr {

// The caller must have checked `sprite`. A flip mirrors about the pivot and leaves the edges
// unsorted: width 2 with pivot 0.25 gives -0.5 to 1.5, flipped 0.5 to -1.5.
SpriteRenderer::LocalRect SpriteRenderer::Rect() const {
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
    return {x0, x1, y0, y1};
}

// The order must match `uv` in Draw. Flipped corners swap places while their texture coordinates
// stay, which is what mirrors the image.
void SpriteRenderer::LocalCorners(glm::vec3 out[4]) const {
    const LocalRect r = Rect();
    out[0] = {r.x0, r.y0, 0};
    out[1] = {r.x1, r.y0, 0};
    out[2] = {r.x1, r.y1, 0};
    out[3] = {r.x0, r.y1, 0};
}

namespace {

// Unlike ==, a NaN matches itself here, so it cannot defeat the cache; 0 and -0 differ, which
// costs only a recomputation.
bool SameBits(float a, float b) {
    return FloatBits(a) == FloatBits(b);
}

}  // namespace

SpriteRenderer::RectInputs SpriteRenderer::CurrentInputs() const {
    return {sprite.get(),    sprite->rect.w,  sprite->rect.h, sprite->pixelsPerUnit,
            sprite->pivot.x, sprite->pivot.y, flipX,          flipY};
}

bool SpriteRenderer::Same(const RectInputs& a, const RectInputs& b) {
    return a.sprite == b.sprite && SameBits(a.w, b.w) && SameBits(a.h, b.h) &&
           SameBits(a.pixelsPerUnit, b.pixelsPerUnit) && SameBits(a.pivotX, b.pivotX) &&
           SameBits(a.pivotY, b.pivotY) && a.flipX == b.flipX && a.flipY == b.flipY;
}

Bounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    if (!sprite) return Bounds(t.position(), glm::vec3(0.f));
    // Rect() is made of these values alone: the same bits give the same rectangle.
    const RectInputs in = CurrentInputs();
    // Stamp 0 means nothing is remembered yet.
    const bool sameRect = boundsStamp_ != 0 && Same(in, boundsInputs_);
    const std::uint64_t stamp = t.worldStamp();
    if (sameRect && stamp == boundsStamp_) return bounds_;
    // When only the transform changed, the local rectangle is reused.
    const LocalRect r = sameRect ? boundsRect_ : Rect();
    const Bounds b = RectBounds(t.localToWorldMatrix(), r.x0, r.x1, r.y0, r.y1);
    bounds_ = b;
    boundsRect_ = r;
    boundsInputs_ = in;
    boundsStamp_ = stamp;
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
    // Edge lengths on screen, so rotation does not distort them. A 100 x 50 rect drawn 250 x 100
    // gives max(2.5, 2) = 2.5.
    const float drawnW = std::hypot(s1.x - s0.x, s1.y - s0.y);
    const float drawnH = std::hypot(s3.x - s0.x, s3.y - s0.y);
    const float mag = sprite->rect.w > 0.f && sprite->rect.h > 0.f
                          ? std::max(drawnW / sprite->rect.w, drawnH / sprite->rect.h)
                          : 1.f;
    const TexturePick pick = PickDetail(*sprite, mag);
    const float tw = static_cast<float>(pick.texture->width());
    const float th = static_cast<float>(pick.texture->height());
    const RectF& r = pick.rect;
    // Divided by the picked texture's own size, since its rect is in that texture's pixels.
    const float u0 = r.x / tw, u1 = (r.x + r.w) / tw;
    const float vTop = r.y / th, vBottom = (r.y + r.h) / th;
    const glm::vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    ctx.Begin();
    ctx.AddQuad(c, uv, RenderContext::ToSdl(tint));
    ctx.Flush(pick.texture);
    DrawEmission(ctx, pick.texture);
}

}  // namespace dr

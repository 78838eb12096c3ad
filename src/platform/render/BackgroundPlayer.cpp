/*
 * Keeps one clock of game seconds and draws the picture that belongs to it. Update moves the clock
 * while playing, and Draw only reads it, so a paused background still draws, just without moving.
 * In Frames mode the clock picks one sprite stretched over the view; in Scroll mode it shifts rows
 * of tiles that repeat until the view is covered. All quads are sized from the camera in the
 * context, while bounds uses the main camera.
 */
#include "platform/render/BackgroundPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderContext.hpp"

namespace dr {

void BackgroundPlayer::OnRendererEnable() {
    if (playOnAwake) Play();
}

// Leaves the clock alone, so playing goes on from where Pause left it. After a non-looping run has
// ended, the clock has to be set back first, or the next Update ends it again.
void BackgroundPlayer::Play() {
    playing_ = true;
}
void BackgroundPlayer::Pause() {
    playing_ = false;
}

void BackgroundPlayer::Stop() {
    playing_ = false;
    time_ = 0.f;
}

void BackgroundPlayer::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    // Only a non-looping frame sequence ends by itself: 24 frames at 12 a second stop at 2 s.
    // There frame() computes index 24 and clamps it to 23, so the last picture stays up.
    if (mode == Mode::Frames && !isLooping && frameRate > 0.f && !frames.empty()) {
        const float length = static_cast<float>(frames.size()) / frameRate;
        if (time_ >= length) {
            time_ = length;
            playing_ = false;
        }
    }
}

int BackgroundPlayer::frame() const {
    if (frames.empty() || !(frameRate > 0.f)) return 0;
    const int n = static_cast<int>(frames.size());
    const int i = static_cast<int>(std::floor(time_ * frameRate));
    // The second modulo keeps a negative clock in range: with 4 frames, i = -1 gives -1, then 3.
    return isLooping ? ((i % n) + n) % n : std::clamp(i, 0, n - 1);
}

Bounds BackgroundPlayer::bounds() const {
    // It covers whatever the main camera shows, so it is always in view.
    if (const Camera* cam = Camera::main()) {
        // The camera's box is practically endless in z, so it is flattened onto this object's own
        // depth.
        Bounds b = cam->ViewBounds();
        b.size.z = 0.f;
        b.center.z = transform().position().z;
        return b;
    }
    return Bounds(transform().position(), glm::vec3(0.f));
}

void BackgroundPlayer::Draw(RenderContext& ctx) {
    if (!ctx.camera) return;
    const Camera& cam = *ctx.camera;
    const float hh = cam.orthographicSize, hw = cam.halfWidth();
    const glm::vec3 c = cam.transform().position();
    const float z = transform().position().z;
    auto quad = [&](const Sprite& s, float x0, float x1, float u0, float u1, Color tint) {
        Texture* tex = s.texture.get();
        if (!tex) return;
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        // u0 and u1 are fractions of the sprite's rectangle, turned here into fractions of the
        // whole texture, since the sprite may be only a part of it.
        const float su0 = (s.rect.x + u0 * s.rect.w) / tw, su1 = (s.rect.x + u1 * s.rect.w) / tw;
        const float v0 = s.rect.y / th, v1 = (s.rect.y + s.rect.h) / th;
        const glm::vec3 corners[4] = {
            {x0, c.y - hh, z}, {x1, c.y - hh, z}, {x1, c.y + hh, z}, {x0, c.y + hh, z}};
        const glm::vec2 uv[4] = {{su0, v1}, {su1, v1}, {su1, v0}, {su0, v0}};
        ctx.Begin();
        ctx.AddQuad(corners, uv, RenderContext::ToSdl(tint));
        ctx.Flush(tex);
    };
    if (mode == Mode::Frames) {
        if (frames.empty()) return;
        const SpritePtr& s = frames[static_cast<std::size_t>(frame())];
        if (s) quad(*s, c.x - hw, c.x + hw, 0.f, 1.f, color);
        return;
    }
    auto drawLayer = [&](const Layer& layer) {
        if (!layer.sprite || !layer.sprite->texture || layer.sprite->rect.h <= 0.f) return;
        // A tile spans the view height and keeps the sprite's proportions.
        const float tileW = 2.f * hh * layer.sprite->rect.w / layer.sprite->rect.h;
        if (!(tileW > 0.f)) return;
        // Speed counts view heights, so with hh = 5 a speed of 0.1 is 1 unit a second. fmod keeps
        // the sign: a shift of -3 with tiles 4 wide becomes 1, so the first tile starts at or left
        // of the view's edge and leaves no gap.
        const float shift = std::fmod(time_ * layer.speed * 2.f * hh, tileW);
        float x = c.x - hw - (shift < 0.f ? shift + tileW : shift);
        const float end = c.x + hw;
        // Bounded, so an odd sprite size can never loop for long.
        for (int i = 0; x < end && i < 64; ++i, x += tileW)
            quad(*layer.sprite, x, x + tileW, 0.f, 1.f, layer.color * color);
    };
    // A still first layer with a scrolling one over it may be drawn as one opaque copy of both
    // (the context decides whether it can; see BackdropComposite).
    const bool compose = layers.size() >= 2 && layers[0].speed == 0.f;
    // Layers draw in list order, later ones on top. The base calls bracket the first two layers
    // even when drawLayer returns early, so each hold is ended.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (compose && i == 0) ctx.HoldBase(true);
        if (compose && i == 1) ctx.DrawOverBase(true);
        drawLayer(layers[i]);
        if (compose && i == 0) ctx.HoldBase(false);
        if (compose && i == 1) ctx.ReleaseBase();
    }
}

}  // namespace dr

/*
 * Small building blocks that the template builders put together: sprites loaded by name, child
 * objects, renderers, bodies and animation clips. Artwork is addressed in pixels from the image's
 * top-left corner and converted here to the engine's pivots. A missing sprite is replaced by a
 * fallback, so builders carry on without checking. The helpers keep no state of their own; what
 * they add belongs to the object passed in.
 */
#include "scene/templates/TemplateKit.hpp"

#include <cmath>

#include "platform/render/SpriteAnimator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Sprites.hpp"

namespace template_kit {

dr::SpritePtr RunSprite(std::string_view name) {
    std::string path = "sprites/run/";
    path += name;
    if (dr::SpritePtr s = dr::Sprites::Load(path)) return s;
    return dr::Sprites::CreateFallback();
}

// The result of the plain overload is used without a null check, so the fallback must be a real
// sprite.
dr::SpritePtr RunSprite(std::string_view name, glm::vec2 pivotPixel) {
    dr::SpritePtr s = RunSprite(name);
    // Sprites are made afresh on every load, so the pivot stays on this one.
    if (s->rect.w > 0.f && s->rect.h > 0.f) {
        // Pivots are written for kPixelsPerUnit, so denser art scales them up. At double density
        // in a 200 by 100 rect, pixel (50,10) becomes (100,20), giving pivot (0.5, 0.8); y is
        // flipped because pivots count from the bottom. Empty rects are skipped to avoid dividing
        // by zero.
        const float scale = s->pixelsPerUnit / kPixelsPerUnit;
        s->pivot = {pivotPixel.x * scale / s->rect.w, 1.f - pivotPixel.y * scale / s->rect.h};
    }
    return s;
}

// "coin_" with 4 loads coin_0 to coin_3. A missing frame becomes the fallback, so the count and
// timing hold.
std::vector<dr::SpritePtr> RunFrames(std::string_view prefix, int count) {
    std::vector<dr::SpritePtr> frames;
    frames.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string name(prefix);
        name += std::to_string(i);
        frames.push_back(RunSprite(name));
    }
    return frames;
}

dr::GameObject& Child(dr::GameObject& parent, std::string name, glm::vec2 local) {
    dr::GameObject* go = dr::GameObject::Create(std::move(name), &parent.transform());
    go->transform().localPosition({local.x, local.y, 0.f});
    // Copied once, so set the parent's layer before adding children.
    go->layer = parent.layer;
    return *go;
}

dr::SpriteRenderer& AddSprite(dr::GameObject& go, dr::SpritePtr sprite, int order) {
    auto* r = go.AddComponent<dr::SpriteRenderer>(std::move(sprite));
    r->sortingOrder = order;
    return *r;
}

dr::Rigidbody2D& AddBody(dr::GameObject& go, dr::RigidbodyType2D type, float gravityScale) {
    auto* rb = go.AddComponent<dr::Rigidbody2D>();
    rb->bodyType(type);
    rb->gravityScale(gravityScale);
    return *rb;
}

dr::AnimationClip FrameClip(std::string name, std::vector<dr::SpritePtr> frames, float rate,
                            bool loop) {
    dr::AnimationClip clip;
    clip.name = std::move(name);
    clip.frames = std::move(frames);
    clip.frameRate = rate;
    clip.loop = loop;
    return clip;
}

// Has a length but no frames: the callback poses the object from the clip time.
dr::AnimationClip SampleClip(std::string name, float length, bool loop,
                             std::function<void(dr::GameObject&, float)> sample) {
    dr::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = loop;
    clip.sample = std::move(sample);
    return clip;
}

void SetAlpha(dr::GameObject& go, float alpha) {
    // Does nothing on an object without a renderer, and leaves children alone.
    if (auto* r = go.GetComponent<dr::SpriteRenderer>()) r->color.a = alpha;
}

// Points run counter-clockwise from the right-hand end, and the first is not repeated at the
// close. With 16 points they are 22.5 degrees apart.
std::vector<glm::vec2> Ellipse(glm::vec2 size, int points, glm::vec2 centre) {
    std::vector<glm::vec2> out;
    out.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
        out.push_back(centre + glm::vec2(std::cos(a) * size.x * 0.5f, std::sin(a) * size.y * 0.5f));
    }
    return out;
}

}  // namespace template_kit

#pragma once
// Small builders shared by the combat templates: run sprites with their pivots, child nodes,
// sprite renderers, clips and bodies. Positions given in image pixels are converted with the
// art's 100 pixels per unit (y down in the image, up in the world).
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Engine.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/AnimationClip.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/Sprite.hpp"

namespace dr {
class SpriteRenderer;
class SpriteAnimator;
}  // namespace dr

namespace template_kit {

inline constexpr float kPixelsPerUnit = 100.f;

// Image pixel offset from a pivot, in world units.
inline glm::vec2 PixelOffset(glm::vec2 pixel, glm::vec2 pivotPixel) {
    return {(pixel.x - pivotPixel.x) / kPixelsPerUnit, -(pixel.y - pivotPixel.y) / kPixelsPerUnit};
}

// "sprites/run/<name>", pivot at the image centre unless given in image pixels; never null
// (a missing file gives the neutral fallback, with the loader's warning).
dr::SpritePtr RunSprite(std::string_view name);
dr::SpritePtr RunSprite(std::string_view name, glm::vec2 pivotPixel);
std::vector<dr::SpritePtr> RunFrames(std::string_view prefix, int count);

dr::GameObject& Child(dr::GameObject& parent, std::string name, glm::vec2 local = {0.f, 0.f});
dr::SpriteRenderer& AddSprite(dr::GameObject& go, dr::SpritePtr sprite, int order);
dr::Rigidbody2D& AddBody(dr::GameObject& go, dr::RigidbodyType2D type, float gravityScale = 0.f);

dr::AnimationClip FrameClip(std::string name, std::vector<dr::SpritePtr> frames, float rate,
                            bool loop);
// A clip without frames that only samples.
dr::AnimationClip SampleClip(std::string name, float length, bool loop,
                             std::function<void(dr::GameObject&, float)> sample);

// Sets the alpha of the SpriteRenderer on the object, keeping its colour.
void SetAlpha(dr::GameObject& go, float alpha);

// Points of an ellipse outline (counter-clockwise).
std::vector<glm::vec2> Ellipse(glm::vec2 size, int points, glm::vec2 centre = {0.f, 0.f});

}  // namespace template_kit

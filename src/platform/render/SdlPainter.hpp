#pragma once
// The UI painter on an SDL renderer (the window or an offscreen target).
#include <vector>

#include "platform/render/Painter.hpp"
#include "platform/render/RenderContext.hpp"

struct SDL_Renderer;

namespace dr {

class SdlPainter final : public Painter {
  public:
    SdlPainter() = default;
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter() override;

    // One painter serves every frame, so its buffers are warm after the first: Begin points it
    // at a target, End lifts its clipping.
    void Begin(SDL_Renderer* renderer);
    void End();

    // Rotation in degrees, counter-clockwise on screen, about the centre of dst.
    void DrawSprite(const Sprite& sprite, const RectF& dst, Color color,
                    float rotationDegrees = 0.f) override;
    void DrawSpriteFilled(const Sprite& sprite, const RectF& dst, Color color, FillMethod method,
                          float amount) override;
    void FillRect(const RectF& dst, Color color) override;
    void DrawText(std::string_view utf8, const TextStyle& style, const RectF& box,
                  Color color) override;
    void PushClip(const RectF& clip) override;
    void PopClip() override;
    void FillQuad(const glm::vec2 (&corners)[4], Color color) override;
    void DrawSpriteTiled(const Sprite& sprite, const RectF& dst, Color color, glm::vec2 tiling,
                         glm::vec2 offset) override;

  private:
    void ApplyClip();
    // Screen-space quad of a texture region; uv in texture pixels.
    void Quad(Texture* tex, const glm::vec2 pos[4], const glm::vec2 uvPx[4], Color color);

    SDL_Renderer* sdl_ = nullptr;
    RenderContext geometry_;
    std::vector<RectF> clips_;
    bool clippedOut_ = false;
};

}  // namespace dr

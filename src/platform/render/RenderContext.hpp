#pragma once
// What a renderer draws with: the SDL target, the camera's world-to-pixel mapping and reusable
// vertex buffers (nothing is allocated per frame once they have grown).
#include <vector>

#include <SDL_render.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/BackdropComposite.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/TurnedCopy.hpp"

namespace dr {

class Camera;
class Texture;

class RenderContext {
  public:
    SDL_Renderer* sdl = nullptr;
    const Camera* camera = nullptr;
    // Draws every quad the plain way (no faded, banded, stretched or turned copies): the picture
    // the shortcuts must match, for tests and for comparing by eye (DEEPRUN_PLAIN_DRAWING=1).
    static bool& PlainDrawing();
    glm::mat4 worldToScreen{1.f};

    glm::vec2 ToScreen(glm::vec3 world) const;
    static SDL_Color ToSdl(Color c);

    // Geometry is collected, then drawn in one call with one texture (null = plain colour).
    void Begin();
    int AddVertex(glm::vec3 world, glm::vec2 uv, SDL_Color color);
    void AddVertexScreen(glm::vec2 screen, glm::vec2 uv, SDL_Color color);
    void AddIndex(int i) {
        quadsOnly_ = false;
        indices_.push_back(i);
    }
    // A quad from four world corners (bottom-left, bottom-right, top-right, top-left).
    void AddQuad(const glm::vec3 corners[4], const glm::vec2 uvs[4], SDL_Color color);
    // `drawnSize`: on the software renderer, upright quads of SVG textures are drawn from a copy
    // rasterised at their drawn size (off for sizes that change all the time, like particles').
    void Flush(Texture* texture, SDL_BlendMode mode = SDL_BLENDMODE_BLEND, bool drawnSize = true);
    // Draws again what the last Flush drew, with another colour and blend mode (glow passes).
    void Redraw(Texture* texture, SDL_Color color, SDL_BlendMode mode);
    bool empty() const { return vertices_.empty(); }

    // The software renderer's backdrop shortcut (see BackdropComposite). Whether it applies here:
    bool ComposesBackdrops();
    // While on, the next upright copy of an opaque layer is kept instead of drawn.
    void HoldBase(bool on) { holding_ = on && ComposesBackdrops(); }
    // While on, a layer blended over the kept copy is drawn as opaque copies of one raster of
    // both (or, where it cannot be, over the kept copy drawn first).
    void DrawOverBase(bool on) { overBase_ = on && held_.sized; }
    // Draws the kept copy if no layer took it, and forgets it.
    void ReleaseBase();

  private:
    void Submit(Texture* texture, SDL_BlendMode mode);
    // The software renderer's blitter for upright rectangles, where its triangle filler fails.
    bool SubmitUprightQuads(Texture* texture, SDL_Texture* t, SDL_BlendMode mode);
    bool Software();
    // The one quad collected, a turned rectangle, as a turned blit; false when it is not one.
    bool SubmitRotatedQuad(Texture& texture, SDL_BlendMode mode);
    // A 1:1 copy of texture's pixels at src to dst, blended except in its opaque rows.
    void CopyBlendingOnlyWhereNeeded(const Texture& texture, SDL_Texture* t, const SDL_Rect& src,
                                     const SDL_Rect& dst, SDL_BlendMode mode, Uint8 alpha);
    // A copy the backdrop shortcut cannot take is about to be drawn over `area`: what was kept
    // is drawn first, under it.
    void LeaveShortcut(const SDL_Rect* area);
    // The kept copy drawn (within `clip` when given).
    void DrawHeld(const SDL_Rect* clip);
    // The blended copy of `sized` as an opaque copy of it over the kept copy; false when not.
    bool CopyOverBase(Texture& sized, const SDL_Rect& src, const SDL_Rect& dst, int outW, int outH);
    // Adds the geometry about to be drawn to the frame's DrawStats.
    void CountGeometry(bool blended) const;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // Everything since Begin came from AddQuad (quads reaching out of the output get cut).
    bool quadsOnly_ = true;
    bool drawnSize_ = true;
    SDL_Renderer* infoOf_ = nullptr;
    bool software_ = false;
    TurnedCopy turned_;
    struct Held {
        Texture* sized = nullptr;
        SDL_Texture* texture = nullptr;
        SDL_Rect src{}, dst{};
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    };
    bool holding_ = false, overBase_ = false, baseUsed_ = false;
    Held held_;
    BackdropComposite backdrop_;
};

}  // namespace dr

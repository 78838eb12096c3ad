#pragma once
// Draws the world once per frame (after LateUpdate): every camera clears and draws the renderers
// it sees, sorted by sorting layer, then order, then z (far first); then the overlays (the UI
// canvas) paint in screen space. Visibility is computed every frame, even when nothing is drawn:
// headless runs without a capture keep bounds and visibility but draw nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ref.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/RenderContext.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace dr {

class Camera;
struct Bounds;
class GameObject;
class Renderer;
class OffscreenTarget;
class SdlPainter;

class RenderSystem final : public WorldSystem {
  public:
    static RenderSystem& Get();

    int Order() const override { return 1000; }
    void Render() override;
    void Reset() override;

    // The window's renderer: drawn and presented every frame. Null detaches it.
    void SetWindowTarget(SDL_Renderer* renderer);
    SDL_Renderer* windowTarget() const { return window_; }
    // Draw every frame into an offscreen surface of the screen size (benchmarks, tools).
    void SetOffscreen(bool on);
    OffscreenTarget* offscreen() const { return offscreen_.get(); }

    // Writes the next rendered frame to a PNG (the window's picture, or an offscreen one when
    // there is no window). The result is logged and kept in lastCaptureOk().
    void CaptureNextFrame(std::string path);
    bool capturePending() const { return !capturePath_.empty(); }
    bool lastCaptureOk() const { return lastCaptureOk_; }
    // Draws the current state into a new RGBA surface of the screen size, without advancing
    // anything (the caller frees it with SDL_FreeSurface).
    SDL_Surface* RenderToSurface();

    // Screen-space painting after the world; lower order paints first. Returns an id for removal.
    int AddOverlay(std::function<void(Painter&)> draw, int order = 0);
    void RemoveOverlay(int id);

    std::size_t rendererCount() const { return renderers_.size(); }
    // Renderers drawn in the last drawn frame.
    std::size_t drawnCount() const { return drawn_; }

    void Register(Renderer* r);
    void Unregister(Renderer* r);

    // Seen by any camera as things stand now.
    bool SeenNow(const Renderer& r) const;

  private:
    RenderSystem();
    ~RenderSystem() override;
    // drawing: this frame is drawn, so every renderer's visibility is needed.
    void UpdateVisibility(bool drawing);
    void DispatchVisibility();
    // A camera's view corners for this frame.
    struct View {
        const Camera* camera = nullptr;
        glm::vec3 min{0.f}, max{0.f};
    };
    static View ViewOf(const Camera& camera);
    // Whether a camera sees the renderer whose box is b: in view, finite, on a layer it draws.
    static bool SeenBy(const Camera& camera, const Renderer& r, const Bounds& b);
    static bool SeenIn(const View& view, const Renderer& r, const Bounds& b);
    // One renderer's visibility against the views; a change is queued unless silent.
    // The first `cached` cameras use viewCache_.
    void See(Renderer& r, bool silent, const std::vector<Camera*>& cameras, std::size_t cached);
    // Keeps the renderers somebody listens to apart from the others (see quiet_).
    void Place(Renderer* r);
    void Lift(Renderer* r);
    void Resplit();
    // No enabled component of the object reacts to its renderers entering or leaving the view.
    static bool NobodyListens(const GameObject& go);
    // `oneOff`: a frame drawn on its own, not one of a run of drawn frames.
    void DrawTo(SDL_Renderer* target, bool oneOff = false);

    std::vector<Renderer*> renderers_;
    // A frame that draws nothing computes only the renderers somebody listens to (watched_)
    // and, for the others (quiet_), only looks whether their object's components changed.
    // Which list and where, per entry of renderers_; the lists keep no order (events are put
    // back into the order of renderers_ before they are sent).
    struct Track {
        bool quiet = false;
        std::uint32_t index = 0;
    };
    std::vector<Track> tracks_;
    std::vector<Renderer*> watched_;
    struct Quiet {
        const GameObject* go;
        Renderer* renderer;
        std::uint32_t stamp;  // the object's component stamp when listeners were looked for
    };
    std::vector<Quiet> quiet_;
    // No component anywhere changed since the quiet list was last gone through
    // (GameObject::AnyComponentStamp() then) and nobody joined it: the pass can be skipped.
    std::uint64_t quietCheckedAt_ = 0;
    bool quietJoined_ = true;
    std::vector<Renderer*> moved_;  // changed list during the pass, placed anew after it
    static constexpr std::size_t kCachedViews = 8;
    View viewCache_[kCachedViews];
    std::uint32_t sequence_ = 0;
    struct DrawItem {
        int layer;
        int order;
        float z;
        std::uint32_t sequence;
        Renderer* renderer;
    };
    std::vector<DrawItem> drawList_;
    struct VisibilityEvent {
        Ref<Renderer> renderer;
        bool visible;
        std::uint32_t position;  // in renderers_, the order events are sent in
    };
    std::vector<VisibilityEvent> events_;
    struct Overlay {
        int id;
        int order;
        std::function<void(Painter&)> draw;
    };
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    RenderContext context_;
    SDL_Renderer* window_ = nullptr;
    bool offscreenEveryFrame_ = false;
    std::unique_ptr<OffscreenTarget> offscreen_;
    std::unique_ptr<SdlPainter> painter_;
    std::string capturePath_;
    bool lastCaptureOk_ = false;
    std::size_t drawn_ = 0;
};

}  // namespace dr

/*
 * Keeps the registered renderers, decides which of them a camera sees, draws those and tells their
 * components when that changes. A frame runs through Render: UpdateVisibility refreshes the
 * visible flags and queues events, DrawTo sorts and draws per camera and then adds the overlays,
 * and DispatchVisibility calls the handlers last. The renderer list and the track list run in
 * parallel, and a renderer's systemIndex_ is its slot in both. Each track says whether the
 * renderer sits in the quiet list (nobody listens) or the watched list, and at which place. Frames
 * that draw nothing skip the work for quiet renderers and only mark them stale.
 */
#include "platform/render/RenderSystem.hpp"

#include <algorithm>

#include <SDL.h>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawStats.hpp"
#include "platform/render/OffscreenTarget.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/SdlPainter.hpp"
#include "platform/render/SizedRasters.hpp"
#include "platform/services/Log.hpp"

namespace dr {

// The first call creates the one instance and adds it to World; later calls return the same
// pointer.
RenderSystem& RenderSystem::Get() {
    static RenderSystem* system = [] {
        auto* s = new RenderSystem();
        World::Get().AddSystem(s);
        return s;
    }();
    return *system;
}

RenderSystem::~RenderSystem() = default;

RenderSystem::RenderSystem() {
    renderers_.reserve(1024);
    tracks_.reserve(1024);
    watched_.reserve(1024);
    quiet_.reserve(1024);
    moved_.reserve(256);
    drawList_.reserve(1024);
    events_.reserve(256);
}

// A renderer already holding a slot is left alone, so registering twice is harmless. The track
// must be appended before Place, which writes into it. The sequence number grows with each
// registration and later settles draw order between otherwise equal renderers.
void RenderSystem::Register(Renderer* r) {
    if (r->systemIndex_ >= 0) return;
    r->systemIndex_ = static_cast<int>(renderers_.size());
    r->sequence_ = ++sequence_;
    r->visible_ = false;
    r->stale_ = false;
    renderers_.push_back(r);
    tracks_.emplace_back();
    Place(r);
}

// Files the renderer under the list its unheard_ flag asks for and records where it went. Joining
// the quiet list sets quietJoined_, so the next undrawn frame scans that list even if no component
// changed.
void RenderSystem::Place(Renderer* r) {
    Track& t = tracks_[static_cast<std::size_t>(r->systemIndex_)];
    t.quiet = r->unheard_;
    if (t.quiet) {
        quietJoined_ = true;
        t.index = static_cast<std::uint32_t>(quiet_.size());
        quiet_.push_back({&r->gameObject(), r, r->triedStamp_});
    } else {
        t.index = static_cast<std::uint32_t>(watched_.size());
        watched_.push_back(r);
    }
}

// Takes a renderer out of its list by moving the last entry into its place: with five entries,
// lifting number 1 puts number 4 there and corrects that one's track. The list is chosen from the
// track and not from unheard_, which may already have changed. The renderer's systemIndex_ must
// still be valid.
void RenderSystem::Lift(Renderer* r) {
    const Track t = tracks_[static_cast<std::size_t>(r->systemIndex_)];
    Renderer* last = nullptr;
    if (t.quiet) {
        last = quiet_.back().renderer;
        quiet_[t.index] = quiet_.back();
        quiet_.pop_back();
    } else {
        last = watched_.back();
        watched_[t.index] = last;
        watched_.pop_back();
    }
    if (last != r) tracks_[static_cast<std::size_t>(last->systemIndex_)].index = t.index;
}

void RenderSystem::Resplit() {
    watched_.clear();
    quiet_.clear();
    for (Renderer* r : renderers_)
        Place(r);
}

// The index is cleared first so that an early return leaves the renderer unregistered, then
// restored because Lift looks up the track through it.
void RenderSystem::Unregister(Renderer* r) {
    const int i = r->systemIndex_;
    r->systemIndex_ = -1;
    r->visible_ = false;
    r->stale_ = false;
    if (i < 0 || i >= static_cast<int>(renderers_.size()) ||
        renderers_[static_cast<std::size_t>(i)] != r)
        return;
    r->systemIndex_ = i;
    // Lift has to come before the slot is overwritten: it needs this renderer's own track, and it
    // may correct the track of the last renderer, which is copied down just after.
    Lift(r);
    Renderer* last = renderers_.back();
    renderers_[static_cast<std::size_t>(i)] = last;
    tracks_[static_cast<std::size_t>(i)] = tracks_.back();
    last->systemIndex_ = i;
    renderers_.pop_back();
    tracks_.pop_back();
    // When r was the last entry it just took its own slot back; it is gone now.
    r->systemIndex_ = -1;
}

// Setting each index to -1 makes a later Unregister of these renderers a no-op. Overlays, the
// window target and the sequence counter are kept.
void RenderSystem::Reset() {
    for (Renderer* r : renderers_) {
        r->systemIndex_ = -1;
        r->visible_ = false;
        r->stale_ = false;
    }
    renderers_.clear();
    tracks_.clear();
    watched_.clear();
    quiet_.clear();
    moved_.clear();
    for (View& v : viewCache_)
        v = {};
    quietJoined_ = true;
    drawList_.clear();
    events_.clear();
    capturePath_.clear();
}

// With a window set, Render draws there and does not use the offscreen target; null leaves only
// the offscreen path.
void RenderSystem::SetWindowTarget(SDL_Renderer* renderer) {
    window_ = renderer;
}

void RenderSystem::SetOffscreen(bool on) {
    offscreenEveryFrame_ = on;
    if (!on) offscreen_.reset();
}

// The path doubles as the request: Render takes a capture while it is not empty and clears it
// after one try, whether or not the file was written.
void RenderSystem::CaptureNextFrame(std::string path) {
    capturePath_ = std::move(path);
}

int RenderSystem::AddOverlay(std::function<void(Painter&)> draw, int order) {
    const int id = nextOverlayId_++;
    overlays_.push_back({id, order, std::move(draw)});
    // Lower orders are drawn first, so higher ones end up on top; the stable sort keeps overlays
    // of equal order in the sequence they were added.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

// Disabled components do not count as listeners, matching DispatchVisibility, which passes over
// them. An object without components has no listeners.
bool RenderSystem::NobodyListens(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (c->enabled() && !c->IgnoresVisibility()) return false;
    }
    return true;
}

// Tests the current bounds against the cameras directly, so the answer does not depend on visible_
// or on it being stale.
bool RenderSystem::SeenNow(const Renderer& r) const {
    const Bounds b = r.bounds();
    for (const Camera* cam : Camera::allCameras()) {
        if (SeenBy(*cam, r, b)) return true;
    }
    return false;
}

RenderSystem::View RenderSystem::ViewOf(const Camera& camera) {
    // The camera keeps its box while it and the screen stay as they were.
    const Bounds v = camera.ViewBounds();
    return {&camera, v.min(), v.max()};
}

bool RenderSystem::SeenBy(const Camera& camera, const Renderer& r, const Bounds& b) {
    return SeenIn(ViewOf(camera), r, b);
}

// The overlap is tested first: a box that is not finite fails it or the finiteness test after
// it. The object's layer is read last, only for a box in view (it is one more object to fetch).
bool RenderSystem::SeenIn(const View& view, const Renderer& r, const Bounds& b) {
    // x and y of Bounds::min() and max(), worked out the same way.
    const float halfX = b.size.x * 0.5f, halfY = b.size.y * 0.5f;
    // A box centred at 3 and 4 wide runs from 1 to 5. Edges that merely touch the view count as
    // seen.
    const float loX = b.center.x - halfX, hiX = b.center.x + halfX;
    const float loY = b.center.y - halfY, hiY = b.center.y + halfY;
    if (!(loX <= view.max.x && view.min.x <= hiX && loY <= view.max.y && view.min.y <= hiY))
        return false;
    if (!b.IsFinite()) return false;
    const int layer = r.gameObject().layer;
    // Layer 5 is tested against bit 5 of the mask (value 32). A layer outside 0 to 31 has no bit,
    // so it is not culled, and the range check also keeps the shift valid.
    return !(layer >= 0 && layer < 32 && !(view.camera->cullingMask & (1u << layer)));
}

// Works out visible_ afresh and stops at the first camera that sees the box; with no cameras
// nothing is seen. A silent call only stores the result, while others queue an event if it
// changed. The event holds a Ref because the renderer may be gone by the time it is sent. Cameras
// beyond the cached views have theirs computed here.
[[gnu::always_inline]] inline void RenderSystem::See(Renderer& r, bool silent,
                                                     const std::vector<Camera*>& cameras,
                                                     std::size_t cached) {
    r.stale_ = false;
    bool seen = false;
    if (!cameras.empty()) {
        const Bounds b = r.bounds();
        for (std::size_t i = 0; i < cameras.size() && !seen; ++i) {
            const View* v = i < cached ? &viewCache_[i] : nullptr;
            seen = v ? SeenIn(*v, r, b) : SeenBy(*cameras[i], r, b);
        }
    }
    if (silent) {
        r.visible_ = seen;
    } else if (seen != r.visible_) {
        r.visible_ = seen;
        events_.push_back({Ref<Renderer>(&r), seen, static_cast<std::uint32_t>(r.systemIndex_)});
    }
}

void RenderSystem::UpdateVisibility(bool drawing) {
    const auto& cameras = Camera::allCameras();
    // Each camera's view once per frame, not once per renderer.
    const std::size_t cached = std::min(cameras.size(), kCachedViews);
    for (std::size_t i = 0; i < cached; ++i)
        viewCache_[i] = ViewOf(*cameras[i]);
    // A renderer whose object nobody listens to is worked out only when the frame is drawn; a
    // component that came, went or was switched is looked at again from the next frame, and a
    // newcomer is told of the changes from then on.
    auto lookAgain = [&](Renderer* r) {
        // The object's component stamp saves the walk over its components: NobodyListens runs
        // again only when the stamp differs from the one last tried.
        const GameObject& go = r->gameObject();
        if (go.componentStamp() != r->triedStamp_) {
            r->triedStamp_ = go.componentStamp();
            r->unheard_ = NobodyListens(go);
        }
    };
    if (drawing) {
        for (Renderer* r : renderers_) {
            bool silent = true;
            if (!r->unheard_) {
                lookAgain(r);
                silent = false;
            } else if (r->gameObject().componentStamp() != r->triedStamp_) {
                // Somebody may be listening now, so the renderer counts as heard; triedStamp_
                // stays old so that the next frame's lookAgain decides properly. If visible_ was
                // stale, its old value is no basis for an event and the update is silent.
                r->unheard_ = false;
                silent = r->stale_;
            }
            See(*r, silent, cameras, cached);
        }
        // Any flag may have changed in the pass, so both lists are rebuilt. Refilling the quiet
        // list also sets quietJoined_, which makes the next undrawn frame mark those entries stale
        // again.
        Resplit();
    } else {
        // After a pass every entry left is stale and matches its object's stamp; that holds
        // until some component changes or somebody joins.
        const std::uint64_t anyStamp = GameObject::AnyComponentStamp();
        if (quietJoined_ || anyStamp != quietCheckedAt_) {
            quietJoined_ = false;
            quietCheckedAt_ = anyStamp;
            for (const Quiet& q : quiet_) {
                if (q.go->componentStamp() == q.stamp) {
                    q.renderer->stale_ = true;
                    continue;
                }
                // The renderer is only noted in moved_ here, because Lift and Place would reorder
                // the lists while they are being walked.
                Renderer* r = q.renderer;
                r->unheard_ = false;
                See(*r, r->stale_, cameras, cached);
                moved_.push_back(r);
            }
        }
        for (Renderer* r : watched_) {
            lookAgain(r);
            See(*r, false, cameras, cached);
            if (r->unheard_) moved_.push_back(r);
        }
        for (Renderer* r : moved_) {
            Lift(r);
            Place(r);
        }
        moved_.clear();
    }
    // Sent in the order of renderers_ (each renderer queues at most one event a frame).
    if (events_.size() > 1) {
        std::sort(events_.begin(), events_.end(),
                  [](const VisibilityEvent& a, const VisibilityEvent& b) {
                      return a.position < b.position;
                  });
    }
}

void RenderSystem::DispatchVisibility() {
    // Handlers may deactivate, pool or destroy objects, so each event re-checks its renderer.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        Renderer* r = events_[i].renderer.Get();
        if (!r) continue;
        GameObject& go = r->gameObject();
        // A handler may destroy the object outright; the handle notices.
        const Ref<GameObject> alive(&go);
        const bool visible = events_[i].visible;
        // The component count and the object's state are read again on each turn, since a handler
        // may change the component list, switch the object off or destroy it.
        for (std::size_t c = 0;; ++c) {
            if (!alive.Get() || !go.activeInHierarchy() || c >= go.components().size()) break;
            Component* comp = go.components()[c].get();
            if (!comp->enabled()) continue;
            if (visible) {
                comp->OnBecameVisible();
            } else {
                comp->OnBecameInvisible();
            }
        }
    }
    events_.clear();
}

// Draws one whole picture into the target. It does not refresh visibility: renderers marked stale
// are tested on the spot, the others are taken at their visible_ flag.
void RenderSystem::DrawTo(SDL_Renderer* target, bool oneOff) {
    drawn_ = 0;
    SizedRasters::NextFrame(oneOff);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(target, &outW, &outH);
    // A window of another shape than the game shows it between black bars; the view is then a
    // viewport, which the clear below would ignore.
    const bool barred = target == window_ && (Screen::width() < outW || Screen::height() < outH);
    if (target == window_) {
        SDL_RenderSetViewport(target, nullptr);
        if (barred) {
            SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
            SDL_RenderClear(target);
            const glm::ivec2 origin = Screen::viewOrigin();
            const SDL_Rect view{origin.x, origin.y, Screen::width(), Screen::height()};
            SDL_RenderSetViewport(target, &view);
            // From here the size means the game view, not the window: an 800 by 600 view in a 1000
            // by 600 window is counted as 800 wide.
            outW = view.w;
            outH = view.h;
        }
    }
    const auto clearView = [&] {
        if (barred) {
            // Filling with no blending replaces the old pixels even when the background colour is
            // partly transparent, as a real clear would.
            SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(target, nullptr);
            SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
        } else {
            SDL_RenderClear(target);
        }
    };
    DrawStats::Current().Begin(outW, outH);
    context_.sdl = target;
    SDL_RenderSetClipRect(target, nullptr);
    // Cameras draw in depth order; the list is short, so a copy sorted in place is cheap.
    const auto& all = Camera::allCameras();
    // Room for eight cameras; those after the eighth in allCameras() are not drawn.
    Camera* ordered[8];
    std::size_t count = 0;
    for (Camera* c : all) {
        if (count < 8) ordered[count++] = c;
    }
    // Insertion sort: stable without the buffer std::stable_sort allocates.
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i; j > 0 && ordered[j]->depth < ordered[j - 1]->depth; --j)
            std::swap(ordered[j], ordered[j - 1]);
    }
    // The picture must start from a cleared view, so black is used when there is no camera or the
    // lowest one does not clear.
    if (count == 0 || !ordered[0]->clearBackground) {
        SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
        clearView();
        DrawStats::Current().Count(false, 0, 0, 0, 0);
    }
    for (std::size_t ci = 0; ci < count; ++ci) {
        Camera& cam = *ordered[ci];
        if (cam.clearBackground) {
            const SDL_Color bg = RenderContext::ToSdl(cam.backgroundColor);
            SDL_SetRenderDrawColor(target, bg.r, bg.g, bg.b, bg.a);
            // Only the first camera clears; a later one doing so would wipe out what the cameras
            // below it have drawn.
            if (ci == 0) {
                clearView();
                DrawStats::Current().Count(false, 0, 0, 0, 0);
            }
        }
        drawList_.clear();
        for (Renderer* r : renderers_) {
            // With one camera, a visible_ that is not stale already answers for it. With several
            // it only says that some camera sees the renderer, so this one is tested separately.
            if (r->stale_ ? !SeenBy(cam, *r, r->bounds())
                          : !r->visible_ || (count > 1 && !SeenBy(cam, *r, r->bounds()))) {
                continue;
            }
            drawList_.push_back({r->sortingLayerValue(), r->sortingOrder,
                                 r->transform().position().z, r->sequence_, r});
        }
        // Sequence numbers differ between renderers, so no two items tie and the order stays the
        // same from frame to frame without a stable sort.
        std::sort(drawList_.begin(), drawList_.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;  // farther from the camera first
            return a.sequence < b.sequence;
        });
        context_.camera = &cam;
        context_.worldToScreen = cam.WorldToScreenMatrix();
        for (const DrawItem& item : drawList_) {
            item.renderer->Draw(context_);
            ++drawn_;
        }
    }
    if (!overlays_.empty()) {
        // The painter is created when the first overlay is drawn and then kept. Overlays are drawn
        // once per picture, on top of all the cameras' output.
        if (!painter_) painter_ = std::make_unique<SdlPainter>();
        painter_->Begin(target);
        for (std::size_t i = 0; i < overlays_.size(); ++i)
            overlays_[i].draw(*painter_);
        painter_->End();
    }
}

// Returns a copy because the target and its surface end with this call; the caller must free it
// with SDL_FreeSurface. The result is null if the target could not be made or the copy fails.
SDL_Surface* RenderSystem::RenderToSurface() {
    OffscreenTarget target(Screen::width(), Screen::height());
    if (!target.ok()) return nullptr;
    DrawTo(target.renderer(), true);
    // SDL may still hold batched draw commands, which must reach the surface before it is copied.
    SDL_RenderFlush(target.renderer());
    return SDL_DuplicateSurface(target.surface());
}

// Handlers run after drawing, so what they switch off or destroy cannot disturb the draw list;
// their changes show from the next frame.
void RenderSystem::Render() {
    const bool capture = !capturePath_.empty();
    UpdateVisibility(window_ || capture || offscreenEveryFrame_);
    if (window_) {
        DrawTo(window_);
        if (capture) {
            // The pixels are read before presenting, after which the back buffer's contents are
            // not guaranteed. DrawTo leaves the viewport on the game view when there are bars, so
            // they stay out of the picture.
            const int w = Screen::width(), h = Screen::height();
            SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            std::string error;
            lastCaptureOk_ = shot &&
                             SDL_RenderReadPixels(window_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                  shot->pixels, shot->pitch) == 0 &&
                             OffscreenTarget::SaveSurfacePNG(shot, capturePath_, &error);
            if (shot) SDL_FreeSurface(shot);
            if (!lastCaptureOk_ && error.empty()) error = SDL_GetError();
            if (lastCaptureOk_) {
                Log::Info("Screenshot written: " + capturePath_);
            } else {
                Log::Error("Screenshot could not be written: " + capturePath_ + " (" + error + ")");
            }
            capturePath_.clear();
        }
        SDL_RenderPresent(window_);
    } else if (capture || offscreenEveryFrame_) {
        // The target is kept between frames and made anew only when missing or when the screen
        // size has changed.
        if (!offscreen_ || offscreen_->width() != Screen::width() ||
            offscreen_->height() != Screen::height()) {
            offscreen_ = std::make_unique<OffscreenTarget>(Screen::width(), Screen::height());
        }
        if (offscreen_->ok()) {
            // A lone capture counts as a one-off picture, while continuous offscreen drawing
            // counts as ordinary frames.
            DrawTo(offscreen_->renderer(), !offscreenEveryFrame_);
            SDL_RenderFlush(offscreen_->renderer());
        }
        if (capture) {
            std::string error = offscreen_->ok() ? "" : SDL_GetError();
            lastCaptureOk_ = offscreen_->ok() && offscreen_->SavePNG(capturePath_, &error);
            if (lastCaptureOk_) {
                Log::Info("Screenshot written: " + capturePath_);
            } else {
                Log::Error("Screenshot could not be written: " + capturePath_ + " (" + error + ")");
            }
            capturePath_.clear();
            // A target made just for this capture is released again; continuous drawing keeps its
            // own.
            if (!offscreenEveryFrame_) offscreen_.reset();
        }
    }
    DispatchVisibility();
}

}  // namespace dr

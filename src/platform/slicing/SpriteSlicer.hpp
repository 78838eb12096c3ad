#pragma once
// Breaks a drawn sprite into convex physics pieces: random straight cuts through its outline,
// each piece a new object with a Rigidbody2D, a PolygonCollider2D and a textured mesh
// (MeshFilter + MeshRenderer) that shows its part of the sprite, pushed outward from the centre.
//
// The outline is the convex hull of the SpriteRenderer's opaque texels (or its whole rectangle,
// or, when asked, the object's PolygonCollider2D); a mesh-drawn piece of an earlier explode is
// cut along its own collider. Pieces are created at the root of the scene (or under
// SliceOptions::parent) with the cut object's world placement, tag and layer (or
// SliceOptions::pieceLayer) and its body's settings (gravity scale, mass, drag); the cut object
// itself is deactivated, or destroyed with destroySlicedObjects. Only the final pieces become
// objects, so an explode leaves nothing that the caller must clean up. Every random draw goes
// through dr::Random, so the same seed gives the same pieces.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.hpp"

namespace dr {

class GameObject;
class Transform;

// One object that was cut and the pieces made from it, in creation order.
struct SpriteSliceResult {
    Ref<GameObject> slicedObject;
    std::vector<Ref<GameObject>> childObjects;
};

struct SliceOptions {
    static constexpr int kNoDepthLimit = -1;
    // Random straight cuts; each one splits at least one piece in two.
    int cuts = 3;
    // Force on each piece away from the outline's centre, as if it pushed for kBurstSeconds: a
    // piece leaves at explosionForce x kBurstSeconds / mass of the cut object (1 without a
    // body), on top of the velocity that body had. The pieces break apart and fall away rather
    // than fly off.
    float explosionForce = 5.f;
    static constexpr float kBurstSeconds = 0.25f;
    // Destroy the cut object instead of deactivating it.
    bool destroySlicedObjects = false;
    // How many times a piece may be cut again; kNoDepthLimit for no limit.
    int depthLimit = kNoDepthLimit;
    // Physics layer of the pieces; -1 keeps the cut object's layer.
    int pieceLayer = -1;
    // Parent of the pieces (world placement kept); nullptr puts them at the root.
    Transform* parent = nullptr;
    // Random spin of each piece, up to this many degrees per second either way.
    float maxSpin = 180.f;
    // Cut the outline of the object's PolygonCollider2D instead of the sprite's rectangle.
    bool useColliderOutline = false;
    // Cut only the convex hull of the sprite's opaque texels, not its transparent margins.
    bool trimTransparent = true;
    // More cuts than this are not made (each cut may add many pieces).
    static constexpr int kMaxCuts = 32;
};

class SpriteSlicer {
  public:
    // Cuts `target` as the options say and appends one result per cut object to `results`
    // (which is not cleared). An object without a sprite, outline or area is left alone and
    // gives no result.
    static void Explode(GameObject& target, const SliceOptions& options,
                        std::vector<SpriteSliceResult>& results);

    // The usual call: `cuts` random cuts, `explosionForce`, keep or destroy the cut object, and
    // how deep pieces may be cut again (no limit by default).
    static void ExplodeSprite(GameObject& target, int cuts, float explosionForce,
                              bool destroySlicedObjects, std::vector<SpriteSliceResult>& results,
                              int depthLimit = SliceOptions::kNoDepthLimit);

    // Area of a simple polygon (positive when counter-clockwise).
    static float SignedArea(const std::vector<glm::vec2>& polygon);
};

}  // namespace dr

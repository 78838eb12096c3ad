#include "platform/slicing/SpriteSlicer.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Engine.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/services/Random.hpp"
#include "platform/slicing/ConvexCut.hpp"
#include "platform/slicing/SlicePiece.hpp"
#include "platform/slicing/SliceSource.hpp"

namespace dr {
namespace {

// Pieces smaller than this share of the whole are not cut off (no slivers).
constexpr float kMinAreaShare = 1e-3f;

bool Cuttable(const ConvexPiece& p, int depthLimit) {
    return p.alive && p.cuttable && (depthLimit < 0 || p.depth < depthLimit);
}

// The biggest piece that may still be cut; -1 when none may.
int Biggest(const ConvexSet& set, int depthLimit) {
    int best = -1;
    for (int i = 0, n = static_cast<int>(set.pieces.size()); i < n; ++i) {
        const ConvexPiece& p = set.pieces[static_cast<std::size_t>(i)];
        if (Cuttable(p, depthLimit) &&
            (best < 0 || p.area > set.pieces[static_cast<std::size_t>(best)].area))
            best = i;
    }
    return best;
}

// One random line through the inside of the biggest piece, cutting every piece it crosses.
// Returns false when no piece may be cut any more.
bool CutOnce(ConvexSet& set, int depthLimit, float minArea) {
    const int target = Biggest(set, depthLimit);
    if (target < 0) return false;
    const ConvexPiece piece = set.pieces[static_cast<std::size_t>(target)];
    const glm::vec2 centre = set.Centroid(piece);
    const glm::vec2 corner = set.Corners(piece)[Random::Range(0, piece.count)];
    // Strictly inside: part of the way from the centroid towards a corner.
    glm::vec2 point = centre + (corner - centre) * Random::Range(0.f, 0.8f);
    const float angle = glm::radians(Random::Range(0.f, 180.f));
    const glm::vec2 direction{std::cos(angle), std::sin(angle)};
    const int before = static_cast<int>(set.pieces.size());
    // A line through the centroid leaves at least 4/9 of a convex piece on each side.
    if (!set.Cut(target, point, direction, minArea)) {
        point = centre;
        if (!set.Cut(target, point, direction, minArea)) {
            set.pieces[static_cast<std::size_t>(target)].cuttable = false;
            return true;
        }
    }
    for (int i = 0; i < before; ++i) {
        if (i != target && Cuttable(set.pieces[static_cast<std::size_t>(i)], depthLimit))
            set.Cut(i, point, direction, minArea);
    }
    return true;
}

}  // namespace

void SpriteSlicer::Explode(GameObject& target, const SliceOptions& options,
                           std::vector<SpriteSliceResult>& results) {
    // Scratch kept between explodes, so cutting allocates nothing once warm.
    static ConvexSet set;
    static SliceSource source;
    const OutlineChoice choice{options.useColliderOutline, options.trimTransparent};
    if (!ReadSliceSource(target, choice, source, set)) return;

    const float minArea = source.area * kMinAreaShare;
    const int cuts = std::clamp(options.cuts, 0, SliceOptions::kMaxCuts);
    for (int i = 0; i < cuts; ++i) {
        if (!CutOnce(set, options.depthLimit, minArea)) break;
    }

    const Transform& t = target.transform();
    PieceSetup setup;
    setup.objectToWorld = t.localToWorldMatrix();
    setup.rotation = t.rotation();
    setup.scale = t.lossyScale();
    setup.layer = options.pieceLayer >= 0 ? options.pieceLayer : target.layer;
    setup.parent = options.parent;
    glm::vec2 baseVelocity(0.f);
    float baseSpin = 0.f;
    if (const auto* rb = target.GetComponent<Rigidbody2D>()) {
        setup.gravityScale = rb->gravityScale();
        setup.mass = rb->mass();
        setup.drag = rb->drag();
        setup.angularDrag = rb->angularDrag();
        baseVelocity = rb->velocity();
        baseSpin = rb->angularVelocity();
    }
    // Every piece moves off at the same speed and keeps the body settings of the cut object.
    const float speed = options.explosionForce * SliceOptions::kBurstSeconds / setup.mass;

    SpriteSliceResult result;
    result.slicedObject = &target;
    for (const ConvexPiece& p : set.pieces) {
        if (!p.alive) continue;
        const glm::vec2 offset = set.Centroid(p) - source.centroid;
        glm::vec2 away(setup.objectToWorld * glm::vec4(offset, 0.f, 0.f));
        const float length = glm::length(away);
        away = length > 1e-6f ? away / length : glm::vec2(0.f, 1.f);
        const float spin =
            options.maxSpin > 0.f ? Random::Range(-options.maxSpin, options.maxSpin) : 0.f;
        GameObject* piece = CreateSlicePiece(target, source, setup, set.Corners(p), p.count,
                                             baseVelocity + away * speed, baseSpin + spin);
        result.childObjects.emplace_back(piece);
    }
    results.push_back(std::move(result));
    source.material.reset();

    if (options.destroySlicedObjects) {
        Destroy(&target);
    } else {
        target.SetActive(false);
    }
}

void SpriteSlicer::ExplodeSprite(GameObject& target, int cuts, float explosionForce,
                                 bool destroySlicedObjects, std::vector<SpriteSliceResult>& results,
                                 int depthLimit) {
    SliceOptions options;
    options.cuts = cuts;
    options.explosionForce = explosionForce;
    options.destroySlicedObjects = destroySlicedObjects;
    options.depthLimit = depthLimit;
    Explode(target, options, results);
}

float SpriteSlicer::SignedArea(const std::vector<glm::vec2>& polygon) {
    return PolygonArea(polygon.data(), static_cast<int>(polygon.size()));
}

}  // namespace dr

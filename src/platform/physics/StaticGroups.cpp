/*
 * Keeps one static Box2D body for each pair of frame and outside flag, counted by its members.
 * Join finds or makes the group and Leave gives the place up; a slot number stays valid between
 * the two because slots are emptied and reused, not erased. Sync runs Follow on groups whose frame
 * still lives, and ReadFrame caches the placement so that an unmoved frame costs little.
 */
#include "platform/physics/StaticGroups.hpp"

#include <cmath>

#include "platform/physics/Box2DInternals.hpp"
#include "platform/physics/Placement2D.hpp"
#include "platform/physics/Pose2D.hpp"

namespace dr {
namespace {

constexpr float kShapeEpsilon = 1e-5f;

}  // namespace

int StaticGroups::Join(b2World& world, Transform& frame, bool outside) {
    int free = -1;
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        Group& g = groups_[i];
        if (!g.body) {
            if (free < 0) free = static_cast<int>(i);
        } else if (g.frame.Get() == &frame && g.outside == outside) {
            ++g.members;
            return static_cast<int>(i);
        }
    }
    // This may reallocate the vector, so the reference to the slot is taken only afterwards.
    if (free < 0) {
        free = static_cast<int>(groups_.size());
        groups_.emplace_back();
    }
    Group& g = groups_[static_cast<std::size_t>(free)];
    g = Group{};
    g.frame = &frame;
    g.outside = outside;
    g.knownLinear = glm::mat2(0.f);  // forces the first read
    ReadFrame(g, frame);
    g.pos = g.knownPos;
    g.angle = g.knownAngle;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(g.pos.x, g.pos.y);
    def.angle = g.angle;
    def.enabled = !outside;
    g.body = world.CreateBody(&def);
    g.members = 1;
    return free;
}

void StaticGroups::Leave(b2World& world, int slot) {
    Group& g = groups_[static_cast<std::size_t>(slot)];
    if (--g.members > 0) return;
    world.DestroyBody(g.body);
    g = Group{};
}

void StaticGroups::Follow(b2World& world, Group& g) {
    // An unchanged world stamp is an unchanged placement.
    const Transform& frame = *g.frame.Get();
    const std::uint64_t stamp = frame.worldStamp();
    if (stamp == g.stamp) return;
    g.stamp = stamp;
    if (!ReadFrame(g, frame)) return;
    // The comparison is with the body's own pose, not the last reading, so a slow drift adds up
    // until it is large enough to move the body.
    if (pose2d::Near(g.knownPos, g.pos) && pose2d::NearAngle(g.knownAngle, g.angle)) return;
    box2d_internals::MoveAhead(world, *g.body, b2Vec2(g.knownPos.x, g.knownPos.y), g.knownAngle);
    g.pos = g.knownPos;
    g.angle = g.knownAngle;
}

// Reads the frame's world placement into the group; false when it is as last read.
bool StaticGroups::ReadFrame(Group& g, const Transform& frame) {
    const glm::mat4 m = frame.localToWorldMatrix();
    const glm::vec2 pos{m[3].x, m[3].y};
    const glm::mat2 linear(m[0].x, m[0].y, m[1].x, m[1].y);
    const bool planar = m[2].x == 0.f && m[2].y == 0.f;
    if (pos == g.knownPos && linear == g.knownLinear && planar == g.planar) return false;
    g.knownPos = pos;
    if (linear != g.knownLinear || planar != g.planar) {
        g.knownLinear = linear;
        g.knownAngle = pose2d::AngleOf(frame);
        const float cs = std::cos(-g.knownAngle), sn = std::sin(-g.knownAngle);
        // Undoing the turn leaves scale and shear. A frame turned 90 degrees with scale (2, 1) has
        // columns (0, 2) and (-1, 0), which become (2, 0) and (0, 1).
        const glm::mat2 stretch = glm::mat2(cs, sn, -sn, cs) * linear;
        Placement2D a, b;
        a.m = stretch;
        b.m = g.stretch;
        // A pure turn or a rounding difference leaves the epoch alone.
        if (planar != g.planar || !a.Near(b, kShapeEpsilon)) {
            g.stretch = stretch;
            g.planar = planar;
            ++g.epoch;
        }
    }
    return true;
}

}  // namespace dr

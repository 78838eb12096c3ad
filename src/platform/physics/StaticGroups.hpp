#pragma once
// The static bodies shared by the rigidbody-less colliders that follow one object, their frame
// (a scrolled level block, or a collider that moves on its own): a block that scrolls by its
// root moves one body. A group of triggers alone is kept out of Box2D (its body disabled), apart
// from the solid colliders of the same frame.
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>
#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"

namespace dr {

class StaticGroups {
  public:
    struct Group {
        Ref<Transform> frame;
        b2Body* body = nullptr;  // nullptr: a free slot
        int members = 0;
        bool outside = false;  // triggers only, kept out of Box2D
        // The frame's world placement as last read; its linear part is the body's turn times
        // `stretch` (scale, and any tilt out of the plane when not `planar`).
        glm::vec2 knownPos{0.f};
        glm::mat2 knownLinear{1.f};
        float knownAngle = 0.f;
        glm::mat2 stretch{1.f};
        bool planar = true;
        std::uint32_t epoch = 0;  // changes with stretch or planar
        std::uint64_t stamp = 0;  // the frame's world stamp when last read
        glm::vec2 pos{0.f};       // the body's pose
        float angle = 0.f;
    };

    StaticGroups() { groups_.reserve(64); }

    // The slot of the group following `frame` (made if none), one member more.
    int Join(b2World& world, Transform& frame, bool outside);
    // One member fewer; the last one out destroys the body.
    void Leave(b2World& world, int slot);
    void Clear() { groups_.clear(); }

    // Moves each group's body to where its frame went; lost(slot) for a group whose frame is
    // gone (its members have to find their bodies again).
    template <class Lost>
    void Sync(b2World& world, Lost lost) {
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            if (groups_[i].body && !groups_[i].frame.Get()) {
                lost(static_cast<int>(i));
            } else if (groups_[i].body) {
                Follow(world, groups_[i]);
            }
        }
    }

    const Group& operator[](int slot) const { return groups_[static_cast<std::size_t>(slot)]; }
    const std::vector<Group>& all() const { return groups_; }

  private:
    void Follow(b2World& world, Group& g);
    static bool ReadFrame(Group& g, const Transform& frame);

    std::vector<Group> groups_;
};

}  // namespace dr

#pragma once
// Turns each step's touching pairs into the components' trigger callbacks: Exit for the pairs
// that parted (first), then in a fixed order Enter for the new pairs and Stay for every touching
// pair, the Enter step included. Needs nothing of Box2D: whoever finds the pairs hands them in.
//
// Callbacks may enable, disable or destroy colliders. A pair whose side was destroyed is
// skipped; one whose side was disabled (no longer registered) still gets its Exit, no Enter or
// Stay.
#include <cstdint>
#include <vector>

#include "platform/core/Ref.hpp"

namespace dr {

class Collider2D;

class ContactDispatch {
  public:
    enum class Event : std::uint8_t { Enter, Stay, Exit };

    ContactDispatch();
    // Starts the list of the pairs touching in this step.
    void Begin() { cur_.clear(); }
    // A touching pair, in either order; the same pair may come more than once.
    void Add(Collider2D& a, Collider2D& b);
    // Sends the events of this step against the last one; this step's pairs become the last.
    void Deliver();
    // Forgets the pairs without sending anything (the world is reset).
    void Clear();

    // Touching pairs after the last Deliver.
    std::size_t touching() const { return prev_.size(); }

  private:
    struct Pair {
        std::uint64_t key = 0;
        Ref<Collider2D> a, b;
    };
    void Send(Event e, const Pair& p);
    static void SendTo(Event e, Collider2D& self, Collider2D& other);

    std::vector<Pair> prev_, cur_;
};

}  // namespace dr

/*
 * Defines the submarine template that Boot lists in the character holder and, on request, also
 * places in the world.
 */
#include "support/GameFixture.hpp"

#include "combat/Player.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace game_test {

dr::Template GameFixture::SubmarineTemplate() {
    return dr::Template{"TestSubmarine1", [](dr::GameObject& root) {
                            // The body and the box are in place before Player is added.
                            root.AddComponent<dr::Rigidbody2D>();
                            root.AddComponent<dr::BoxCollider2D>()->size = {1.4f, 0.5f};
                            root.AddComponent<Player>();
                        }};
}

}  // namespace game_test

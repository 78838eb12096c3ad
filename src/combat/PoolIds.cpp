/*
 * Turns the pool id constants of Player, GlobalResource and Shield into strings. Each is built on
 * the first call of its function and then handed out by reference, so callers can look up a pool
 * without a copy.
 */
#include "combat/PoolIds.hpp"

#include "combat/Player.hpp"
#include "combat/Shield.hpp"
#include "core/GlobalResource.hpp"

namespace PoolIds {

const std::string& Bullet() {
    static const std::string id = Player::BulletPoolId;
    return id;
}
const std::string& Rocket() {
    static const std::string id = Player::RocketPoolId;
    return id;
}
const std::string& Auto() {
    static const std::string id = Player::AutoPoolId;
    return id;
}
const std::string& Explosion() {
    static const std::string id = GlobalResource::RocketExplisonPoolId;
    return id;
}
const std::string& CoinFX() {
    static const std::string id = GlobalResource::CoinFXPoolId;
    return id;
}
const std::string& ShieldFX() {
    static const std::string id = Shield::FXPoolId;
    return id;
}

}  // namespace PoolIds

#pragma once
// The pool ids as strings made once: some are too long for the short-string buffer, and a
// lookup must not build a string on every shot.
#include <string>

namespace PoolIds {

const std::string& Bullet();
const std::string& Rocket();
const std::string& Auto();
const std::string& Explosion();
const std::string& CoinFX();
const std::string& ShieldFX();

}  // namespace PoolIds

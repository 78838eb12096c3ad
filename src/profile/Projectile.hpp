#pragma once
// Owned amount of one projectile kind; the ids are those of the projectile table.
#include "profile/WrapInt.hpp"

class Projectile {
  public:
    static constexpr int BulletId = 1;
    static constexpr int RocketId = 2;
    // Counts runs: owning any means the automatic weapon fires during the next run.
    static constexpr int AutoFireId = 3;

    Projectile() = default;
    Projectile(int id_, int amount_) : id(id_), amount(amount_) {}

    void AddAmount(int addAmount) { amount = WrapAdd(amount, addAmount); }

    int id = 0;
    int amount = 0;
};

/*
 * Keeps projectile counts by id: the first add or set creates the entry, and a missing one reads
 * as 0.
 */
#include "profile/User.hpp"

void User::AddProjectile(int projectileId, int addAmount) {
    if (Projectile* p = projectiles.Find(projectileId)) {
        p->AddAmount(addAmount);
    } else {
        projectiles.Add(projectileId, Projectile(projectileId, addAmount));
    }
}

int User::GetProjectileAmount(int projectileId) const {
    const Projectile* p = projectiles.Find(projectileId);
    return p ? p->amount : 0;
}

void User::SetProjectileAmount(int projectileId, int amount) {
    if (Projectile* p = projectiles.Find(projectileId)) {
        p->amount = amount;
    } else {
        projectiles.Add(projectileId, Projectile(projectileId, amount));
    }
}

void User::UseProjectile(int projectileId) {
    Projectile* p = projectiles.Find(projectileId);
    // Testing for more than 0 also leaves a negative amount, which SetProjectileAmount accepts, as
    // it is.
    if (p && p->amount > 0) --p->amount;
}

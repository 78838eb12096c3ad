#pragma once
// A row of the projectile table: ammunition kinds with shot values and shop prices.
#include <cstdint>
#include <string>

struct TBProjectile {
    enum class ProjectileType : std::int32_t { Bullet = 0, Rocket = 1, AutoFire = 2 };

    int id = 0;
    std::string resource;
    ProjectileType projectileType = ProjectileType::Bullet;
    int speed = 0;
    int damage = 0;
    int maxAmount = 0;
    int priceAmount = 0;
    int price = 0;
    int nameId = 0;
};

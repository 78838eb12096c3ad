#pragma once
// A row of the submarine table: hit points, shield and magnet timings, fire rates, price.
#include <string>

struct TBSubmarine {
    int id = 0;
    std::string resource;
    int hp = 0;
    float timeRechargeShield = 0.0f;
    float timeUseShield = 0.0f;
    float timeMagnet = 0.0f;
    float bulletFireRate = 0.0f;
    float rocketFireRate = 0.0f;
    float autoFireRate = 0.0f;
    int nameId = 0;
    int price = 0;
};

#pragma once
// One stage of the level chain: from which distance it applies, how fast the world scrolls
// while its blocks are placed, and the block templates it draws from.
#include <vector>

#include "platform/core/Template.hpp"

struct LevelBlocks {
    int distanceReachLevel = 0;
    float levelSpeed = 3.f;
    std::vector<dr::Template> Levels;
};

#pragma once
// Design rules that keep a level block fair at a given scroll speed:
// - from every height the submarine can enter the block at, a corridor leads to the far edge
//   that a submarine of the given size can follow with a limited climb and sink rate (hidden
//   mines count as present);
// - every coin can be collected from such a corridor;
// - a hidden mine appears early enough to react to;
// - no hazard sits so close to an edge that it crowds the neighbouring block;
// - the floor and surface meet the standard heights, so blocks join without a step.
// The checks are a grid search over the block; they run in tests, never in a frame.
#include <string>
#include <vector>

#include "scene/levels/LevelData.hpp"

struct FairnessRules {
    float climbRate = 3.5f;       // units per second a pilot reliably moves up or down
    float subLength = 1.4f;       // hull collider of the longest submarine
    float subHeight = 0.8f;       // the hull with its tilt
    float margin = 0.1f;          // clearance kept from every hazard
    float revealLeadTime = 0.8f;  // seconds from a hidden mine appearing to reaching the nose
    float coinReach = 0.48f;      // vertical reach of the hull's trigger onto a coin's centre
    float cell = 0.05f;           // grid step in height
};

class LevelFairness {
  public:
    // Problems found in the block at this speed; empty when it is fair.
    static std::vector<std::string> Check(const BlockData& block, float speed,
                                          const FairnessRules& rules = {});
};

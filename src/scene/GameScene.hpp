#pragma once
// The game scene: camera, sea background, the game controller with its level stages,
// submarine templates, position nodes and spawners, the floor and surface, and the interface.
// Everything it builds persists across the restart's load of the empty scene "Clear".
#include <string>

#include "scene/GameSetup.hpp"

namespace GameScene {

inline constexpr const char* kName = "Game";

// The camera shows 5 units above and below its centre: a 20 x 10 block fills the view height.
inline constexpr float kCameraHalfHeight = 5.f;
// The widest screen shape (width over height) the world fills: one block, 20 units, across.
// Blocks appear 20 units ahead as the one in view reaches the centre, so a wider view would show
// a block's first units pop in at the right edge (and the last one's vanish at the left).
inline constexpr float kWidestScreenAspect = 20.f / (2.f * kCameraHalfHeight);
// Where the submarine is built and held during a run, waits on the start screen and poses
// under the title.
inline constexpr float kSubmarineX = -5.f;
inline constexpr float kStartY = 0.3f;
inline constexpr float kTitleX = -2.f;
inline constexpr float kTitleY = -0.7f;  // between the logo and the start button

// Registers the scenes "Game" and "Clear" (once) and remembers the launch options the game scene
// is built with.
void Register(const GameLaunch& launch);
// Builds the game scene into the world now (the scene builder).
void Build(const GameLaunch& launch);

}  // namespace GameScene

#pragma once
// Sizes the level data is checked against, taken from the sprites of the run (docs/art.md).
namespace LevelGeometry {

// A block is 20 x 10 units, centred on its own position.
inline constexpr float kBlockHalfWidth = 10.f;
inline constexpr float kBlockHalfHeight = 5.f;

// The floor and surface every shipped block uses, so neighbouring blocks join without a step:
// the top of the sand strip and the bottom of the wave band.
inline constexpr float kStandardFloorTop = -3.5f;
inline constexpr float kStandardSurfaceBottom = 4.2f;
inline constexpr float kFloorTopMin = -4.5f;
inline constexpr float kFloorTopMax = -2.f;
inline constexpr float kSurfaceBottomMin = 2.5f;
inline constexpr float kSurfaceBottomMax = 4.8f;
inline constexpr float kMinWaterHeight = 4.f;

// A mine's sprite is 1.12 across; its trigger reaches about 0.45 from the centre.
inline constexpr float kMineHalfSize = 0.56f;
inline constexpr float kMineHitRadius = 0.45f;
// A chained mine needs some chain between the floor and its body.
inline constexpr float kMinChain = 0.3f;
// A coin's sprite is 0.52 across; its trigger radius is 0.23.
inline constexpr float kCoinHalfSize = 0.26f;
inline constexpr float kCoinHitRadius = 0.23f;

inline constexpr int kMaxCoinsPerPattern = 60;
inline constexpr int kMaxCoinsPerBlock = 200;

// Spawn zones sit right of the view: on 16:9 the view ends at x = 8.9.
inline constexpr float kSpawnZoneMinLeft = 9.f;

}  // namespace LevelGeometry

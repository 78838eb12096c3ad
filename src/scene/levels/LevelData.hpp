#pragma once
// The level data as the scene builders consume it: plain records read from assets/levels/.
// Block coordinates are block-local with the origin at the block's centre: x from -10 to 10,
// y from -5 to 5 (the block's own position is its centre, so it stands where the view is).
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <vector>

// An axis-aligned rectangle given by its centre and size.
struct LevelRect {
    glm::vec2 center{0.f};
    glm::vec2 size{0.f};

    float Left() const { return center.x - size.x * 0.5f; }
    float Right() const { return center.x + size.x * 0.5f; }
    float Bottom() const { return center.y - size.y * 0.5f; }
    float Top() const { return center.y + size.y * 0.5f; }
};

struct SceneryPiece {
    std::string sprite;      // sprite name, e.g. "coral_fan"
    std::string spritePath;  // resource path, e.g. "sprites/scenery/coral_fan"
    glm::vec2 position{0.f};
    glm::vec2 scale{1.f};
    int order = -20;  // sorting order
    bool flipX = false;
    bool flipY = false;
    // Optional frame animation (the first frame is `sprite`); empty when still.
    std::vector<std::string> frames;
    std::vector<std::string> framePaths;
    float fps = 0.f;
};

enum class BombKind { Floating, Chained };

struct BombData {
    std::string id;  // may be empty unless a trigger names it
    BombKind kind = BombKind::Floating;
    glm::vec2 position{0.f};  // the mine's centre
    bool hidden = false;      // shown only when a trigger zone reveals it
    // -1 keeps the mine template's own value.
    int damage = -1;
    int score = -1;
    // Chained mines: the anchor sits on the sea floor straight below the mine.
    float anchorY = 0.f;
    float ChainLength() const { return position.y - anchorY; }
};

enum class CoinPatternKind { Line, Arc, Wave, Grid };

struct CoinPattern {
    CoinPatternKind kind = CoinPatternKind::Line;
    glm::vec2 start{0.f};
    int count = 1;
    float spacing = 0.8f;
    float rise = 0.f;        // line: y step per coin
    float amplitude = 0.f;   // arc: height of the hump; wave: half the swing
    float wavelength = 0.f;  // wave: world units per period; 0 means the pattern's own length
    int rows = 1;            // grid
};

struct TriggerZone {
    LevelRect zone;
    std::vector<std::string> reveals;  // ids of hidden bombs of the same block
};

struct BlockData {
    std::string name;   // the pool id: the template's object name
    std::string file;   // resource path it came from, for messages
    LevelRect floor;    // solid band along the bottom
    LevelRect surface;  // solid band along the top
    std::vector<SceneryPiece> scenery;
    std::vector<BombData> bombs;
    std::vector<CoinPattern> coinPatterns;
    std::vector<glm::vec2> coins;  // every coin position, patterns expanded in file order
    std::vector<TriggerZone> triggers;

    float FloorTop() const { return floor.Top(); }
    float SurfaceBottom() const { return surface.Bottom(); }
};

struct StageData {
    int distanceReachLevel = 0;
    float levelSpeed = 3.f;
    std::vector<std::string> levels;  // block names; every one is in LevelSet::blocks
};

// Everything the game's level chain needs: stages in rising distance, each block once.
struct LevelSet {
    std::vector<StageData> stages;
    std::map<std::string, BlockData> blocks;
    bool builtIn = false;  // true when nothing could be loaded and the fallback is in use
};

struct SpawnerData {
    std::string name;
    glm::vec2 position{0.f};   // world position of the zone's centre
    glm::vec2 spawnZone{0.f};  // width, height
    int timeMin = 5;
    int timeMax = 15;
    std::vector<std::string> items;  // template names (pool ids)
};

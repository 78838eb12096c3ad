/*
 * Turns the stage, block and spawner JSON files into checked game data, with a small hard-coded
 * level and spawner set to fall back on. LoadStages reads the stage list, and ReadStages pulls in
 * each block it names through LoadBlockFile and ParseBlock; LoadSpawners works alone on its own
 * file. The Read functions share a LevelJson, which keeps the first error and turns later reads
 * into no-ops, so they read members in a row and test Ok() before using the values. A bad block,
 * stage or spawner is logged and dropped on its own, and the built-in data steps in when no stage
 * or no spawner is left.
 */
#include "scene/levels/LevelLoader.hpp"

#include <cmath>
#include <exception>
#include <set>

#include "platform/services/Log.hpp"
#include "platform/services/Resources.hpp"
#include "scene/levels/CoinPattern.hpp"
#include "scene/levels/LevelGeometry.hpp"
#include "scene/levels/LevelJson.hpp"

using nlohmann::json;
namespace G = LevelGeometry;

namespace {

// Searched in this order by FindSprite, so when two folders hold the same sprite name, the earlier
// folder wins.
constexpr std::string_view kSpriteFolders[] = {"scenery", "run", "icons", "ui"};

std::string Point(glm::vec2 p) {
    return "(" + LevelJson::Num(p.x) + ", " + LevelJson::Num(p.y) + ")";
}

// Builds a rectangle as wide as the block from its bottom and top edges, stored as centre and
// size. A floor from -5 to -3.5 becomes centre (0, -4.25) and size (20, 1.5).
LevelRect Band(float bottom, float top) {
    return {{0.f, (bottom + top) * 0.5f}, {2.f * G::kBlockHalfWidth, top - bottom}};
}

// Resolves a sprite name through FindSprite and writes path only on success; on failure path keeps
// its old value and the problem is recorded under where.
bool CheckSprite(LevelJson& in, const std::string& name, const std::string& where,
                 std::string& path) {
    if (!in.Ok()) return false;
    // Names only, never paths: the data must not reach outside the sprite folders.
    if (!LevelJson::IsPlainName(name)) {
        in.Fail(where, "sprite name \"" + name + "\" must be a plain name (letters, digits, _)");
        return false;
    }
    auto found = LevelLoader::FindSprite(name);
    if (!found) {
        in.Fail(where, "unknown sprite \"" + name + "\" (no sprites/<folder>/" + name + ".svg)");
        return false;
    }
    path = *found;
    return true;
}

// Reads one decoration piece. Members are read without branching, and the piece reaches the block
// only if nothing failed by the end, so a half-read piece is never stored.
void ReadScenery(LevelJson& in, const json& item, const std::string& at, BlockData& block) {
    if (!in.Object(item, at,
                   {"sprite", "x", "y", "scale", "order", "flipX", "flipY", "frames", "fps"}))
        return;
    SceneryPiece piece;
    piece.sprite = in.String(item, "sprite", at);
    CheckSprite(in, piece.sprite, LevelJson::Member(at, "sprite"), piece.spritePath);
    piece.position.x = in.Number(item, "x", at, -G::kBlockHalfWidth, G::kBlockHalfWidth);
    // Scenery may be centred up to one unit above or below the block, that is y from -6 to 6,
    // while x must stay within it. Bombs and coins get much stricter checks.
    piece.position.y =
        in.Number(item, "y", at, -G::kBlockHalfHeight - 1.f, G::kBlockHalfHeight + 1.f);
    piece.scale = in.Scale(item, "scale", at, 0.05f, 10.f, 1.f);
    piece.order = in.Integer(item, "order", at, -1000, 1000, -20);
    piece.flipX = in.Bool(item, "flipX", at, false);
    piece.flipY = in.Bool(item, "flipY", at, false);
    if (const json* frames = in.Array(item, "frames", at, false)) {
        std::string fat = LevelJson::Member(at, "frames");
        if (frames->empty()) in.Fail(fat, "must list at least one frame");
        // A failure ends the loop through in.Ok(). On success frames and framePaths have the same
        // length, and entry i of one belongs to entry i of the other.
        for (std::size_t i = 0; i < frames->size() && in.Ok(); ++i) {
            const json& f = (*frames)[i];
            std::string fi = LevelJson::Item(fat, i);
            if (!f.is_string()) {
                in.Fail(fi, "must be a sprite name");
                break;
            }
            std::string path;
            if (CheckSprite(in, f.get<std::string>(), fi, path)) {
                piece.frames.push_back(f.get<std::string>());
                piece.framePaths.push_back(path);
            }
        }
        // fps is read only together with frames and has no fallback here; the branch below rejects
        // an fps that has no frames to play.
        piece.fps = in.Number(item, "fps", at, 0.1f, 60.f);
    } else if (item.contains("fps")) {
        in.Fail(LevelJson::Member(at, "fps"), "needs \"frames\" to animate");
    }
    if (in.Ok()) block.scenery.push_back(std::move(piece));
}

// Reads one bomb and checks it against the block's own floor and surface, so both bands must be
// set before this runs. ids collects the bomb ids seen so far in the block, and a second use of an
// id is refused.
void ReadBomb(LevelJson& in, const json& item, const std::string& at, BlockData& block,
              std::set<std::string>& ids) {
    if (!in.Object(item, at, {"id", "kind", "x", "y", "hidden", "damage", "score"})) return;
    BombData bomb;
    std::string kind = in.String(item, "kind", at);
    if (!in.Ok()) return;
    if (kind == "floating") {
        bomb.kind = BombKind::Floating;
    } else if (kind == "chained") {
        bomb.kind = BombKind::Chained;
    } else {
        in.Fail(LevelJson::Member(at, "kind"),
                "unknown kind \"" + kind + "\" (floating or chained)");
        return;
    }
    bomb.id = in.String(item, "id", at, std::string());
    // The limits are wide on purpose of the checks below: those report a misplaced bomb with its
    // coordinates and the allowed range.
    bomb.position.x = in.Number(item, "x", at, -1e6f, 1e6f);
    bomb.position.y = in.Number(item, "y", at, -1e6f, 1e6f);
    bomb.hidden = in.Bool(item, "hidden", at, false);
    // The fallback -1 lies outside the accepted range, so an omitted damage or score stays
    // distinct from an explicit 0.
    bomb.damage = in.Integer(item, "damage", at, 0, 1000, -1);
    bomb.score = in.Integer(item, "score", at, 0, 100000, -1);
    if (!in.Ok()) return;

    // An id is optional for a visible bomb, and bombs without one skip the duplicate check. A
    // hidden bomb must have one, because triggers refer to bombs by id.
    if (!bomb.id.empty()) {
        if (!LevelJson::IsPlainName(bomb.id)) {
            in.Fail(LevelJson::Member(at, "id"), "\"" + bomb.id + "\" must be a plain name");
            return;
        }
        if (!ids.insert(bomb.id).second) {
            in.Fail(LevelJson::Member(at, "id"), "\"" + bomb.id + "\" is used twice");
            return;
        }
    } else if (bomb.hidden) {
        in.Fail(at, "a hidden bomb needs an \"id\" for the trigger that reveals it");
        return;
    }

    // Sideways the whole sprite has to fit, not just the trigger circle: 10 - 0.56 leaves x from
    // -9.44 to 9.44.
    const float xMax = G::kBlockHalfWidth - G::kMineHalfSize;
    glm::vec2 p = bomb.position;
    if (std::abs(p.x) > xMax) {
        in.Fail(at, "bomb at " + Point(p) + " is outside the block (x from " +
                        LevelJson::Num(-xMax) + " to " + LevelJson::Num(xMax) + ")");
        return;
    }
    float floorTop = block.FloorTop();
    // Vertically the hit radius counts, not the sprite. With the surface at 4.2 and the floor at
    // -3.5, the centre may lie between about -3.05 and 3.75.
    if (p.y + G::kMineHitRadius > block.SurfaceBottom()) {
        in.Fail(at, "bomb at " + Point(p) + " is inside the surface (bottom at " +
                        LevelJson::Num(block.SurfaceBottom()) + ")");
        return;
    }
    if (p.y - G::kMineHitRadius < floorTop) {
        in.Fail(at, "bomb at " + Point(p) + " is inside the sea floor (top at " +
                        LevelJson::Num(floorTop) + ")");
        return;
    }
    if (bomb.kind == BombKind::Chained) {
        // The chain is measured from the floor to the lower edge of the hit circle. Over a floor
        // at -3.5, a chained mine therefore needs its centre at about -2.75 or higher, 0.3 more
        // than a floating one.
        if (p.y - G::kMineHitRadius - floorTop < G::kMinChain) {
            in.Fail(at, "chained mine at " + Point(p) + " leaves no room for its chain");
            return;
        }
        // The chain's lower end sits on this block's floor; CoinTouchesBomb uses it to keep coins
        // off the chain.
        bomb.anchorY = floorTop;
    }
    block.bombs.push_back(std::move(bomb));
}

// Distance from a coin to a bomb's body or its chain.
bool CoinTouchesBomb(glm::vec2 c, const BombData& b) {
    // The two hit radii plus a 0.1 margin: 0.45 + 0.23 + 0.1 = 0.78 between centres. Both sides
    // are squared in the test below, which spares a square root.
    const float clear = G::kMineHitRadius + G::kCoinHitRadius + 0.1f;
    glm::vec2 d = c - b.position;
    if (d.x * d.x + d.y * d.y < clear * clear) return true;
    // The chain counts as a vertical strip from the bomb's centre down to 0.3 below its anchor. A
    // coin in that height range must be at least 0.33 away sideways, so one at x 0.2 from the
    // chain is refused even far below the mine.
    if (b.kind == BombKind::Chained && c.y < b.position.y && c.y >= b.anchorY - 0.3f) {
        return std::abs(d.x) < G::kCoinHitRadius + 0.1f;
    }
    return false;
}

// Reads one coin pattern, expands it into single coins and checks each of them. The block changes
// only after every coin has passed, so a rejected pattern leaves no coins behind.
void ReadCoins(LevelJson& in, const json& item, const std::string& at, BlockData& block) {
    if (!in.Ok()) return;
    // The pattern name has to be read before the allowed members are known, so a non-object is
    // caught first; calling Object with an empty member list is just a way to record its usual
    // type error.
    if (!item.is_object()) {
        in.Object(item, at, {});
        return;
    }
    CoinPattern p;
    std::string name = in.String(item, "pattern", at);
    if (!in.Ok()) return;
    if (!CoinPatterns::KindFromName(name, p.kind)) {
        in.Fail(LevelJson::Member(at, "pattern"),
                "unknown pattern \"" + name + "\" (line, arc, wave or grid)");
        return;
    }
    // Each kind accepts only the members it uses, so "rows" on a line or "rise" on a grid is
    // reported as an error rather than silently ignored.
    switch (p.kind) {
        case CoinPatternKind::Line:
            in.Object(item, at, {"pattern", "x", "y", "count", "spacing", "rise"});
            break;
        case CoinPatternKind::Arc:
            in.Object(item, at, {"pattern", "x", "y", "count", "spacing", "amplitude"});
            break;
        case CoinPatternKind::Wave:
            in.Object(item, at,
                      {"pattern", "x", "y", "count", "spacing", "amplitude", "wavelength"});
            break;
        case CoinPatternKind::Grid:
            in.Object(item, at, {"pattern", "x", "y", "count", "spacing", "rows"});
            break;
    }
    p.start.x = in.Number(item, "x", at, -1e6f, 1e6f);
    p.start.y = in.Number(item, "y", at, -1e6f, 1e6f);
    p.count = in.Integer(item, "count", at, 1, G::kMaxCoinsPerPattern);
    p.spacing = in.Number(item, "spacing", at, 0.3f, 5.f, 0.8f);
    if (p.kind == CoinPatternKind::Line) p.rise = in.Number(item, "rise", at, -2.f, 2.f, 0.f);
    if (p.kind == CoinPatternKind::Arc || p.kind == CoinPatternKind::Wave) {
        p.amplitude = in.Number(item, "amplitude", at, -5.f, 5.f);
    }
    if (p.kind == CoinPatternKind::Wave) {
        // An omitted wavelength stays 0, a value the file itself cannot give since the range
        // starts at 0.5, and goes to Expand like that.
        p.wavelength = in.Number(item, "wavelength", at, 0.5f, 40.f, 0.f);
    }
    if (p.kind == CoinPatternKind::Grid) {
        p.rows = in.Integer(item, "rows", at, 1, 10);
        // Integer limits count and rows separately, so their product needs its own check: 12 by 5
        // gives 60 and passes, 12 by 6 gives 72 and fails.
        if (in.Ok() && p.count * p.rows > G::kMaxCoinsPerPattern) {
            in.Fail(at, "grid of " + std::to_string(p.count * p.rows) + " coins is more than " +
                            std::to_string(G::kMaxCoinsPerPattern));
        }
    }
    if (!in.Ok()) return;

    std::vector<glm::vec2> coins = CoinPatterns::Expand(p);
    // The whole coin sprite must fit sideways, giving x from -9.74 to 9.74. As with bombs, the
    // height checks below use the smaller hit radius.
    const float xMax = G::kBlockHalfWidth - G::kCoinHalfSize;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        glm::vec2 c = coins[i];
        // Coins are numbered from 1 in messages, while bombs keep their zero-based index so that
        // it matches their place in the JSON array.
        std::string coin = "coin " + std::to_string(i + 1) + " at " + Point(c);
        if (std::abs(c.x) > xMax) {
            in.Fail(at, coin + " is outside the block (x from " + LevelJson::Num(-xMax) + " to " +
                            LevelJson::Num(xMax) + ")");
            return;
        }
        if (c.y - G::kCoinHitRadius < block.FloorTop()) {
            in.Fail(at, coin + " is inside the sea floor (top at " +
                            LevelJson::Num(block.FloorTop()) + ")");
            return;
        }
        if (c.y + G::kCoinHitRadius > block.SurfaceBottom()) {
            in.Fail(at, coin + " is inside the surface (bottom at " +
                            LevelJson::Num(block.SurfaceBottom()) + ")");
            return;
        }
        // Works only because all bombs of the block were read first; a bomb added after this point
        // would not be tested against these coins.
        for (std::size_t b = 0; b < block.bombs.size(); ++b) {
            if (CoinTouchesBomb(c, block.bombs[b])) {
                in.Fail(at, coin + " touches bombs[" + std::to_string(b) + "]");
                return;
            }
        }
    }
    // The limit covers all patterns of the block together and is tested before anything is added:
    // 190 coins plus 10 pass, 190 plus 15 fail.
    if (block.coins.size() + coins.size() > static_cast<std::size_t>(G::kMaxCoinsPerBlock)) {
        in.Fail(at, "the block holds more than " + std::to_string(G::kMaxCoinsPerBlock) + " coins");
        return;
    }
    // Both forms are kept: the expanded positions and the pattern they came from.
    block.coins.insert(block.coins.end(), coins.begin(), coins.end());
    block.coinPatterns.push_back(p);
}

// Reads one trigger zone and the hidden bombs it reveals. Each id is looked up in block.bombs, so
// the bombs must already be complete.
void ReadTrigger(LevelJson& in, const json& item, const std::string& at, BlockData& block) {
    if (!in.Object(item, at, {"x", "y", "width", "height", "reveals"})) return;
    TriggerZone t;
    t.zone.center.x = in.Number(item, "x", at, -G::kBlockHalfWidth, G::kBlockHalfWidth);
    t.zone.center.y = in.Number(item, "y", at, -G::kBlockHalfHeight, G::kBlockHalfHeight);
    t.zone.size.x = in.Number(item, "width", at, 0.1f, 2.f * G::kBlockHalfWidth);
    t.zone.size.y = in.Number(item, "height", at, 0.1f, 2.f * G::kBlockHalfHeight);
    const json* reveals = in.Array(item, "reveals", at, true);
    if (!in.Ok()) return;
    // Centre and size can each be in range while the zone still sticks out: x 9 with width 4 ends
    // at 11. The 1e-4 slack keeps rounding from rejecting a zone that ends exactly on the block's
    // edge.
    if (t.zone.Left() < -G::kBlockHalfWidth - 1e-4f ||
        t.zone.Right() > G::kBlockHalfWidth + 1e-4f ||
        t.zone.Bottom() < -G::kBlockHalfHeight - 1e-4f ||
        t.zone.Top() > G::kBlockHalfHeight + 1e-4f) {
        in.Fail(at, "zone reaches outside the block");
        return;
    }
    std::string rat = LevelJson::Member(at, "reveals");
    if (reveals->empty()) {
        in.Fail(rat, "must name at least one hidden bomb");
        return;
    }
    for (std::size_t i = 0; i < reveals->size(); ++i) {
        const json& r = (*reveals)[i];
        std::string ri = LevelJson::Item(rat, i);
        if (!r.is_string()) {
            in.Fail(ri, "must be a bomb id");
            return;
        }
        std::string id = r.get<std::string>();
        const BombData* found = nullptr;
        for (const auto& b : block.bombs) {
            if (b.id == id) found = &b;
        }
        if (!found) {
            in.Fail(ri, "no bomb with id \"" + id + "\"");
            return;
        }
        // Only hidden bombs can be revealed. ParseBlockChecked later makes the opposite check,
        // that every hidden bomb has a trigger.
        if (!found->hidden) {
            in.Fail(ri, "bomb \"" + id + "\" is not hidden");
            return;
        }
        // Several triggers may name the same bomb; nothing here demands that a bomb is revealed by
        // just one.
        t.reveals.push_back(id);
    }
    block.triggers.push_back(std::move(t));
}

// Runs read on each element of an optional array in the root object, passing a location such as
// "bombs[2]" for messages. A missing array simply means no elements, and after an earlier failure
// Array gives nullptr, so the remaining lists are skipped.
template <class ReadItem>
void ReadList(LevelJson& in, const json& root, std::string_view key, ReadItem read) {
    const json* list = in.Array(root, key, "", false);
    if (!list) return;
    for (std::size_t i = 0; i < list->size() && in.Ok(); ++i) {
        read((*list)[i], LevelJson::Item(std::string(key), i));
    }
}

// Does the real work of ParseBlock, which adds the exception handling and logging. The order
// matters: the floor and surface bands first, then the bombs, then the coins and triggers that
// depend on them, and last the check that needs all triggers.
std::optional<BlockData> ParseBlockChecked(LevelJson& in, std::string_view text,
                                           std::string_view expectedName) {
    json root = in.Parse(text);
    if (!in.Object(root, "", {"name", "floor", "surface", "scenery", "bombs", "coins", "triggers"}))
        return std::nullopt;
    BlockData block;
    block.file = in.File();
    block.name = in.String(root, "name", "");
    if (in.Ok() && !LevelJson::IsPlainName(block.name)) {
        in.Fail("name", "\"" + block.name + "\" must be a plain name (letters, digits, _ and -)");
    }
    // Ties the name inside the file to the name it was loaded under, so the key in
    // LevelSet::blocks and block.name agree. An empty expectedName turns the check off.
    if (in.Ok() && !expectedName.empty() && block.name != expectedName) {
        in.Fail("name", "\"" + block.name + "\" does not match the file name \"" +
                            std::string(expectedName) + "\"");
    }

    float floorTop = G::kStandardFloorTop;
    float surfaceBottom = G::kStandardSurfaceBottom;
    auto floorIt = root.find("floor");
    // Both members are required even though standard values exist; those values only fill the
    // variables after a failure, and such a block is discarded at the end.
    if (floorIt == root.end()) {
        in.Fail("", "missing member \"floor\"");
    } else if (in.Object(*floorIt, "floor", {"top"})) {
        floorTop = in.Number(*floorIt, "top", "floor", G::kFloorTopMin, G::kFloorTopMax);
    }
    auto surfaceIt = root.find("surface");
    if (surfaceIt == root.end()) {
        in.Fail("", "missing member \"surface\"");
    } else if (in.Object(*surfaceIt, "surface", {"bottom"})) {
        surfaceBottom =
            in.Number(*surfaceIt, "bottom", "surface", G::kSurfaceBottomMin, G::kSurfaceBottomMax);
    }
    if (in.Ok() && surfaceBottom - floorTop < G::kMinWaterHeight) {
        in.Fail("surface", "leaves only " + LevelJson::Num(surfaceBottom - floorTop) +
                               " of water above the floor (at least " +
                               LevelJson::Num(G::kMinWaterHeight) + ")");
    }
    // Set before any list is read, because bombs and coins are tested against the block's floor
    // top and surface bottom.
    block.floor = Band(-G::kBlockHalfHeight, floorTop);
    block.surface = Band(surfaceBottom, G::kBlockHalfHeight);

    // Bombs before coins and triggers: both are checked against them.
    ReadList(in, root, "scenery",
             [&](const json& item, const std::string& at) { ReadScenery(in, item, at, block); });
    // Lives for one block only, so two different blocks may use the same bomb id.
    std::set<std::string> ids;
    ReadList(in, root, "bombs",
             [&](const json& item, const std::string& at) { ReadBomb(in, item, at, block, ids); });
    ReadList(in, root, "coins",
             [&](const json& item, const std::string& at) { ReadCoins(in, item, at, block); });
    ReadList(in, root, "triggers",
             [&](const json& item, const std::string& at) { ReadTrigger(in, item, at, block); });

    // Has to wait until every trigger is read, since any of them may name the bomb. The first
    // hidden bomb without a trigger fails the block.
    for (std::size_t i = 0; i < block.bombs.size() && in.Ok(); ++i) {
        const BombData& b = block.bombs[i];
        if (!b.hidden) continue;
        bool revealed = false;
        for (const auto& t : block.triggers) {
            for (const auto& id : t.reveals)
                revealed = revealed || id == b.id;
        }
        if (!revealed) {
            in.Fail(LevelJson::Item("bombs", i),
                    "hidden bomb \"" + b.id + "\" is revealed by no trigger");
        }
    }
    if (!in.Ok()) return std::nullopt;
    return block;
}

// Tells the caller who reports the problem: for Invalid, ParseBlock has already logged the
// details, while Missing is logged by ReadStages, which knows the stage.
enum class BlockLoad { Loaded, Missing, Invalid };

BlockLoad LoadBlockFile(std::string_view name, std::optional<BlockData>& out) {
    out.reset();
    std::string file = LevelLoader::BlockFile(name);
    // The name comes straight from the stage file, so one with path characters such as "../x" is
    // treated as missing before anything is loaded.
    if (!LevelJson::IsPlainName(name)) return BlockLoad::Missing;
    auto text = dr::Resources::LoadText(file);
    if (!text) return BlockLoad::Missing;
    out = LevelLoader::ParseBlock(*text, file, name);
    return out ? BlockLoad::Loaded : BlockLoad::Invalid;
}

// Stages: each problem skips the one stage; blocks load once however many stages name them.
void ReadStages(LevelJson& file, const json& list, LevelSet& set) {
    // Remembers failures as well as successes, so a broken block named by five stages is read and
    // logged once.
    std::map<std::string, bool> tried;  // name -> loaded
    bool haveStage = false;
    int lastDistance = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string at = "stage " + std::to_string(i + 1);
        // Each stage gets its own reader. LevelJson goes inert after its first error, so sharing
        // the file's reader would let one bad stage silence all that follow.
        LevelJson in(file.File());
        const json& item = list[i];
        StageData stage;
        if (in.Object(item, at, {"distanceReachLevel", "levelSpeed", "Levels"})) {
            stage.distanceReachLevel = in.Integer(item, "distanceReachLevel", at, 0, 100000000);
            stage.levelSpeed = in.Number(item, "levelSpeed", at, 0.5f, 30.f);
            const json* levels = in.Array(item, "Levels", at, true);
            if (levels && levels->empty()) in.Fail(LevelJson::Member(at, "Levels"), "is empty");
            for (std::size_t j = 0; levels && j < levels->size() && in.Ok(); ++j) {
                const json& n = (*levels)[j];
                if (!n.is_string()) {
                    in.Fail(LevelJson::Item(LevelJson::Member(at, "Levels"), j),
                            "must be a block name");
                }
            }
        }
        // lastDistance belongs to the last stage that was kept, so skipped stages don't count.
        // With kept stages at 0 and 100, another at 100 is refused and one at 101 passes.
        if (in.Ok() && haveStage && stage.distanceReachLevel <= lastDistance) {
            // An earlier-or-equal start would shadow the stage before it, or never be reached.
            in.Fail(LevelJson::Member(at, "distanceReachLevel"),
                    std::to_string(stage.distanceReachLevel) +
                        " does not rise above the previous stage's " +
                        std::to_string(lastDistance));
        }
        if (!in.Ok()) {
            dr::Log::Error(in.Error());
            continue;
        }
        // All entries are known to be strings here, since a stage with any other kind was skipped
        // above. A name listed twice is also added to the stage twice.
        for (const auto& n : item.at("Levels")) {
            std::string name = n.get<std::string>();
            auto seen = tried.find(name);
            if (seen == tried.end()) {
                std::optional<BlockData> block;
                BlockLoad result = LoadBlockFile(name, block);
                if (result == BlockLoad::Missing) {
                    dr::Log::Error(file.File() + ": " + at + ": unknown block \"" + name +
                                   "\" (no " + LevelLoader::BlockFile(name) + ")");
                }
                if (block) set.blocks.emplace(name, std::move(*block));
                seen = tried.emplace(name, result == BlockLoad::Loaded).first;
            }
            if (seen->second) stage.levels.push_back(name);
        }
        // A stage survives with the blocks that did load and is dropped only when none did.
        if (stage.levels.empty()) {
            dr::Log::Warning(file.File() + ": " + at + " skipped: none of its blocks loads");
            continue;
        }
        // This also covers a first stage that was skipped: if the one at 0 fails and the next
        // starts at 100, that one is moved to 0. lastDistance then holds the corrected 0, so a
        // following stage at 50 is accepted.
        if (!haveStage && stage.distanceReachLevel > 0) {
            // Without a stage at 0 no block would ever be placed.
            dr::Log::Error(file.File() + ": " + at + ": the first stage starts at " +
                           std::to_string(stage.distanceReachLevel) +
                           "; it must start at 0 (using 0)");
            stage.distanceReachLevel = 0;
        }
        haveStage = true;
        lastDistance = stage.distanceReachLevel;
        set.stages.push_back(std::move(stage));
    }
    // Keep only the blocks some kept stage uses.
    std::set<std::string> used;
    for (const auto& s : set.stages)
        used.insert(s.levels.begin(), s.levels.end());
    for (auto it = set.blocks.begin(); it != set.blocks.end();) {
        it = used.count(it->first) ? std::next(it) : set.blocks.erase(it);
    }
}

// Reads one spawner, or returns nullopt with the reason recorded in the reader; the caller does
// the logging. The zone is centred on the position, and its width or height may be 0.
std::optional<SpawnerData> ReadSpawner(LevelJson& in, const json& item, const std::string& at,
                                       std::size_t index) {
    if (!in.Object(item, at, {"name", "x", "y", "width", "height", "timeMin", "timeMax", "Items"}))
        return std::nullopt;
    SpawnerData s;
    // Unnamed spawners are named by their place in the list, counted from 1: the first becomes
    // "spawner_1".
    s.name = in.String(item, "name", at, "spawner_" + std::to_string(index + 1));
    s.position.x = in.Number(item, "x", at, -100.f, 100.f);
    s.position.y = in.Number(item, "y", at, -G::kBlockHalfHeight, G::kBlockHalfHeight);
    s.spawnZone.x = in.Number(item, "width", at, 0.f, 20.f);
    s.spawnZone.y = in.Number(item, "height", at, 0.f, 2.f * G::kBlockHalfHeight);
    s.timeMin = in.Integer(item, "timeMin", at, 1, 600, 5);
    // Each default applies on its own, so a file that gives only timeMin 20 keeps timeMax 15 and
    // is rejected by the check below.
    s.timeMax = in.Integer(item, "timeMax", at, 1, 600, 15);
    const json* items = in.Array(item, "Items", at, true);
    if (!in.Ok()) return std::nullopt;
    if (s.timeMax <= s.timeMin) {
        // The wait is drawn from [timeMin, timeMax): an empty range has nothing to draw.
        in.Fail(LevelJson::Member(at, "timeMax"),
                std::to_string(s.timeMax) + " must be above timeMin " + std::to_string(s.timeMin));
        return std::nullopt;
    }
    LevelRect zone{s.position, s.spawnZone};
    // The zone's left edge is tested, not its centre: x 9.4 with width 1 starts at 8.9 and is
    // refused.
    if (zone.Left() < G::kSpawnZoneMinLeft) {
        in.Fail(at, "zone starts at x " + LevelJson::Num(zone.Left()) +
                        ", inside the view (it must start at " +
                        LevelJson::Num(G::kSpawnZoneMinLeft) + " or further right)");
        return std::nullopt;
    }
    // Spawners belong to no block, so the standard floor and surface are used here instead of a
    // particular block's own.
    if (zone.Bottom() < G::kStandardFloorTop || zone.Top() > G::kStandardSurfaceBottom) {
        in.Fail(at, "zone y " + LevelJson::Num(zone.Bottom()) + " to " +
                        LevelJson::Num(zone.Top()) + " leaves the water (" +
                        LevelJson::Num(G::kStandardFloorTop) + " to " +
                        LevelJson::Num(G::kStandardSurfaceBottom) + ")");
        return std::nullopt;
    }
    std::string iat = LevelJson::Member(at, "Items");
    if (items->empty()) {
        in.Fail(iat, "is empty");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < items->size(); ++i) {
        const json& n = (*items)[i];
        // Only the form of the name is checked; whether such a template exists is not tested here.
        // Duplicate names are kept.
        if (!n.is_string() || !LevelJson::IsPlainName(n.get<std::string>())) {
            in.Fail(LevelJson::Item(iat, i), "must be a template name");
            return std::nullopt;
        }
        s.items.push_back(n.get<std::string>());
    }
    return s;
}

}  // namespace

std::string LevelLoader::BlockFile(std::string_view name) {
    return "levels/blocks/" + std::string(name) + ".json";
}

// Returns the path without its extension, for example "sprites/run/<name>", although the lookup
// itself needs the .svg file to exist.
std::optional<std::string> LevelLoader::FindSprite(std::string_view name) {
    if (!LevelJson::IsPlainName(name)) return std::nullopt;
    for (auto folder : kSpriteFolders) {
        std::string path = "sprites/" + std::string(folder) + "/" + std::string(name);
        if (dr::Resources::Find(path, {".svg"})) return path;
    }
    return std::nullopt;
}

// Reads one block from text and logs at most one error for it. Exceptions from parsing or
// conversion become an ordinary file error, so the caller sees only a block or nullopt.
std::optional<BlockData> LevelLoader::ParseBlock(std::string_view text, const std::string& file,
                                                 std::string_view expectedName) {
    LevelJson in(file);
    std::optional<BlockData> block;
    try {
        block = ParseBlockChecked(in, text, expectedName);
    } catch (const std::exception& e) {
        in.Fail("", std::string("cannot be read: ") + e.what());
        block.reset();
    }
    if (!in.Ok()) {
        dr::Log::Error(in.Error());
        return std::nullopt;
    }
    return block;
}

// Loads the stage list and always returns a set with at least one stage, using the built-in level
// if need be. Problems of the whole file go to this reader, those of single stages are logged in
// ReadStages.
LevelSet LevelLoader::LoadStages(std::string_view file) {
    LevelSet set;
    LevelJson in{std::string(file)};
    try {
        auto text = dr::Resources::LoadText(file);
        if (!text) {
            in.Fail("", "not found");
        } else {
            json root = in.Parse(*text);
            if (in.Object(root, "", {"stages"})) {
                const json* list = in.Array(root, "stages", "", true);
                if (list && list->empty()) in.Fail("stages", "is empty");
                // A missing or mistyped "stages" has already been recorded as a failure, so Ok()
                // also guarantees that list is not null.
                if (in.Ok()) ReadStages(in, *list, set);
            }
        }
    } catch (const std::exception& e) {
        in.Fail("", std::string("cannot be read: ") + e.what());
        // An exception may leave stages half added, so the whole set is dropped and the built-in
        // level takes over.
        set = LevelSet{};
    }
    if (!in.Ok()) dr::Log::Error(in.Error());
    if (set.stages.empty()) {
        dr::Log::Warning(std::string(file) + ": no stage loads; playing the built-in level");
        return BuiltInLevels();
    }
    return set;
}

// Loads the spawners one by one, skipping and logging the bad ones. The built-in pair is used only
// when none is left, so a single valid spawner in the file replaces both.
std::vector<SpawnerData> LevelLoader::LoadSpawners(std::string_view file) {
    std::vector<SpawnerData> out;
    LevelJson in{std::string(file)};
    try {
        auto text = dr::Resources::LoadText(file);
        if (!text) {
            in.Fail("", "not found");
        } else {
            json root = in.Parse(*text);
            const json* list = nullptr;
            if (in.Object(root, "", {"spawners"})) list = in.Array(root, "spawners", "", true);
            for (std::size_t i = 0; list && in.Ok() && i < list->size(); ++i) {
                // A fresh reader for each spawner, so that one error doesn't stop the rest from
                // being read.
                LevelJson one{std::string(file)};
                auto s = ReadSpawner(one, (*list)[i], "spawner " + std::to_string(i + 1), i);
                if (s) {
                    out.push_back(std::move(*s));
                } else {
                    dr::Log::Error(one.Error());
                }
            }
        }
    } catch (const std::exception& e) {
        in.Fail("", std::string("cannot be read: ") + e.what());
        out.clear();
    }
    if (!in.Ok()) dr::Log::Error(in.Error());
    if (out.empty()) {
        dr::Log::Warning(std::string(file) + ": no spawner loads; using the built-in spawners");
        return BuiltInSpawners();
    }
    return out;
}

// Builds the fallback block in code. It doesn't pass through the checks of ParseBlockChecked, so
// whoever edits these numbers has to keep the same limits by hand.
BlockData LevelLoader::BuiltInBlock() {
    BlockData block;
    block.name = std::string(kBuiltInBlockName);
    block.file = "(built-in)";
    block.floor = Band(-G::kBlockHalfHeight, G::kStandardFloorTop);
    block.surface = Band(G::kStandardSurfaceBottom, G::kBlockHalfHeight);
    // Only bare shapes: the fallback must not depend on any file being present.
    CoinPattern line;
    line.kind = CoinPatternKind::Line;
    line.start = {-4.f, 0.f};
    line.count = 10;
    line.spacing = 0.9f;
    // The pattern and its expanded coins are both stored, just as ReadCoins does for blocks from a
    // file.
    block.coinPatterns.push_back(line);
    CoinPatterns::Expand(line, block.coins);
    BombData mine;
    mine.id = "mine";
    mine.position = {6.f, 2.5f};
    block.bombs.push_back(mine);
    return block;
}

LevelSet LevelLoader::BuiltInLevels() {
    LevelSet set;
    set.builtIn = true;
    BlockData block = BuiltInBlock();
    StageData stage;
    stage.distanceReachLevel = 0;
    stage.levelSpeed = 5.f;
    // The stage copies the name before the block is moved into the set; afterwards block.name
    // can't be relied on.
    stage.levels.push_back(block.name);
    set.blocks.emplace(block.name, std::move(block));
    set.stages.push_back(std::move(stage));
    return set;
}

std::vector<SpawnerData> LevelLoader::BuiltInSpawners() {
    SpawnerData sharks;
    sharks.name = "shark_spawner";
    sharks.position = {14.f, 0.3f};
    sharks.spawnZone = {1.f, 5.6f};
    sharks.timeMin = 4;
    sharks.timeMax = 10;
    sharks.items = {"SharkSmall", "SharkSmall", "SharkBig"};
    SpawnerData powerUps;
    powerUps.name = "powerup_spawner";
    powerUps.position = {12.f, 0.5f};
    powerUps.spawnZone = {1.f, 5.f};
    powerUps.timeMin = 9;
    powerUps.timeMax = 18;
    powerUps.items = {"PowerUpGun", "PowerUpMagnet", "PowerUpShield"};
    return {sharks, powerUps};
}

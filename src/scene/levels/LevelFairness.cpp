/*
 * Tests a block by placing the submarine's hull on a grid of positions and collects each broken
 * rule as text. Columns run along the block, and rows are the heights the hull's centre can take.
 * A backward pass marks cells that lead to the far edge, a forward pass marks cells reachable from
 * the near edge, and the entry and coin checks read those marks. Speed, cell and climbRate must be
 * above zero because the step sizes and times are divided by them.
 */
#include "scene/levels/LevelFairness.hpp"

#include <algorithm>
#include <cmath>

#include "scene/levels/LevelGeometry.hpp"
#include "scene/levels/LevelJson.hpp"

namespace G = LevelGeometry;

namespace {

// Distance from a point to an axis-aligned box given by its centre and half extents.
float BoxDistance(glm::vec2 p, glm::vec2 center, glm::vec2 half) {
    // On an axis where the point lies within the box the gap is clamped to 0, so a point inside is
    // at distance 0.
    float dx = std::max(std::abs(p.x - center.x) - half.x, 0.f);
    float dy = std::max(std::abs(p.y - center.y) - half.y, 0.f);
    return std::sqrt(dx * dx + dy * dy);
}

// True when the hull centred at sub comes within the margin of a mine or its chain. By default, a
// mine level with the hull blocks it when the centres are closer than 1.25, and a chain when
// closer than 0.85 sideways.
bool Blocked(const BlockData& block, glm::vec2 sub, glm::vec2 half, float margin) {
    for (const auto& b : block.bombs) {
        if (BoxDistance(b.position, sub, half) < G::kMineHitRadius + margin) return true;
        if (b.kind == BombKind::Chained) {
            // The chain is a post from the floor up: pass over a chained mine, never through.
            float x = std::abs(b.position.x - sub.x);
            bool overlapY = sub.y - half.y < b.position.y && sub.y + half.y > b.anchorY;
            if (overlapY && x < half.x + 0.05f + margin) return true;
        }
    }
    return false;
}

std::string Range(float a, float b) {
    return LevelJson::Num(std::round(a * 100.f) / 100.f) + " to " +
           LevelJson::Num(std::round(b * 100.f) / 100.f);
}

}  // namespace

std::vector<std::string> LevelFairness::Check(const BlockData& block, float speed,
                                              const FairnessRules& rules) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& text) { problems.push_back(block.name + ": " + text); };

    if (std::abs(block.FloorTop() - G::kStandardFloorTop) > 1e-4f ||
        std::abs(block.SurfaceBottom() - G::kStandardSurfaceBottom) > 1e-4f) {
        problem("floor or surface differs from the standard heights; blocks would not join");
    }

    const glm::vec2 half{rules.subLength * 0.5f, rules.subHeight * 0.5f};
    for (std::size_t i = 0; i < block.bombs.size(); ++i) {
        // The default terms after x add 1.25, so a mine beyond 8.75 on either side is reported.
        float reach =
            std::abs(block.bombs[i].position.x) + G::kMineHitRadius + rules.margin + half.x;
        if (reach > G::kBlockHalfWidth) {
            problem("bombs[" + std::to_string(i) + "] is too close to the block's edge");
        }
    }

    // Rows are heights of the hull's centre: a standard block and a 0.8 hull leave -3.1 to 3.8.
    const float yMin = block.FloorTop() + half.y;
    const float yMax = block.SurfaceBottom() - half.y;
    const int rows = static_cast<int>(std::floor((yMax - yMin) / rules.cell)) + 1;
    // Columns are spaced so that one row up or down per column is exactly the climb rate.
    const float maxStep = rules.cell * speed / rules.climbRate;
    const float width = 2.f * G::kBlockHalfWidth;
    // At speed 3 with default rules maxStep is about 0.0429, so 468 columns are used and dx
    // shrinks to about 0.0428, which puts the last column on the far edge.
    const int cols = static_cast<int>(std::ceil(width / maxStep)) + 1;
    const float dx = width / static_cast<float>(cols - 1);
    auto colX = [&](int c) { return -G::kBlockHalfWidth + c * dx; };
    auto rowY = [&](int r) { return yMin + r * rules.cell; };

    std::vector<char> freeCell(static_cast<std::size_t>(rows * cols));
    auto at = [&](std::vector<char>& v, int c, int r) -> char& {
        return v[static_cast<std::size_t>(c * rows + r)];
    };
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            at(freeCell, c, r) = !Blocked(block, {colX(c), rowY(r)}, half, rules.margin);
        }
    }
    // From one column to the next the hull may keep its row or shift by one, so at most three
    // cells can lead on.
    auto neighbour = [&](std::vector<char>& v, int c, int r) {
        for (int d = -1; d <= 1; ++d) {
            int rr = r + d;
            if (rr >= 0 && rr < rows && at(v, c, rr)) return true;
        }
        return false;
    };
    // good: the far edge can be reached from here; reach: this can be reached from an entry.
    std::vector<char> good(freeCell.size()), reach(freeCell.size());
    for (int r = 0; r < rows; ++r)
        at(good, cols - 1, r) = at(freeCell, cols - 1, r);
    // Runs right to left because a column reads the finished marks of the one after it. A free
    // cell that leads into a dead end stays unmarked.
    for (int c = cols - 2; c >= 0; --c) {
        for (int r = 0; r < rows; ++r) {
            at(good, c, r) = at(freeCell, c, r) && neighbour(good, c + 1, r);
        }
    }
    for (int r = 0; r < rows; ++r)
        at(reach, 0, r) = at(freeCell, 0, r);
    for (int c = 1; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            at(reach, c, r) = at(freeCell, c, r) && neighbour(reach, c - 1, r);
        }
    }

    // Blocks follow each other at random, so every entry height must lead through.
    for (int r = 0; r < rows;) {
        if (at(good, 0, r)) {
            ++r;
            continue;
        }
        // Adjacent failing entry rows are merged into one report.
        int end = r;
        while (end + 1 < rows && !at(good, 0, end + 1))
            ++end;
        problem("no way through at speed " + LevelJson::Num(speed) + " when entering at y " +
                Range(rowY(r), rowY(end)));
        r = end + 1;
    }

    for (std::size_t i = 0; i < block.coins.size(); ++i) {
        glm::vec2 coin = block.coins[i];
        // Picks the column nearest the coin, clamped so that a coin outside the block still maps
        // to an edge column.
        int c = std::clamp(static_cast<int>(std::lround((coin.x + G::kBlockHalfWidth) / dx)), 0,
                           cols - 1);
        bool collectible = false;
        for (int r = 0; r < rows && !collectible; ++r) {
            // Both marks on a cell mean that a full route passes through it. That route may start
            // at just some entry heights, so a coin need not be reachable from all of them.
            collectible =
                at(good, c, r) && at(reach, c, r) && std::abs(rowY(r) - coin.y) <= rules.coinReach;
        }
        if (!collectible) {
            problem("coin " + std::to_string(i + 1) + " at (" + LevelJson::Num(coin.x) + ", " +
                    LevelJson::Num(coin.y) + ") cannot be collected safely at speed " +
                    LevelJson::Num(speed));
        }
    }

    for (std::size_t t = 0; t < block.triggers.size(); ++t) {
        const LevelRect& zone = block.triggers[t].zone;
        // A zone across the whole water is entered at its left edge; a smaller one may be
        // entered from above or below anywhere along it.
        bool fullHeight = zone.Bottom() <= yMin - half.y && zone.Top() >= yMax + half.y;
        // The later edge leaves the least warning. For a mine at x 0 and speed 3, a small zone
        // ending at -2 gives (0 - 0.45 + 2) / 3, about 0.52 s, which is below the default 0.8 and
        // is reported.
        float entry = fullHeight ? zone.Left() : zone.Right();
        for (const auto& id : block.triggers[t].reveals) {
            for (const auto& b : block.bombs) {
                if (b.id != id) continue;
                float lead = (b.position.x - G::kMineHitRadius - entry) / speed;
                if (lead < rules.revealLeadTime) {
                    problem("hidden bomb \"" + id + "\" appears only " +
                            LevelJson::Num(std::round(lead * 100.f) / 100.f) +
                            " s ahead of the submarine at speed " + LevelJson::Num(speed));
                }
            }
        }
    }
    return problems;
}

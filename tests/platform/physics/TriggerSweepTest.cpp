// The sweep finds exactly the overlapping pairs a test of every pair finds, on hand-made cases
// and over many steps of moving, joining and leaving boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "PhysicsTestSupport.hpp"
#include "platform/physics/TriggerSweep.hpp"

namespace {

using Sweep = dr::TriggerSweep<int>;
using Pairs = std::set<std::pair<int, int>>;

struct Box {
    float minX, maxX, minY, maxY;
    bool moving = true, active = true;
    std::uint8_t layer = 0, kind = 0;
};

// Which layers and kinds meet (symmetric): in the random field, pairs of the others are never
// reported however their boxes overlap.
constexpr std::uint32_t kLayers[] = {0b1011, 0b0101, 0b1010, 0b0101};
constexpr std::uint8_t kKinds[] = {0b11, 0b01};

void Load(Sweep& sweep, const std::vector<Box>& boxes) {
    sweep.Clear();
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
        sweep.Add(i);
}

// Writes the boxes into the entries (by item, whatever their order now).
void Place(Sweep& sweep, const std::vector<Box>& boxes) {
    for (auto& e : sweep.entries()) {
        const Box& b = boxes[static_cast<std::size_t>(e.item)];
        e.minX = b.minX, e.maxX = b.maxX, e.minY = b.minY, e.maxY = b.maxY;
        e.moving = b.moving;
        e.active = b.active;
        e.layer = b.layer;
        e.layers = kLayers[b.layer];
        e.kind = b.kind;
        e.kinds = kKinds[b.kind];
    }
}

Pairs Found(Sweep& sweep) {
    Pairs found;
    sweep.ForEachOverlap([&](const Sweep::Entry& a, const Sweep::Entry& b) {
        const bool fresh =
            found.insert({std::min(a.item, b.item), std::max(a.item, b.item)}).second;
        EXPECT_TRUE(fresh) << "pair " << a.item << "-" << b.item << " reported twice";
    });
    return found;
}

Pairs BruteForce(const Sweep& sweep, const std::vector<Box>& boxes) {
    Pairs pairs;
    for (const auto& ea : sweep.entries()) {
        for (const auto& eb : sweep.entries()) {
            const int i = ea.item, j = eb.item;
            if (i >= j) continue;
            const Box &a = boxes[static_cast<std::size_t>(i)],
                      &b = boxes[static_cast<std::size_t>(j)];
            if (!a.active || !b.active || (!a.moving && !b.moving)) continue;
            if (!((kLayers[a.layer] >> b.layer) & 1u) || !((kKinds[a.kind] >> b.kind) & 1u))
                continue;
            if (a.minX > b.maxX || b.minX > a.maxX || a.minY > b.maxY || b.minY > a.maxY) continue;
            pairs.insert({i, j});
        }
    }
    return pairs;
}

struct SweepCase {
    const char* name;
    std::vector<Box> boxes;
    Pairs expected;
};
void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.name;
}

class SweepCases : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepCases, FindsThePairsOfAnAllPairsTest) {
    const SweepCase& c = GetParam();
    Sweep sweep;
    Load(sweep, c.boxes);
    Place(sweep, c.boxes);
    EXPECT_EQ(Found(sweep), c.expected);
    EXPECT_EQ(BruteForce(sweep, c.boxes), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, SweepCases,
    ::testing::Values(
        SweepCase{"edges touching count", {{0, 1, 0, 1}, {1, 2, 1, 2, false}}, {{0, 1}}},
        SweepCase{"apart along y only", {{0, 1, 0, 1}, {0, 1, 1.5f, 2}}, {}},
        SweepCase{"still boxes never meet", {{0, 2, 0, 2, false}, {1, 3, 1, 3, false}}, {}},
        SweepCase{"inactive boxes are left out",
                  {{0, 2, 0, 2}, {1, 3, 1, 3, true, false}, {1, 3, 0, 1, false}},
                  {{0, 2}}},
        SweepCase{"a wide still box meets every mover inside it",
                  {{-10, 10, -1, 1, false}, {-9, -8, 0, 0.5f}, {8, 9, -0.5f, 0}, {0, 1, 2, 3}},
                  {{0, 1}, {0, 2}}},
        SweepCase{"equal starts",
                  {{0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1, false}},
                  {{0, 1}, {0, 2}, {1, 2}}},
        SweepCase{"a mover closes before the next starts", {{0, 1, 0, 1}, {1.01f, 2, 0, 1}}, {}}),
    physics_test::CaseName{});

// Boxes of several layers and kinds drift a little each step (the nearly sorted list the sweep
// keeps), now and then one jumps far, joins or leaves; the pairs stay those of the all-pairs test
// throughout.
TEST(TriggerSweep, KeepsFindingThePairsOfAnAllPairsTestAsBoxesMoveJoinAndLeave) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> where(-20.f, 20.f), size(0.1f, 3.f), drift(-0.3f, 0.3f);
    std::uniform_int_distribution<int> roll(0, 99);
    std::vector<Box> boxes;
    auto make = [&] {
        const float x = where(rng), y = where(rng) * 0.25f;
        return Box{x,
                   x + size(rng),
                   y,
                   y + size(rng),
                   roll(rng) < 40,
                   roll(rng) < 95,
                   static_cast<std::uint8_t>(roll(rng) % 4),
                   static_cast<std::uint8_t>(roll(rng) % 2)};
    };
    Sweep sweep;
    for (int i = 0; i < 80; ++i) {
        boxes.push_back(make());
        sweep.Add(i);
    }
    std::size_t pairsSeen = 0;
    for (int step = 0; step < 200; ++step) {
        for (Box& b : boxes) {
            const float dx = roll(rng) < 2 ? where(rng) - b.minX : drift(rng);
            b.minX += dx, b.maxX += dx;
        }
        if (roll(rng) < 20) {
            const int leaving = roll(rng) % static_cast<int>(boxes.size());
            sweep.RemoveIf([&](int item) { return item == leaving; });
            boxes[static_cast<std::size_t>(leaving)] = make();
            sweep.Add(leaving);  // back as a new box at the end of the list
        }
        Place(sweep, boxes);
        const Pairs expected = BruteForce(sweep, boxes);
        ASSERT_EQ(Found(sweep), expected) << "step " << step;
        pairsSeen += expected.size();
    }
    EXPECT_GT(pairsSeen, 200u);  // the field is crowded enough to mean something
}

}  // namespace

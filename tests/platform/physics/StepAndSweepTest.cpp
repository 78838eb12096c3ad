// Contacts per physics step whatever the frame rate, transform-moved pairs against a plain
// geometric answer, and resting colliders that pick up every change made to them.
#include "PhysicsTestSupport.hpp"

#include <cmath>
#include <set>
#include <utility>

#include "platform/services/Random.hpp"

using namespace physics_test;
using dr::RigidbodyType2D;

TEST_F(PhysicsTest, StayComesEveryPhysicsStepAndEnterOnceAtAnyFrameRateOrTimeScale) {
    struct Case {
        float frameDelta;
        int frames;
        float timeScale;
        int steps;  // 0.02 s steps in frames x frameDelta x timeScale of game time
    };
    for (const Case c : {Case{1.f / 60.f, 60, 1.f, 50}, Case{1.f / 20.f, 10, 1.f, 25},
                         Case{1.f / 144.f, 144, 1.f, 50}, Case{0.1f, 3, 1.f, 15},
                         Case{1.f / 60.f, 60, 0.5f, 25}, Case{1.f / 60.f, 60, 0.f, 0}}) {
        dr::World::Get().Reset();
        dr::Time::timeScale(c.timeScale);
        ContactRecorder* sub = Box("sub", {0, 0});
        Body(sub, RigidbodyType2D::Dynamic);
        ContactRecorder* coin = Box("coin", {0.5f, 0});
        for (int i = 0; i < c.frames; ++i)
            dr::World::Get().Frame(c.frameDelta);
        EXPECT_EQ(sub->stays, c.steps) << c.frameDelta;
        EXPECT_EQ(coin->stays, c.steps) << c.frameDelta;
        EXPECT_EQ(sub->enters.size(), c.steps > 0 ? 1u : 0u) << c.frameDelta;
        EXPECT_EQ(coin->enters.size(), c.steps > 0 ? 1u : 0u) << c.frameDelta;
    }
}

// Kinematic and static unit boxes and circles scattered at random, placed clear of touching
// distance or well inside it: every pair with a kinematic side that overlaps must enter, no
// other pair may.
TEST_F(PhysicsTest, TransformMovedPairsAreExactlyTheOverlappingOnes) {
    struct Piece {
        ContactRecorder* rec;
        glm::vec2 at;
        bool circle;
        bool kinematic;
    };
    // Overlap of unit boxes (half 0.5) and circles (radius 0.5); the distance past touching, in
    // units (negative: apart). The solver's skin is far smaller than the 0.05 kept clear.
    auto depth = [](const Piece& a, const Piece& b) {
        const glm::vec2 d = glm::abs(a.at - b.at);
        if (a.circle && b.circle) return 1.f - std::hypot(d.x, d.y);
        if (!a.circle && !b.circle) return std::min(1.f - d.x, 1.f - d.y);
        const glm::vec2 q = glm::max(d - glm::vec2(0.5f), glm::vec2(0.f));  // circle vs box
        const float outside = std::hypot(q.x, q.y);
        return outside > 0.f ? 0.5f - outside : 0.5f + std::min(0.5f - d.x, 0.5f - d.y);
    };
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        dr::World::Get().Reset();
        dr::Random::Seed(seed);
        std::vector<Piece> pieces;
        while (pieces.size() < 40) {
            Piece p{nullptr,
                    {dr::Random::Range(-6.f, 6.f), dr::Random::Range(-3.f, 3.f)},
                    dr::Random::Value() < 0.5f,
                    dr::Random::Value() < 0.5f};
            bool clear = true;
            for (const Piece& q : pieces)
                clear = clear && std::abs(depth(p, q)) > 0.05f;
            if (!clear) continue;
            dr::GameObject* go = Make("p" + std::to_string(pieces.size()), p.at);
            p.rec = TriggerPiece(go, p.circle, p.kinematic);
            pieces.push_back(p);
        }
        Step();
        std::set<std::pair<std::string, std::string>> expected, got;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = 0; j < pieces.size(); ++j) {
                const bool moverInvolved = pieces[i].kinematic || pieces[j].kinematic;
                if (i != j && moverInvolved && depth(pieces[i], pieces[j]) > 0.f)
                    expected.insert({pieces[i].rec->name(), pieces[j].rec->name()});
            }
            for (const std::string& other : pieces[i].rec->enters)
                got.insert({pieces[i].rec->name(), other});
        }
        EXPECT_FALSE(expected.empty()) << seed;
        EXPECT_EQ(got, expected) << seed;
    }
}

// Movers below a parent slide a little every step and now and then turn a quarter (the same
// square), among resting pieces, on two layers one of which ignores itself: at every step the
// touching pairs are those that overlap (pairs within the shapes' skins of touching are not
// judged).
TEST_F(PhysicsTest, SlidAndTurnedMoversBelowAParentTouchExactlyWhatTheyOverlapAtEveryStep) {
    struct Piece {
        ContactRecorder* rec;
        bool circle, kinematic;
        int layer;
        glm::vec2 at() const { return glm::vec2(rec->transform().position()); }
    };
    auto depth = [](glm::vec2 pa, bool ca, glm::vec2 pb, bool cb) {
        const glm::vec2 d = glm::abs(pa - pb);
        if (ca && cb) return 1.f - std::hypot(d.x, d.y);
        if (!ca && !cb) return std::min(1.f - d.x, 1.f - d.y);
        const glm::vec2 q = glm::max(d - glm::vec2(0.5f), glm::vec2(0.f));
        const float outside = std::hypot(q.x, q.y);
        return outside > 0.f ? 0.5f - outside : 0.5f + std::min(0.5f - d.x, 0.5f - d.y);
    };
    constexpr int kShy = 12;  // ignores itself
    dr::Random::Seed(5);
    dr::Physics2D::IgnoreLayerCollision(kShy, kShy);
    dr::GameObject* pool = Make("pool", {0.5f, -0.25f});
    std::vector<Piece> pieces;
    for (int i = 0; i < 36; ++i) {
        Piece p{nullptr, dr::Random::Value() < 0.5f, dr::Random::Value() < 0.6f,
                dr::Random::Value() < 0.5f ? kShy : 0};
        dr::GameObject* go = Make("p" + std::to_string(i),
                                  {dr::Random::Range(-5.f, 5.f), dr::Random::Range(-2.5f, 2.5f)});
        go->transform().SetParent(&pool->transform());
        go->layer = p.layer;
        p.rec = TriggerPiece(go, p.circle, p.kinematic);
        pieces.push_back(p);
    }
    std::set<std::pair<std::string, std::string>> touching;
    std::vector<std::size_t> seenEnters(pieces.size(), 0), seenExits(pieces.size(), 0);
    int judged = 0, touchingJudged = 0;
    for (int step = 0; step < 120; ++step) {
        for (Piece& p : pieces) {
            if (!p.kinematic) continue;
            dr::Transform& t = p.rec->transform();
            t.localPosition(t.localPosition() + glm::vec3(dr::Random::Range(-0.05f, 0.05f),
                                                          dr::Random::Range(-0.05f, 0.05f), 0.f));
            if (step % 9 == 4) t.Rotate(glm::vec3(0.f, 0.f, 90.f));
        }
        Step();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            ContactRecorder& r = *pieces[i].rec;
            for (; seenEnters[i] < r.enters.size(); ++seenEnters[i])
                touching.insert({r.name(), r.enters[seenEnters[i]]});
            for (; seenExits[i] < r.exits.size(); ++seenExits[i])
                touching.erase({r.name(), r.exits[seenExits[i]]});
        }
        for (const Piece& a : pieces) {
            for (const Piece& b : pieces) {
                if (a.rec == b.rec) continue;
                const float d = depth(a.at(), a.circle, b.at(), b.circle);
                const bool meet =
                    (a.kinematic || b.kinematic) && !(a.layer == kShy && b.layer == kShy);
                const bool touches = touching.count({a.rec->name(), b.rec->name()}) > 0;
                if (meet && std::abs(d) < 0.03f) continue;  // within the skins
                ++judged;
                touchingJudged += touches;
                EXPECT_EQ(touches, meet && d > 0.f)
                    << a.rec->name() << " " << b.rec->name() << " step " << step << " depth " << d;
            }
        }
    }
    EXPECT_GT(touchingJudged, 500);  // crowded enough to mean something
    EXPECT_GT(judged, 100000);
}

// A collider left alone for a while, then changed in one way: the change must reach the
// simulation at the next step.
TEST_F(PhysicsTest, ARestingColliderPicksUpEveryKindOfChange) {
    struct Change {
        const char* name;
        glm::vec2 at;      // where the wall starts, clear of the probe at the origin
        glm::vec2 size;    // of the wall's box
        bool underParent;  // the wall is the child of a plain object at `at`
        void (*apply)(dr::GameObject& wall, dr::BoxCollider2D& box);
    };
    const Change changes[] = {
        {"moved",
         {3, 0},
         {1, 1},
         false,
         [](dr::GameObject& w, dr::BoxCollider2D&) {
             w.transform().position({0.8f, 0, 0});
         }},
        {"turned",
         {2, 0},
         {0.2f, 4},
         false,
         [](dr::GameObject& w, dr::BoxCollider2D&) {
             w.transform().eulerAngles({0, 0, 90});
         }},
        {"scaled",
         {1.4f, 0},
         {1, 1},
         false,
         [](dr::GameObject& w, dr::BoxCollider2D&) {
             w.transform().localScale({2, 2, 1});
         }},
        {"offset",
         {3, 0},
         {1, 1},
         false,
         [](dr::GameObject&, dr::BoxCollider2D& b) {
             b.offset = {-2.5f, 0};
         }},
        {"resized",
         {1.4f, 0},
         {1, 1},
         false,
         [](dr::GameObject&, dr::BoxCollider2D& b) {
             b.size = {2, 1};
         }},
        {"parent moved",
         {3, 0},
         {1, 1},
         true,
         [](dr::GameObject& w, dr::BoxCollider2D&) {
             w.transform().parent()->position({0.8f, 0, 0});
         }},
    };
    for (const Change& c : changes) {
        for (RigidbodyType2D probeType : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic}) {
            dr::World::Get().Reset();
            ContactRecorder* probe = Box("probe", {0, 0});
            Body(probe, probeType);
            dr::GameObject* wall = nullptr;
            if (c.underParent) {
                dr::GameObject* holder = Make("holder", c.at);
                wall = dr::GameObject::Create("wall", &holder->transform());
            } else {
                wall = Make("wall", c.at);
            }
            auto* box = wall->AddComponent<dr::BoxCollider2D>();
            box->size = c.size;
            Step(5);
            ASSERT_TRUE(probe->enters.empty()) << c.name;
            c.apply(*wall, *box);
            Step();
            EXPECT_EQ(probe->enters, std::vector<std::string>{"wall"})
                << c.name << (probeType == RigidbodyType2D::Kinematic ? " kinematic" : "");
        }
    }
}

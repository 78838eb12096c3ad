// Physics cost of the engine layer against Box2D alone, on the same 100 bodies: 40 solid balls
// bouncing in a walled box, 30 kinematic trigger boxes sliding to and fro, 30 static trigger
// coins. The layer's step adds transform sync, the pairs Box2D leaves out, and trigger
// delivery to components; the ratio shows what that costs.
//
// The layer alone on the game's own load: level blocks under a pool container scrolled left by
// their roots, their coins, mines and trigger zones without rigidbodies, a submarine and
// transform-driven shots.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <vector>

#include <box2d/box2d.h>

#include "AllocationCounter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/services/Random.hpp"

namespace {

// Counts and sizes shared by RawScene and LayerScene, so both build the same load. The box is
// given as half extents around the origin: its inside runs from -10 to 10 in x and from -5 to 5 in
// y.
constexpr int kBalls = 40;
constexpr int kSliders = 30;
constexpr int kCoins = 30;
constexpr float kHalfW = 10.f, kHalfH = 5.f;
constexpr float kBallRadius = 0.3f;
constexpr int kReverseEvery = 50;  // steps between a slider's turns: it stays in the box

// Starting positions and velocities drawn once as plain data, so two scenes can be built from
// identical numbers without either one drawing random values itself.
struct Placement {
    glm::vec2 ballAt[kBalls], ballVelocity[kBalls];
    glm::vec2 sliderAt[kSliders], sliderVelocity[kSliders];
    glm::vec2 coinAt[kCoins];
};

// The fixed seed makes the layout repeat from run to run. The draws come from one sequence, so
// adding, removing or reordering a draw shifts all later values and makes new figures incomparable
// with old ones.
Placement MakePlacement() {
    dr::Random::Seed(7);
    Placement p{};
    // The margin is the distance kept between a centre and the walls. A margin of 1 gives x from
    // -9 to 9 and y from -4 to 4, so a ball of radius 0.3 starts clear of them.
    auto inside = [](float margin) {
        return glm::vec2(dr::Random::Range(-kHalfW + margin, kHalfW - margin),
                         dr::Random::Range(-kHalfH + margin, kHalfH - margin));
    };
    for (int i = 0; i < kBalls; ++i) {
        p.ballAt[i] = inside(1.f);
        p.ballVelocity[i] = {dr::Random::Range(-4.f, 4.f), dr::Random::Range(-4.f, 4.f)};
    }
    for (int i = 0; i < kSliders; ++i) {
        // The wide margin leaves room for travel. A slider starts at most 7 from the middle in x
        // and covers under 2 units in the 49 steps of 0.02 s before its first turn; with its half
        // width of 0.5 it stays inside 10.
        p.sliderAt[i] = inside(3.f);
        p.sliderVelocity[i] = {dr::Random::Range(-2.f, 2.f), dr::Random::Range(-1.f, 1.f)};
    }
    // The margin equals the coin's radius, so a coin can touch a wall's face but not reach into
    // it.
    for (int i = 0; i < kCoins; ++i)
        p.coinAt[i] = inside(0.5f);
    return p;
}

// ---- Box2D alone ----

class RawScene {
  public:
    explicit RawScene(const Placement& p) : world_(b2Vec2(0.f, -9.81f)) {
        // A sleeping body costs almost nothing to step, so sleep is off to keep the load the same
        // from step to step.
        world_.SetAllowSleeping(false);
        // Each wall is 1 thick and centred half a unit outside the box, which puts its inner face
        // exactly on the edge: -5.5 + 0.5 = -5. The extra 1 in the long half extent makes the
        // walls overlap at the corners, so no ball slips out there.
        AddWall({0, -kHalfH - 0.5f}, {kHalfW + 1, 0.5f});
        AddWall({0, kHalfH + 0.5f}, {kHalfW + 1, 0.5f});
        AddWall({-kHalfW - 0.5f, 0}, {0.5f, kHalfH + 1});
        AddWall({kHalfW + 0.5f, 0}, {0.5f, kHalfH + 1});
        for (int i = 0; i < kBalls; ++i) {
            b2Body* b = Body(b2_dynamicBody, p.ballAt[i]);
            b->SetGravityScale(0.f);
            b->SetLinearVelocity(b2Vec2(p.ballVelocity[i].x, p.ballVelocity[i].y));
            b->SetAngularDamping(0.05f);
            b2CircleShape circle;
            circle.m_radius = kBallRadius;
            Fixture(b, circle, false);
            // The mass is set to 1 by hand and can be read only after the fixture has given the
            // body one. The inertia is scaled first, while md.mass still holds the old value: a
            // mass near 0.283 becomes 1 and the inertia grows by the same factor, about 3.54. With
            // the two lines swapped the inertia would stay unscaled.
            b2MassData md;
            b->GetMassData(&md);
            md.I *= 1.f / md.mass;
            md.mass = 1.f;
            b->SetMassData(&md);
        }
        for (int i = 0; i < kSliders; ++i) {
            b2Body* b = Body(b2_kinematicBody, p.sliderAt[i]);
            b->SetLinearVelocity(b2Vec2(p.sliderVelocity[i].x, p.sliderVelocity[i].y));
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            Fixture(b, box, true);
            sliders_.push_back(b);
        }
        for (int i = 0; i < kCoins; ++i) {
            b2CircleShape circle;
            circle.m_radius = 0.5f;
            Fixture(Body(b2_staticBody, p.coinAt[i]), circle, true);
        }
    }

    // The counter is raised before the test, so the first turn comes at the start of step 50.
    // LayerScene::Step uses the same rule, and the two must stay alike or the scenes drift apart.
    void Step() {
        if (++steps_ % kReverseEvery == 0) {
            for (b2Body* b : sliders_)
                b->SetLinearVelocity(-b->GetLinearVelocity());
        }
        // Time step and iteration counts are the layer's own constants, so the solver does equal
        // work on both sides.
        world_.Step(dr::Time::kFixedDelta, dr::PhysicsSystem::kVelocityIterations,
                    dr::PhysicsSystem::kPositionIterations);
    }

    // Box2D's contact list also holds pairs whose bounding boxes merely overlap, hence the
    // IsTouching test. Box2D makes no contact unless one body is dynamic, so slider and coin pairs
    // are absent from this count.
    int Touching() {
        int n = 0;
        for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
            n += c->IsTouching() ? 1 : 0;
        return n;
    }

  private:
    // The world owns the body it returns, so the pointers in sliders_ are good only as long as
    // world_ lives.
    b2Body* Body(b2BodyType type, glm::vec2 at) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(at.x, at.y);
        def.allowSleep = false;
        return world_.CreateBody(&def);
    }
    // Solid fixtures have no friction and full restitution, so balls keep bouncing instead of
    // slowing to rest. Box2D copies the shape in CreateFixture, which is why callers can pass one
    // from their stack.
    void Fixture(b2Body* b, const b2Shape& shape, bool sensor) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1.f;
        def.friction = sensor ? 0.4f : 0.f;
        def.restitution = sensor ? 0.f : 1.f;
        def.isSensor = sensor;
        b->CreateFixture(&def);
    }
    void AddWall(glm::vec2 at, glm::vec2 half) {
        b2PolygonShape box;
        box.SetAsBox(half.x, half.y);
        Fixture(Body(b2_staticBody, at), box, false);
    }

    b2World world_;
    std::vector<b2Body*> sliders_;
    long steps_ = 0;
};

// ---- the engine layer ----

class TriggerCounter : public dr::Behaviour {
  public:
    void OnTriggerEnter2D(dr::Collider2D&) override { ++enters; }
    void OnTriggerStay2D(dr::Collider2D&) override { ++stays; }
    void OnTriggerExit2D(dr::Collider2D&) override { ++exits; }
    long enters = 0, stays = 0, exits = 0;

    // Sums running totals that are not reset between steps; a caller wanting a figure for some
    // span takes the difference of two calls.
    static long Stays(const std::vector<TriggerCounter*>& counters) {
        long n = 0;
        for (const TriggerCounter* c : counters)
            n += c->stays;
        return n;
    }
};

// The objects live in the one global World, and this class holds bare pointers into it.
// Constructor and destructor both reset that World, so only one LayerScene or ScrollScene can
// exist at a time, and the pointers end with the reset.
class LayerScene {
  public:
    explicit LayerScene(const Placement& p) {
        dr::World::Get().Reset();
        AddWall({0, -kHalfH - 0.5f}, {kHalfW + 1, 0.5f});
        AddWall({0, kHalfH + 0.5f}, {kHalfW + 1, 0.5f});
        AddWall({-kHalfW - 0.5f, 0}, {0.5f, kHalfH + 1});
        AddWall({kHalfW + 0.5f, 0}, {0.5f, kHalfH + 1});
        for (int i = 0; i < kBalls; ++i) {
            dr::GameObject* go = Object("Ball", p.ballAt[i]);
            auto* circle = go->AddComponent<dr::CircleCollider2D>();
            circle->radius = kBallRadius;
            circle->friction = 0.f;
            circle->bounciness = 1.f;
            auto* rb = go->AddComponent<dr::Rigidbody2D>();
            rb->gravityScale(0.f);
            rb->velocity(p.ballVelocity[i]);
            counters_.push_back(go->AddComponent<TriggerCounter>());
        }
        for (int i = 0; i < kSliders; ++i) {
            dr::GameObject* go = Object("Slider", p.sliderAt[i]);
            // The size is left at the collider's default, which has to agree with the 1 by 1 box
            // in RawScene for the comparison to hold.
            go->AddComponent<dr::BoxCollider2D>()->isTrigger = true;
            auto* rb = go->AddComponent<dr::Rigidbody2D>();
            rb->bodyType(dr::RigidbodyType2D::Kinematic);
            rb->velocity(p.sliderVelocity[i]);
            sliders_.push_back(rb);
            counters_.push_back(go->AddComponent<TriggerCounter>());
        }
        // Coins get a collider without a Rigidbody2D, where RawScene has to make a static body for
        // each.
        for (int i = 0; i < kCoins; ++i) {
            dr::GameObject* go = Object("Coin", p.coinAt[i]);
            auto* circle = go->AddComponent<dr::CircleCollider2D>();
            circle->radius = 0.5f;
            circle->isTrigger = true;
            counters_.push_back(go->AddComponent<TriggerCounter>());
        }
    }
    ~LayerScene() { dr::World::Get().Reset(); }

    // Calls the physics system directly instead of running a World frame, so the rest of a frame's
    // work stays out of the figure.
    void Step() {
        if (++steps_ % kReverseEvery == 0) {
            for (dr::Rigidbody2D* rb : sliders_)
                rb->velocity(-rb->velocity());
        }
        dr::PhysicsSystem::Get().FixedStep(dr::Time::kFixedDelta);
    }

    long Stays() const { return TriggerCounter::Stays(counters_); }

  private:
    static dr::GameObject* Object(const char* name, glm::vec2 at) {
        dr::GameObject* go = dr::GameObject::Create(name);
        go->transform().position(glm::vec3(at, 0.f));
        return go;
    }
    static void AddWall(glm::vec2 at, glm::vec2 half) {
        // The collider takes full extents while the walls are given as halves: {11, 0.5} becomes
        // {22, 1}.
        Object("Wall", at)->AddComponent<dr::BoxCollider2D>()->size = 2.f * half;
    }

    std::vector<dr::Rigidbody2D*> sliders_;
    std::vector<TriggerCounter*> counters_;
    long steps_ = 0;
};

// CPU time of this thread: the machine may be shared, and waiting is not cost.
double ThreadSeconds() {
    // The clock covers the calling thread alone, and only the difference of two readings has a
    // meaning.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// Untimed steps that let buffers grow and the first contacts form before anything is counted. At
// 100 they include two slider turns, at steps 50 and 100.
constexpr int kWarmSteps = 100;

// Both scenes step in turn, so machine load falls on both alike.
void BM_PhysicsLayerVsRaw(benchmark::State& state) {
    const Placement placement = MakePlacement();
    RawScene raw(placement);
    LayerScene layer(placement);
    for (int i = 0; i < kWarmSteps; ++i) {
        raw.Step();
        layer.Step();
    }
    double rawSeconds = 0, layerSeconds = 0;
    // Both baselines are taken after the warm-up, so allocations and stays from building and
    // settling the scenes are left out.
    const long long allocsBefore = g_allocations.load();
    const long staysBefore = layer.Stays();
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        raw.Step();
        // One reading closes the raw span and opens the layer's, so no time falls between them.
        // The harness's own time covers both steps together; the separate costs are in the
        // counters.
        const double t1 = ThreadSeconds();
        layer.Step();
        const double t2 = ThreadSeconds();
        rawSeconds += t1 - t0;
        layerSeconds += t2 - t1;
    }
    // Read before the counters below allocate their entries.
    const long long allocs = g_allocations.load() - allocsBefore;
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_us"] = 1e6 * rawSeconds / n;
    state.counters["layer_us"] = 1e6 * layerSeconds / n;
    state.counters["ratio"] = layerSeconds / rawSeconds;
    // The counted span holds the steps of both scenes, but Box2D's default allocator calls malloc
    // directly and so does not pass through the counting operator new.
    state.counters["layer_allocs_per_step"] = static_cast<double>(allocs) / n;
    state.counters["stays_per_step"] = static_cast<double>(layer.Stays() - staysBefore) / n;
    // The touching counts are snapshots after the last step, not averages like the figures above.
    // The layer may report more, since it adds pairs that Box2D leaves out.
    state.counters["raw_touching"] = raw.Touching();
    state.counters["layer_touching"] =
        static_cast<double>(dr::PhysicsSystem::Get().TouchingPairs());
}
// Each repetition calls the function anew, so it rebuilds both scenes from the same seed and warms
// them again.
BENCHMARK(BM_PhysicsLayerVsRaw)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PhysicsRawStep(benchmark::State& state) {
    // The temporary placement lasts only for this statement, which is enough because the
    // constructor copies its values into the bodies.
    RawScene raw(MakePlacement());
    for (int i = 0; i < kWarmSteps; ++i)
        raw.Step();
    for (auto _ : state)
        raw.Step();
}
BENCHMARK(BM_PhysicsRawStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PhysicsLayerStep(benchmark::State& state) {
    LayerScene layer(MakePlacement());
    for (int i = 0; i < kWarmSteps; ++i)
        layer.Step();
    for (auto _ : state)
        layer.Step();
}
BENCHMARK(BM_PhysicsLayerStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// ---- scrolling level blocks ----

constexpr int kBlocks = 4;
// Four blocks of 14 form a loop 56 units long.
constexpr float kBlockWidth = 14.f;
constexpr float kScrollPerStep = 0.16f;  // 8 units per second
constexpr int kShots = 6;

class ScrollScene {
  public:
    ScrollScene() {
        dr::World::Get().Reset();
        dr::Random::Seed(11);
        dr::GameObject* pool = dr::GameObject::Create("Pool");
        for (int b = 0; b < kBlocks; ++b) {
            dr::GameObject* block = dr::GameObject::Create("Block", &pool->transform());
            // The pool object stays at the origin, so local and world positions of a block agree.
            // The blocks start at 0, 14, 28 and 42.
            block->transform().localPosition({b * kBlockWidth, 0.f, 0.f});
            for (int i = 0; i < 12; ++i) {
                // The coins lie on a wave, x from -6 to 5 and y within 2 of the middle, inside the
                // block's half width of 7.
                dr::GameObject* coin = Child(*block, "Coin", {i - 6.f, 2.f * std::sin(i * 0.5f)});
                auto* circle = coin->AddComponent<dr::CircleCollider2D>();
                circle->radius = 0.23f;
                circle->isTrigger = true;
                counters_.push_back(coin->AddComponent<TriggerCounter>());
            }
            for (int i = 0; i < 3; ++i) {
                dr::GameObject* mine = Child(
                    *block, "Mine", {dr::Random::Range(-6.f, 6.f), dr::Random::Range(-3.f, 3.f)});
                auto* circle = mine->AddComponent<dr::CircleCollider2D>();
                circle->radius = 0.6f;
                circle->isTrigger = true;
            }
            dr::GameObject* zone = Child(*block, "TriggerEnemy", {4.f, 0.f});
            auto* box = zone->AddComponent<dr::BoxCollider2D>();
            box->size = {2.f, 8.f};
            box->isTrigger = true;
            // Only the root is kept: moving it carries the coins, mines and zone along, and the
            // layer has to notice that their colliders moved.
            blocks_.push_back(&block->transform());
        }
        dr::GameObject* sub = dr::GameObject::Create("Sub");
        sub->AddComponent<dr::BoxCollider2D>()->size = {2.f, 1.f};
        sub_ = sub->AddComponent<dr::Rigidbody2D>();
        sub_->gravityScale(0.f);
        counters_.push_back(sub->AddComponent<TriggerCounter>());
        for (int i = 0; i < kShots; ++i) {
            dr::GameObject* shot = dr::GameObject::Create("Shot");
            // Six shots 3 apart fill the 18 units they loop over, so the spacing stays even when
            // one jumps back.
            shot->transform().position({i * 3.f, 0.f, 0.f});
            shot->AddComponent<dr::BoxCollider2D>()->isTrigger = true;
            shot->AddComponent<dr::Rigidbody2D>()->bodyType(dr::RigidbodyType2D::Kinematic);
            shots_.push_back(&shot->transform());
        }
    }
    ~ScrollScene() { dr::World::Get().Reset(); }

    void Step() {
        ++steps_;
        for (dr::Transform* t : blocks_) {
            t->Translate({-kScrollPerStep, 0.f, 0.f});
            // A block more than two widths to the left jumps ahead by the whole loop: -27.9 moves
            // to -28.06 and then to 27.94. Adding the exact loop length keeps the blocks 14 apart.
            if (t->localPosition().x < -2.f * kBlockWidth)
                t->Translate({kBlocks * kBlockWidth, 0.f, 0.f});
        }
        // Shots are moved through their transforms although they have kinematic bodies, so the
        // layer must carry each move over to the body. A shot at 17.9 goes to 18.1 and returns to
        // 0.1.
        for (dr::Transform* t : shots_) {
            t->Translate({0.2f, 0.f, 0.f});
            if (t->position().x > 18.f) t->Translate({-18.f, 0.f, 0.f});
        }
        // Setting the velocity anew each step makes the submarine bob: one cycle takes about 126
        // steps and swings roughly 1.2 units either way. The x part is zero, so the level moves
        // past it.
        sub_->velocity({0.f, 3.f * std::cos(static_cast<float>(steps_) * 0.05f)});
        // Runs after all the moves, so this step already sees the new positions.
        dr::PhysicsSystem::Get().FixedStep(dr::Time::kFixedDelta);
    }

    long Stays() const { return TriggerCounter::Stays(counters_); }

  private:
    static dr::GameObject* Child(dr::GameObject& parent, const char* name, glm::vec2 at) {
        dr::GameObject* go = dr::GameObject::Create(name, &parent.transform());
        go->transform().localPosition(glm::vec3(at, 0.f));
        return go;
    }

    std::vector<dr::Transform*> blocks_, shots_;
    std::vector<TriggerCounter*> counters_;
    dr::Rigidbody2D* sub_ = nullptr;
    long steps_ = 0;
};

void BM_PhysicsScrollingBlocks(benchmark::State& state) {
    ScrollScene scene;
    // The warm-up scrolls 100 * 0.16 = 16 units, a little over one block's width, so a full
    // block's length of level has passed the submarine before counting starts.
    for (int i = 0; i < kWarmSteps; ++i)
        scene.Step();
    const long long allocsBefore = g_allocations.load();
    const long staysBefore = scene.Stays();
    for (auto _ : state)
        scene.Step();
    const long long allocs = g_allocations.load() - allocsBefore;
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(allocs) / n;
    state.counters["stays_per_step"] = static_cast<double>(scene.Stays() - staysBefore) / n;
}
BENCHMARK(BM_PhysicsScrollingBlocks)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

// The benchmarks here build their own scenes, so the library's stock main is enough. They run one
// after another in a single process and share the World and the random sequence, which is why each
// scene resets or seeds what it uses.
BENCHMARK_MAIN();

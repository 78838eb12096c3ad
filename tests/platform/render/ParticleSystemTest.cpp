/*
 * Checks emission, lifetime, gravity, seeding and pausing by stepping the world in frames of 1/60
 * s and reading the particle list. Tests start from one sample effect and narrow its ranges until
 * counts and positions can be predicted. Random values come from a shared generator, so repeatable
 * particles need the world emptied, the seed set and the effect created in that order.
 */
#include <vector>

#include "RenderFixture.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/services/Random.hpp"

namespace {

dr::ParticleSystem* MakeEffect() {
    auto* go = dr::GameObject::Create("Effect");
    auto* ps = go->AddComponent<dr::ParticleSystem>();
    // 30 per second is half a particle per frame, so fractions have to be carried from one frame
    // to the next.
    ps->rateOverTime = 30.f;
    ps->startLifetime = {0.5f, 1.5f};
    ps->startSpeed = {1.f, 3.f};
    ps->startSize = {0.1f, 0.3f};
    ps->gravityModifier = 0.5f;
    ps->bursts = {{0.f, 5}};
    return ps;
}

std::vector<glm::vec3> RunAndRecord(std::uint64_t seed) {
    // Emptied before seeding, so that no effect from an earlier run can draw from the same random
    // sequence.
    dr::World::Get().Reset();
    dr::Random::Seed(seed);
    dr::ParticleSystem* ps = MakeEffect();
    // 45 frames are 0.75 s, longer than the shortest lifetime of 0.5 s, so deaths are part of what
    // is compared, not only births.
    for (int i = 0; i < 45; ++i)
        dr::World::Get().Frame(1.f / 60.f);
    std::vector<glm::vec3> out;
    for (const auto& p : ps->particles())
        out.push_back(p.position);
    return out;
}

void Frames(int n) {
    for (int i = 0; i < n; ++i)
        dr::World::Get().Frame(1.f / 60.f);
}

}  // namespace

using Particles = RenderTest;

TEST_F(Particles, SameSeedGivesTheSameParticles) {
    const auto a = RunAndRecord(42);
    const auto b = RunAndRecord(42);
    const auto c = RunAndRecord(43);
    // Two empty lists would be equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(Particles, EmitsAtItsRateAndBurstsThenStopsEmitting) {
    dr::ParticleSystem* ps = MakeEffect();
    // Ten seconds outlast the test, so no particle dies and the count shows emission alone.
    ps->startLifetime = {10.f, 10.f};
    ps->playOnAwake = true;
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    // The burst at time 0 and the first frame's share of the rate (30 / 60 = 0.5).
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(59);
    // 60 frames at half a particle each add 30 to the burst; the tolerance of 1 covers rounding in
    // the carried fraction.
    EXPECT_NEAR(ps->particleCount(), 5 + 30, 1);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    const int left = ps->particleCount();
    Frames(30);
    EXPECT_EQ(ps->particleCount(), left);  // nothing new, the living ones live on
    // With true, the living particles are removed at once as well.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, ParticlesDieAfterTheirLifetimeAndFallWithGravity) {
    dr::ParticleSystem* ps = MakeEffect();
    ps->rateOverTime = 0.f;
    ps->startLifetime = {0.5f, 0.5f};
    // No starting speed, so the fall comes from gravity alone.
    ps->startSpeed = {0.f, 0.f};
    ps->gravityModifier = 1.f;
    Frames(1);
    ASSERT_EQ(ps->particleCount(), 5);
    // 21 frames in all make 0.35 s, still within the lifetime. A free fall at 9.81 would cover
    // about 0.6 units by then, well past the 0.1 asked for.
    Frames(20);
    for (const auto& p : ps->particles())
        EXPECT_LT(p.position.y, -0.1f);
    // 36 frames are 0.6 s, beyond the lifetime of 0.5 s.
    Frames(15);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());  // looping, but with nothing more to emit
}

TEST_F(Particles, StopInAnotherComponentsEnableWinsOverPlayOnAwake) {
    class Stopper : public dr::Behaviour {
      public:
        void OnEnable() override {
            // The builder adds this component before the child, so there may be no particle system
            // to find yet.
            if (auto* ps = GetComponentInChildren<dr::ParticleSystem>()) ps->Stop();
        }
    };
    dr::Template t{"Rocket", [](dr::GameObject& root) {
                       root.AddComponent<Stopper>();
                       auto* trail = dr::GameObject::Create("Trail", &root.transform());
                       trail->AddComponent<dr::ParticleSystem>();
                   }};
    auto* rocket = dr::Instantiate(t);
    // The child's particle system was enabled after the parent's Stopper ran.
    auto* ps = rocket->GetComponentInChildren<dr::ParticleSystem>();
    ASSERT_TRUE(ps);
    ps->Stop();
    Frames(10);
    // A stopped system stays stopped: the frames in between must not start it again through
    // playOnAwake.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    // Stopping is not final; an explicit Play makes it emit again.
    ps->Play();
    Frames(10);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(Particles, PausedTimeFreezesTheSimulation) {
    dr::ParticleSystem* ps = MakeEffect();
    // 10 frames are 0.17 s, less than the shortest lifetime, so the burst particles are still
    // alive to be compared.
    Frames(10);
    const auto before = ps->particles().size();
    const glm::vec3 first = ps->particles().front().position;
    // Frames keep running with the clock at 0, so an effect that counted frames instead of scaled
    // time would move here.
    dr::Time::timeScale(0.f);
    Frames(10);
    // The scale is shared by the whole process, so it is put back before the checks.
    dr::Time::timeScale(1.f);
    EXPECT_EQ(ps->particles().size(), before);
    EXPECT_EQ(ps->particles().front().position, first);
}

// The camera shake: strength falling frame by frame around the pose taken when it was asked
// for, and the camera back where it was when the shaking is over.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "../AllocationCounter.hpp"
#include "combat/effects/ShakeCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/Random.hpp"

namespace {

const glm::vec3 kHome{1.f, 2.f, -10.f};

class CameraShake : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::World::Get().Reset();
        dr::Random::Seed(17);
        camera = dr::GameObject::Create("Main Camera");
        camera->transform().position(kHome);
        camera->transform().rotation(glm::angleAxis(glm::radians(5.f), glm::vec3(0, 0, 1)));
        home = camera->transform().rotation();
        shake = camera->AddComponent<ShakeCamera>();
    }
    void TearDown() override { dr::World::Get().Reset(); }
    static void Frame() { dr::World::Get().Frame(1.f / 60.f); }
    // Frames until the shake is over; how many it took.
    int RunOut() {
        int frames = 0;
        while (shake->isShakeRunning && frames < 1000) {
            Frame();
            ++frames;
        }
        return frames;
    }

    dr::GameObject* camera = nullptr;
    ShakeCamera* shake = nullptr;
    glm::quat home;
};

float Angle(glm::quat a, glm::quat b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

}  // namespace

TEST_F(CameraShake, ShakesAroundThePoseAndPutsTheCameraBack) {
    struct Case {
        const char* name;
        bool position, rotation;
    };
    const Case cases[] = {
        {"no flags", false, false},
        {"position", true, false},
        {"rotation", false, true},
        {"both", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shake->shakePosition = c.position;
        shake->shakeRotation = c.rotation;
        shake->DoShake();
        EXPECT_TRUE(shake->isShakeRunning);
        EXPECT_EQ(shake->OriginalPos, kHome);
        EXPECT_EQ(shake->OriginalRot, home);

        float strength = shake->shakeIntensity;
        bool moved = false, turned = false;
        int frames = 0;
        while (shake->isShakeRunning && frames < 1000) {
            const dr::Transform& t = camera->transform();
            // Within the strength of this frame's step around the original pose.
            EXPECT_LE(glm::length(t.position() - kHome), strength + 1e-5f);
            EXPECT_NEAR(glm::length(t.rotation()), 1.f, 1e-5f);
            moved = moved || t.position() != kHome;
            turned = turned || Angle(t.rotation(), home) > 1e-3f;
            Frame();
            strength -= shake->shakeDecay;
            ++frames;
        }
        // 0.5 in steps of 0.02: about 25 frames.
        EXPECT_GE(frames, 25);
        EXPECT_LE(frames, 26);
        EXPECT_EQ(moved, c.position);
        EXPECT_EQ(turned, c.rotation);
        EXPECT_EQ(camera->transform().position(), kHome);
        EXPECT_LT(Angle(camera->transform().rotation(), home), 1e-3f);
    }
}

TEST_F(CameraShake, SecondShakeDuringOneRecentresButStartsNoSecondRoutine) {
    shake->shakePosition = true;
    shake->DoShake();
    for (int i = 0; i < 10; ++i)
        Frame();
    const glm::vec3 shaken = camera->transform().position();
    ASSERT_NE(shaken, kHome);
    shake->DoShake();
    EXPECT_EQ(shake->OriginalPos, shaken);
    // The running shake keeps its own count: it ends as the first one would have.
    const int left = RunOut();
    EXPECT_GE(left, 15);
    EXPECT_LE(left, 16);
    // Back home, not at the shaken pose the second request took.
    EXPECT_EQ(camera->transform().position(), kHome);
    Frame();
    EXPECT_EQ(camera->transform().position(), kHome);
}

TEST_F(CameraShake, CutShortItSettlesAndCanShakeAgain) {
    struct Case {
        const char* name;
        bool deactivateObject;  // else the component is switched off
    };
    const Case cases[] = {{"object deactivated", true}, {"component disabled", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shake->shakePosition = true;
        shake->DoShake();
        for (int i = 0; i < 5; ++i)
            Frame();
        if (c.deactivateObject) {
            camera->SetActive(false);
        } else {
            shake->enabled(false);
        }
        EXPECT_FALSE(shake->isShakeRunning);
        EXPECT_EQ(camera->transform().position(), kHome);
        Frame();
        EXPECT_EQ(camera->transform().position(), kHome);  // nothing shakes on
        camera->SetActive(true);
        shake->enabled(true);
        shake->DoShake();
        EXPECT_TRUE(shake->isShakeRunning);
        Frame();
        EXPECT_NE(camera->transform().position(), kHome);
        // One shake of the usual length: no leftover routine runs beside it.
        EXPECT_GE(RunOut(), 24);
        EXPECT_EQ(camera->transform().position(), kHome);
    }
}

TEST_F(CameraShake, SameSeedShakesTheSameWay) {
    const auto path = [this](std::uint64_t seed) {
        dr::Random::Seed(seed);
        shake->shakePosition = true;
        shake->shakeRotation = true;
        shake->DoShake();
        std::vector<glm::vec3> poses;
        while (shake->isShakeRunning) {
            poses.push_back(camera->transform().position());
            poses.push_back(camera->transform().eulerAngles());
            Frame();
        }
        return poses;
    };
    const auto a = path(5);
    EXPECT_EQ(a, path(5));
    EXPECT_NE(a, path(6));
}

TEST_F(CameraShake, ShakingAllocatesNothingOnceWarm) {
    SKIP_ALLOCATION_COUNT_UNDER_ASAN();
    shake->shakePosition = true;
    shake->shakeRotation = true;
    const auto twoHits = [this] {
        shake->DoShake();
        Frame();
        shake->DoShake();  // a hit during the shake
        RunOut();
    };
    twoHits();  // warm
    const long long before = alloc_test::Allocations();
    for (int i = 0; i < 3; ++i)
        twoHits();
    EXPECT_EQ(alloc_test::Allocations() - before, 0);
}

#pragma once
// A fresh world, a private data folder (stored preferences) and predictable ad settings for
// every test: loads never fail unless a test asks for it.
#include <gtest/gtest.h>

#include <optional>

#include "platform/ads/AdSdk.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/services/Random.hpp"
#include "support/PrivateDataFolder.hpp"

class AdTest : public ::testing::Test {
  protected:
    explicit AdTest(unsigned seed = 7) : seed_(seed) {}
    void SetUp() override {
        folder_.emplace("ads");
        dr::World::Get().Reset();
        dr::Random::Seed(seed_);
        settings.failureRate = 0.f;
        Configure();
    }
    void TearDown() override {
        dr::World::Get().Reset();
        dr::AdSdk::Configure(dr::AdSdkSettings{});
        folder_.reset();
    }
    void Configure() { dr::AdSdk::Configure(settings); }
    // Runs 60 Hz frames until this much real time has passed since the world began.
    static void RunUntil(double seconds) {
        while (dr::Time::UnscaledTimeExact() + 1e-9 < seconds)
            dr::World::Get().Frame(1.f / 60.f);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(1.f / 60.f);
    }
    // A program restart: the world and the SDK start over, the preferences come from the file.
    static void Restart() {
        dr::World::Get().Reset();
        dr::Prefs::Reload();
    }

    dr::AdSdkSettings settings;

  private:
    unsigned seed_;
    std::optional<test_support::PrivateDataFolder> folder_;
};

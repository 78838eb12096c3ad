#pragma once
// A fresh world, a private data folder (stored preferences) and predictable ad settings for
// every test: loads never fail unless a test asks for it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/ads/AdSdk.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/services/Random.hpp"

class AdTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedFolder_ = dr::Files::DataFolder();
        folder_ = std::filesystem::temp_directory_path() /
                  ("deeprun_ads_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        dr::Files::SetDataFolder(folder_.string());
        dr::Prefs::Reload();
        dr::World::Get().Reset();
        dr::Random::Seed(7);
        settings.failureRate = 0.f;
        dr::AdSdk::Configure(settings);
    }
    void TearDown() override {
        dr::World::Get().Reset();
        dr::AdSdk::Configure(dr::AdSdkSettings{});
        dr::Files::SetDataFolder(savedFolder_);
        dr::Prefs::Reload();
        std::filesystem::remove_all(folder_);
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
    std::string savedFolder_;
    std::filesystem::path folder_;
};

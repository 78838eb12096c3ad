/*
 * Supplies the fixture for the advert tests: setup isolates the stored state and fixes the random
 * seed, and teardown puts the process-wide settings back. Time moves only through RunUntil and
 * Frames, in steps of a sixtieth of a second. Client looks its component up on the manager's
 * object, so call it after StartAds.
 */
#pragma once
// A fresh world with a private data folder; the ad SDK answers the consent dialog by itself and
// its loads never fail unless a test asks for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ads/AdAdxClient.hpp"
#include "ads/AdMobManager.hpp"
#include "platform/ads/AdSdk.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/services/Random.hpp"

class AdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedFolder_ = dr::Files::DataFolder();
        // Named after the test, so that tests running side by side do not delete each other's
        // files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("deeprun_game_ads_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        dr::Files::SetDataFolder(folder_.string());
        // Must follow the change of folder, otherwise the values read from the previous folder
        // would stay in use.
        dr::Prefs::Reload();
        dr::World::Get().Reset();
        dr::Random::Seed(11);
        settings.failureRate = 0.f;
        Configure();
    }
    void TearDown() override {
        // The world goes first, while the settings and folder its objects were using are still in
        // place.
        dr::World::Get().Reset();
        // The SDK settings outlive the fixture, so the defaults are restored for whatever runs
        // next.
        dr::AdSdk::Configure(dr::AdSdkSettings{});
        dr::Files::SetDataFolder(savedFolder_);
        dr::Prefs::Reload();
        std::filesystem::remove_all(folder_);
    }
    void Configure() { dr::AdSdk::Configure(settings); }
    static void RunUntil(double seconds) {
        // The tiny allowance avoids one frame too many when the summed steps end just short of the
        // target through rounding.
        while (dr::Time::UnscaledTimeExact() + 1e-9 < seconds)
            dr::World::Get().Frame(1.f / 60.f);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(1.f / 60.f);
    }
    // The manager as the game controller starts it.
    static AdMobManager& StartAds() {
        AdMobManager& ads = AdMobManager::instance();
        ads.Init();
        return ads;
    }
    static AdAdxClient* Client() {
        return AdMobManager::instance().gameObject().GetComponent<AdAdxClient>();
    }

    // Changes have no effect until Configure hands them to the SDK.
    dr::AdSdkSettings settings;

  private:
    std::string savedFolder_;
    std::filesystem::path folder_;
};

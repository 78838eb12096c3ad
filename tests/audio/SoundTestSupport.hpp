/*
 * Gives sound tests a world they can empty, a private folder for preferences and a hand-built
 * manager. The base fixture handles world and folder; the derived one adds the manager, its
 * players and its clips. Build does not call Init, so a test can store preferences first and then
 * choose when they are read. After Relaunch the old manager is gone, and Build has to run before
 * sm_ or the player helpers are used again.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "audio/SoundManager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Prefs.hpp"
#include "support/PrivateDataFolder.hpp"

// An empty world and a private data folder, so stored preferences start absent.
class PrefsWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::World::Get().Reset();
        folder_.emplace("sound");
    }
    void TearDown() override {
        // The world is emptied before the folder is released, so objects being torn down still
        // find it.
        dr::World::Get().Reset();
        folder_.reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(1.f / 60.f);
    }
    // Closing and reopening the game: the preferences are read again from the file.
    static void Relaunch() {
        dr::World::Get().Reset();
        dr::Prefs::Reload();
    }
    // Optional, so that the folder's lifetime runs from SetUp to TearDown.
    std::optional<test_support::PrivateDataFolder> folder_;
};

// A sound manager in the scene with silent clips of known lengths and three looping players.
class SoundTest : public PrefsWorldTest {
  protected:
    void SetUp() override {
        PrefsWorldTest::SetUp();
        Build();
    }
    void Build() {
        auto* go = dr::GameObject::Create("SoundManager");
        sm_ = go->AddComponent<SoundManager>();
        auto player = [&](const char* name) {
            auto* p =
                dr::GameObject::Create(name, &go->transform())->AddComponent<dr::AudioSource>();
            // Players must not start by themselves, or isPlaying would say nothing about the
            // manager.
            p->playOnAwake = false;
            return p;
        };
        sm_->bgmAudio = player("Bgm");
        sm_->bgmAudio->music(true);
        sm_->oneShotAudio = player("OneShot");
        for (const char* n : {"Loop0", "Loop1", "Loop2"})
            sm_->loopEffectAudios.emplace_back(player(n));
        // The first element spells out the pair type; the braced ones after it take theirs from
        // it.
        for (const auto& [name, seconds] : {std::pair{"bgm", 60.f},
                                            {"menu", 30.f},
                                            {"explosion", 1.5f},
                                            {"click", 0.1f},
                                            {"engine", 2.f},
                                            {"alarm", 1.f},
                                            {"bubbles", 3.f},
                                            {"sonar", 4.f}}) {
            sm_->audioClips.push_back(dr::AudioClip::Silent(name, seconds));
        }
    }
    dr::AudioSource& Bgm() { return *sm_->bgmAudio.Get(); }
    dr::AudioSource& Loop(int i) { return *sm_->loopEffectAudios[i].Get(); }
    static const dr::AudioRecord& Rec() { return dr::AudioSystem::Recorded(); }

    SoundManager* sm_ = nullptr;
};

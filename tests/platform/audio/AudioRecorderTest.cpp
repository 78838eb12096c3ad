/*
 * Plays clips on an AudioSource, for the most part without a sound device, and checks the
 * bookkeeping that then keeps time: each frame of 1/60 second moves positions on, ends clips and
 * expires one-shots. The two are tracked apart, so isPlaying speaks for the main clip and
 * ActiveVoices for the one-shots. AudioSystem::Recorded counts plays by clip name until the world
 * is reset. The final test opens a device on SDL's dummy driver, closes it and falls back to the
 * bookkeeping.
 */
#include "AudioTestSupport.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/services/Log.hpp"

namespace {

class AudioRecorder : public AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        go_ = dr::GameObject::Create("Speaker");
        player_ = go_->AddComponent<dr::AudioSource>();
    }
    dr::GameObject* go_ = nullptr;
    dr::AudioSource* player_ = nullptr;
    // The frame counts in the tests rest on these lengths: 0.5 s is 30 frames and 1.5 s is 90.
    dr::AudioClipPtr half_ = dr::AudioClip::Silent("half", 0.5f);
    dr::AudioClipPtr boom_ = dr::AudioClip::Silent("explosion", 1.5f);
};

}  // namespace

TEST_F(AudioRecorder, HeadlessRunsNeverOpenTheDevice) {
    EXPECT_FALSE(dr::AudioSystem::DeviceOpen());
}

TEST_F(AudioRecorder, ANonLoopingClipStopsPlayingWhenItWouldEnd) {
    player_->clip(half_);
    player_->Play();
    EXPECT_TRUE(player_->isPlaying());
    // One frame short of the end: the position is 29/60, about 0.483 s, and the 30th frame stops
    // the clip.
    Frames(29);
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_NEAR(player_->time(), 29.f / 60.f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_EQ(dr::AudioSystem::Recorded().Plays("half"), 1);
}

TEST_F(AudioRecorder, ALoopingClipWrapsAndKeepsPlaying) {
    player_->clip(half_);
    player_->Play();
    player_->loop(true);  // set after Play, as the sound manager does
    // 45 frames are 0.75 s, so one wrap at 0.5 s leaves the position at 0.25 s. With looping off
    // again, the 15 frames left run the clip out.
    Frames(45);
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_NEAR(player_->time(), 0.25f, 1e-3f);
    player_->loop(false);
    Frames(15);
    EXPECT_FALSE(player_->isPlaying());
}

TEST_F(AudioRecorder, AudioKeepsRealTimeWhileTheGameClockStands) {
    player_->clip(half_);
    player_->Play();
    dr::Time::timeScale(0.f);
    // The clip's full 0.5 s in real time; on the game clock, scaled to zero, it would never end.
    Frames(30);
    EXPECT_FALSE(player_->isPlaying());
}

TEST_F(AudioRecorder, GlobalPauseFreezesPlayersAndOneShots) {
    player_->clip(half_);
    player_->Play();
    player_->PlayOneShot(boom_);
    Frames(10);
    dr::AudioListener::pause(true);
    EXPECT_TRUE(dr::AudioListener::pause());
    Frames(600);
    EXPECT_TRUE(player_->isPlaying());  // paused for everyone, not stopped
    EXPECT_NEAR(player_->time(), 10.f / 60.f, 1e-4f);
    EXPECT_EQ(dr::AudioSystem::ActiveVoices(), 1);
    dr::AudioListener::pause(false);
    // The 600 paused frames count for nothing. With the 10 before the pause, these 20 complete the
    // clip's 30 frames, while the one-shot has 60 of its 90 left.
    Frames(20);
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_EQ(dr::AudioSystem::ActiveVoices(), 1);
    Frames(60);
    EXPECT_EQ(dr::AudioSystem::ActiveVoices(), 0);
}

TEST_F(AudioRecorder, PauseHoldsThePositionUntilUnPause) {
    player_->clip(half_);
    player_->Play();
    Frames(6);
    player_->Pause();
    EXPECT_FALSE(player_->isPlaying());
    // Twice the clip's length, so a position that kept moving would show. Unlike the global pause,
    // Pause makes isPlaying false.
    Frames(60);
    player_->UnPause();
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_NEAR(player_->time(), 0.1f, 1e-4f);
    player_->Play();  // Play always starts over
    EXPECT_EQ(player_->time(), 0.f);
}

TEST_F(AudioRecorder, OneShotsOverlapAndAreCountedByName) {
    player_->clip(half_);
    player_->Play();
    player_->PlayOneShot(boom_, 0.5f);
    Frames(1);
    player_->PlayOneShot(boom_);
    EXPECT_TRUE(player_->isPlaying());  // one-shots never take the main clip's place
    EXPECT_EQ(dr::AudioSystem::ActiveVoices(), 2);
    const auto& rec = dr::AudioSystem::Recorded();
    EXPECT_EQ(rec.OneShots("explosion"), 2);
    EXPECT_EQ(rec.TotalOneShots(), 2);
    EXPECT_EQ(rec.lastOneShot, "explosion");
    // The second call gave no scale, so the default of 1 has replaced the 0.5 of the first.
    EXPECT_FLOAT_EQ(rec.lastVolumeScale, 1.f);
    // The first one-shot started one frame before the second, so at 1 + 89 = 90 frames it ends
    // while the other still has a frame to go.
    Frames(89);
    EXPECT_EQ(dr::AudioSystem::ActiveVoices(), 1);  // the first has rung out
    Frames(1);
    EXPECT_EQ(dr::AudioSystem::ActiveVoices(), 0);
    EXPECT_EQ(dr::AudioSystem::Recorded().OneShots("explosion"), 2);  // the record stays
}

TEST_F(AudioRecorder, ABurstBeyondTheVoiceLimitDropsTheOldest) {
    for (int i = 0; i < dr::AudioSystem::kMaxVoices + 5; ++i)
        player_->PlayOneShot(boom_);
    EXPECT_EQ(dr::AudioSystem::ActiveVoices(), dr::AudioSystem::kMaxVoices);
    // The record counts requests, not voices, so it includes the five that went over the limit.
    EXPECT_EQ(dr::AudioSystem::Recorded().OneShots("explosion"), dr::AudioSystem::kMaxVoices + 5);
}

TEST_F(AudioRecorder, StopEndsTheClipAndTheOneShots) {
    player_->clip(half_);
    player_->Play();
    player_->PlayOneShot(boom_);
    player_->Stop();
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_EQ(dr::AudioSystem::ActiveVoices(), 0);
}

TEST_F(AudioRecorder, ANewClipStopsTheOldOne) {
    player_->clip(half_);
    player_->Play();
    // Assigning a clip stops the player but does not start the new clip; that takes another Play.
    player_->clip(boom_);
    EXPECT_FALSE(player_->isPlaying());
    player_->clip(nullptr);
    player_->Play();  // nothing to play
    EXPECT_FALSE(player_->isPlaying());
}

TEST_F(AudioRecorder, InactiveOrDestroyedPlayersFallSilent) {
    player_->clip(half_);
    player_->Play();
    player_->PlayOneShot(boom_);
    go_->SetActive(false);
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_EQ(dr::AudioSystem::ActiveVoices(), 0);
    // Requests made while the object is inactive are neither played nor recorded, so the count
    // stays at the one from before.
    player_->Play();
    player_->PlayOneShot(boom_);
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_EQ(dr::AudioSystem::Recorded().OneShots("explosion"), 1);

    go_->SetActive(true);
    player_->PlayOneShot(boom_);
    dr::Destroy(go_);
    Frames(2);  // the voice's owner is gone; nothing dangles
    EXPECT_EQ(dr::AudioSystem::ActiveVoices(), 0);
}

TEST_F(AudioRecorder, TheRecordNamesTheMusicAndWhetherItPlays) {
    // For a player marked as music the record takes the clip's name as soon as it is assigned,
    // before Play. Resetting the world clears the name and the counts.
    player_->music(true);
    player_->clip(dr::AudioClip::Silent("bgm", 88.9f));
    EXPECT_EQ(dr::AudioSystem::Recorded().music, "bgm");
    EXPECT_FALSE(dr::AudioSystem::Recorded().musicPlaying);
    player_->Play();
    EXPECT_TRUE(dr::AudioSystem::Recorded().musicPlaying);
    dr::World::Get().Reset();
    EXPECT_EQ(dr::AudioSystem::Recorded().music, "");
    EXPECT_EQ(dr::AudioSystem::Recorded().Plays("bgm"), 0);
}

TEST_F(AudioRecorder, PlayOnAwakeStartsWhenEnabled) {
    auto* go = dr::GameObject::Create("Ambient");
    // Activation is what starts the sound, so the object stays inactive until the clip has been
    // assigned.
    go->SetActive(false);
    auto* ambient = go->AddComponent<dr::AudioSource>();
    ambient->clip(half_);
    go->SetActive(true);
    EXPECT_TRUE(ambient->isPlaying());
}

// SDL's dummy driver stands in for a sound card: the mixer path runs without making a sound.
TEST_F(AudioRecorder, TheDevicePlaysWhatTheRecorderTracksAndAFailedOpenFallsBackOnce) {
    // SDL picks its driver from the environment when audio starts up, so the variable must be set
    // before Open.
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    ASSERT_TRUE(dr::AudioSystem::Open());
    const auto path = WriteFile("tone.wav", MakeWav(44100, 1, 22050));
    auto clip = dr::AudioClip::FromFile(path);
    ASSERT_TRUE(clip);
    ASSERT_NE(clip->Chunk(), nullptr);
    player_->clip(clip);
    player_->music(true);
    player_->Play();
    player_->loop(true);
    player_->PlayOneShot(clip, 0.5f);
    Frames(1);
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_EQ(dr::AudioSystem::ActiveVoices(), 1);
    dr::AudioListener::pause(true);
    dr::AudioListener::pause(false);
    player_->Stop();
    dr::AudioSystem::Close();
    EXPECT_FALSE(dr::AudioSystem::DeviceOpen());
    EXPECT_EQ(clip->Chunk(), nullptr);  // decoded samples went with the device

    // An unknown driver makes both attempts below fail, and the single warning shows that the
    // second failure is silent.
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "no_such_driver", 1), 0);
    {
        dr::LogCapture log;
        EXPECT_FALSE(dr::AudioSystem::Open());
        EXPECT_FALSE(dr::AudioSystem::Open());
        EXPECT_EQ(log.CountContaining("Audio device could not be opened"), 1u);
        EXPECT_EQ(log.Count(dr::LogLevel::Warning), 1u);
    }
    // The environment outlives this test, so a usable driver name is put back. The device stays
    // closed, and the clip below ends by the frame count alone.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The game runs on, silently, with the recorder.
    player_->clip(half_);
    // The player was set to loop above; with that cleared, the clip ends on its 30th frame.
    player_->loop(false);
    player_->Play();
    Frames(30);
    EXPECT_FALSE(player_->isPlaying());
}

/*
 * Sets up the sound manager with the game's own clips and checks that each listed name loads with
 * a real length and that music and effects play. It needs the generated audio to be built, unlike
 * tests that use silent clips.
 */
#include "SoundTestSupport.hpp"
#include "audio/SoundSceneData.hpp"
#include "platform/services/Log.hpp"

using SoundSceneData = PrefsWorldTest;

TEST_F(SoundSceneData, TheManagerGetsEveryGameClipAndItsPlayers) {
    dr::LogCapture log;
    auto* sm = dr::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    SetupSoundManager(*sm);
    // A missing clip shows up as a warning, so this check comes first and its message says what to
    // build.
    EXPECT_EQ(log.Count(dr::LogLevel::Warning), 0u)
        << "the generated clips are missing: build the deeprun_audio_assets target";
    ASSERT_EQ(sm->audioClips.size(), kGameClipNames.size());
    for (std::string_view name : kGameClipNames) {
        auto clip = sm->GetClip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.f) << name;
    }
    // A known length catches a wrong or cut-off music file that would still load.
    EXPECT_NEAR(sm->GetClip("bgm")->length(), 88.9f, 0.1f);
    ASSERT_TRUE(sm->bgmAudio && sm->oneShotAudio);
    EXPECT_TRUE(sm->bgmAudio->music());
    EXPECT_EQ(sm->loopEffectAudios.size(), static_cast<std::size_t>(kLoopEffectPlayers));

    // Boot as the game does it: music starts, effects play, "explosion" twice is twice.
    sm->Init();
    sm->PlayBGM("bgm", true);
    sm->PlayOneShot("explosion", 1.f);
    sm->PlayOneShot("explosion", 1.f);
    // One second, which is shorter than an explosion, so both effects are still active below.
    Frames(60);
    const auto& rec = dr::AudioSystem::Recorded();
    EXPECT_EQ(rec.music, "bgm");
    EXPECT_TRUE(rec.musicPlaying);
    EXPECT_EQ(rec.OneShots("explosion"), 2);
    // The music is playing as well but is not counted among these voices.
    EXPECT_EQ(dr::AudioSystem::ActiveVoices(), 2);  // 1.5 s each, still ringing
}

/*
 * Drives the sound manager through its switches, volumes, clip lookup, one-shots, looping effects
 * and music, using the silent clips and players the fixture builds. A test acts on the manager and
 * then reads the players, the stored preferences or the audio system's record of what was asked to
 * play. Reopening the game takes Relaunch, Build and Init in that order: the first empties the
 * world, the second makes a new manager, and the third reads the preferences into it.
 */
#include <string>
#include <vector>

#include "SoundTestSupport.hpp"
#include "audio/ClickSound.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Random.hpp"

TEST_F(SoundTest, TheManagerInTheSceneIsTheSingleton) {
    dr::LogCapture log;
    EXPECT_EQ(&SoundManager::instance(), sm_);
    EXPECT_TRUE(log.Lines().empty());
}

// A missing key means on and stays missing; 1 means on. Other numbers mean off and are stored back
// as 0, so a stored 2 reads as off and leaves 0 behind.
TEST_F(SoundTest, InitReadsBothSwitchesAndRewritesOddValuesAsOff) {
    struct Case {
        std::optional<int> stored;
        bool on;
        std::optional<int> after;  // absent: no key written
    };
    for (const Case& c : {Case{std::nullopt, true, std::nullopt}, Case{1, true, 1},
                          Case{0, false, 0}, Case{2, false, 0}, Case{-1, false, 0}}) {
        // Each stored value is tried on one switch while the other has no key, which shows that
        // the two are read independently.
        for (std::string_view key : {SoundManager::BgmKey, SoundManager::SfxKey}) {
            // Without this the key written in the previous pass would still be there for the other
            // switch's check.
            dr::Prefs::DeleteAll();
            if (c.stored) dr::Prefs::SetInt(key, *c.stored);
            Relaunch();
            Build();
            SoundManager::instance().Init();
            const bool bgmCase = key == SoundManager::BgmKey;
            EXPECT_EQ(sm_->enableBgm(), bgmCase ? c.on : true)
                << key << " " << c.stored.value_or(99);
            EXPECT_EQ(sm_->enableSfx(), bgmCase ? true : c.on)
                << key << " " << c.stored.value_or(99);
            EXPECT_EQ(dr::Prefs::HasKey(key), c.after.has_value()) << key;
            if (c.after) {
                // The fallback 99 is no valid switch value, so a missing key cannot pass for a
                // stored 0 or 1.
                EXPECT_EQ(dr::Prefs::GetInt(key, 99), *c.after) << key;
            }
            // The other switch is never written when it reads as on.
            EXPECT_FALSE(dr::Prefs::HasKey(bgmCase ? SoundManager::SfxKey : SoundManager::BgmKey));
        }
    }
}

TEST_F(SoundTest, ClipsAreFoundIgnoringCase) {
    EXPECT_EQ(sm_->GetClip("BGM"), sm_->GetClip("bgm"));
    ASSERT_TRUE(sm_->GetClip("Explosion"));
    // The clip keeps its own lower-case name, whatever spelling was used to find it.
    EXPECT_EQ(sm_->GetClip("Explosion")->name(), "explosion");
    EXPECT_FALSE(sm_->GetClip("thunder"));
    EXPECT_FALSE(sm_->GetClip(""));
}

// Five requests give three plays: explosion twice, in either case, and click once. The unknown
// name and the null clip leave no trace in the record.
TEST_F(SoundTest, EveryOneShotIsRecordedAndUnknownNamesPlayNothing) {
    sm_->PlayOneShot("explosion", 1.f);
    sm_->PlayOneShot("EXPLOSION", 1.f);
    sm_->PlayOneShot("thunder", 1.f);
    sm_->PlayOneShot(dr::AudioClipPtr());
    sm_->PlayOneShot(sm_->GetClip("click"));
    EXPECT_EQ(Rec().OneShots("explosion"), 2);
    EXPECT_EQ(Rec().OneShots("click"), 1);
    EXPECT_EQ(Rec().TotalOneShots(), 3);
    EXPECT_EQ(dr::AudioSystem::ActiveVoices(), 3);  // overlapping, none cut
}

TEST_F(SoundTest, EffectsOffStopsEverythingAndSilencesLaterRequests) {
    sm_->PlayLoopEffect("engine");
    sm_->PlayOneShot("explosion", 1.f);
    sm_->EnableSfx(false);
    // Switching off empties the looping player as well as stopping it, so the effect does not come
    // back by itself when the switch is turned on again.
    EXPECT_FALSE(Loop(0).isPlaying());
    EXPECT_FALSE(Loop(0).clip());
    EXPECT_EQ(dr::AudioSystem::ActiveVoices(), 0);
    EXPECT_EQ(dr::Prefs::GetInt(SoundManager::SfxKey, 99), 0);

    sm_->PlayOneShot("explosion", 1.f);
    sm_->PlayOneShot(sm_->GetClip("click"));
    sm_->PlayLoopEffect("engine");
    // The one recorded play is the explosion from before the switch went off; muted requests are
    // not recorded.
    EXPECT_EQ(Rec().TotalOneShots(), 1);
    EXPECT_FALSE(Loop(0).clip());

    sm_->EnableSfx(true);
    EXPECT_EQ(dr::Prefs::GetInt(SoundManager::SfxKey, 99), 1);
    EXPECT_EQ(dr::AudioSystem::ActiveVoices(), 0);  // nothing plays retroactively
    sm_->PlayOneShot("explosion", 1.f);
    EXPECT_EQ(Rec().OneShots("explosion"), 2);
}

// The manager first looks for a player that already holds the clip and does nothing if there is
// one. Otherwise it takes the first player that is not playing, and drops the request when all are
// busy.
TEST_F(SoundTest, ALoopEffectIsAssignedOnceOnTheFirstFreePlayer) {
    sm_->PlayLoopEffect("engine");
    sm_->PlayLoopEffect("ENGINE");
    EXPECT_EQ(Loop(0).clip()->name(), "engine");
    EXPECT_TRUE(Loop(0).loop());
    EXPECT_FALSE(Loop(1).clip());
    // 300 frames at 60 Hz are 5 s, against the 2 s of the engine clip.
    Frames(300);  // longer than the clip: it loops
    EXPECT_TRUE(Loop(0).isPlaying());

    // A player that holds the name but stopped still counts as assigned.
    Loop(0).Stop();
    sm_->PlayLoopEffect("engine");
    EXPECT_FALSE(Loop(0).isPlaying());
    EXPECT_FALSE(Loop(1).clip());

    sm_->PlayLoopEffect("alarm");  // first not playing: player 0 again
    EXPECT_EQ(Loop(0).clip()->name(), "alarm");
    // Player 0 now plays the alarm, so the next two effects fill players 1 and 2.
    sm_->PlayLoopEffect("bubbles");
    sm_->PlayLoopEffect("sonar");
    EXPECT_EQ(Loop(1).clip()->name(), "bubbles");
    EXPECT_EQ(Loop(2).clip()->name(), "sonar");
    // The alarm replaced the engine clip on player 0, so no player holds this name any more and
    // the request needs a free one.
    sm_->PlayLoopEffect("engine");  // all busy
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(Loop(i).clip()->name(), "engine");

    sm_->StopLoopEffect("BUBBLES");
    EXPECT_FALSE(Loop(1).isPlaying());
    EXPECT_FALSE(Loop(1).clip());
    EXPECT_TRUE(Loop(2).isPlaying());
    // Stopping the bubbles freed player 1 while players 0 and 2 play on, so the engine lands in
    // the middle.
    sm_->PlayLoopEffect("engine");
    EXPECT_EQ(Loop(1).clip()->name(), "engine");

    sm_->StopAllEffect();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Loop(i).isPlaying());
        EXPECT_FALSE(Loop(i).clip());
    }
}

// With an empty list and null players each call must simply return; getting to the end without a
// crash is most of what is tested.
TEST_F(SoundTest, LoopEffectsWithoutPlayersDoNothing) {
    sm_->loopEffectAudios.clear();
    sm_->PlayLoopEffect("engine");
    sm_->StopLoopEffect("engine");
    sm_->StopAllEffect();
    sm_->oneShotAudio = nullptr;
    sm_->PlayOneShot("explosion", 1.f);
    sm_->bgmAudio = nullptr;
    sm_->PlayBGM("bgm", true);
    sm_->EnableBgm(true);
    sm_->StopBGM();
    EXPECT_EQ(Rec().TotalOneShots(), 0);
}

// Asking for the clip that is already playing is no restart, even in another spelling. After 120
// frames the position is still 2 s and only one play is recorded.
TEST_F(SoundTest, TheSameMusicAgainKeepsItsPosition) {
    sm_->PlayBGM("bgm", true);
    ASSERT_TRUE(Bgm().isPlaying());
    Frames(120);
    sm_->PlayBGM("BGM", true);
    EXPECT_NEAR(Bgm().time(), 2.f, 1e-3f);
    EXPECT_EQ(Rec().Plays("bgm"), 1);

    sm_->PlayBGM("menu", false);
    EXPECT_EQ(Bgm().clip()->name(), "menu");
    EXPECT_TRUE(Bgm().isPlaying());
    // No frame has run since the change of clip, so the new music stands exactly at its start.
    EXPECT_EQ(Bgm().time(), 0.f);
    EXPECT_FALSE(Bgm().loop());
    EXPECT_EQ(Rec().music, "menu");

    sm_->PlayBGM("thunder", true);  // an unknown name leaves the player empty
    EXPECT_FALSE(Bgm().clip());
    EXPECT_FALSE(Bgm().isPlaying());
}

TEST_F(SoundTest, MusicOffAtBootAssignsButDoesNotStart) {
    // Stored before Init, which is where the manager picks the switch up; the fixture does not
    // call Init itself.
    dr::Prefs::SetInt(SoundManager::BgmKey, 0);
    sm_->Init();
    sm_->PlayBGM("bgm", true);
    EXPECT_EQ(Bgm().clip()->name(), "bgm");
    EXPECT_TRUE(Bgm().loop());
    EXPECT_FALSE(Bgm().isPlaying());
    // The record names the requested music even while it is silent; musicPlaying tells the two
    // states apart.
    EXPECT_EQ(Rec().music, "bgm");
    EXPECT_FALSE(Rec().musicPlaying);

    sm_->EnableBgm(true);
    EXPECT_TRUE(Bgm().isPlaying());
    EXPECT_EQ(dr::Prefs::GetInt(SoundManager::BgmKey, 99), 1);
    Frames(60);
    sm_->EnableBgm(true);  // already on: the music is not restarted
    // 60 frames make 1 s; a restart by the second call would have put this back to 0.
    EXPECT_NEAR(Bgm().time(), 1.f, 1e-3f);

    sm_->EnableBgm(false);
    EXPECT_FALSE(Bgm().isPlaying());
    EXPECT_EQ(dr::Prefs::GetInt(SoundManager::BgmKey, 99), 0);
    sm_->PlayBGM("menu", true);  // still assigned while off
    EXPECT_EQ(Bgm().clip()->name(), "menu");
    EXPECT_FALSE(Bgm().isPlaying());
}

TEST_F(SoundTest, SwitchesSurviveARelaunch) {
    sm_->Init();
    sm_->EnableBgm(false);
    sm_->EnableSfx(false);
    // From here until Build assigns a new manager, sm_ points at one that belonged to the emptied
    // world.
    Relaunch();
    Build();
    SoundManager::instance().Init();
    EXPECT_FALSE(sm_->enableBgm());
    EXPECT_FALSE(sm_->enableSfx());
}

TEST_F(SoundTest, RandomPicksCanDrawEveryNameAndIgnoreAnEmptyList) {
    // A fixed seed makes the 200 draws repeatable, so the test cannot fail by chance on one run
    // and pass on the next.
    dr::Random::Seed(7);
    const std::vector<std::string> names = {"explosion", "click"};
    for (int i = 0; i < 200; ++i)
        sm_->PlayOneShotRandom(names);
    EXPECT_GT(Rec().OneShots("explosion"), 0);
    EXPECT_GT(Rec().OneShots("click"), 0);
    // Each draw plays exactly one clip, so the total equals the number of calls.
    EXPECT_EQ(Rec().TotalOneShots(), 200);

    sm_->PlayOneShotRandom({});
    sm_->PlayBGMRandom({}, true);
    EXPECT_EQ(Rec().TotalOneShots(), 200);
    EXPECT_FALSE(Bgm().clip());

    const std::vector<std::string> one = {"Menu"};
    // The list says "Menu" and the clip is "menu"; the second call below must still see them as
    // the same music and leave it at 0.5 s after 30 frames.
    sm_->PlayBGMRandom(one, true);
    EXPECT_EQ(Bgm().clip()->name(), "menu");
    Frames(30);
    sm_->PlayBGMRandom(one, true);  // the drawn clip's own name matches: position kept
    EXPECT_NEAR(Bgm().time(), 0.5f, 1e-3f);
}

TEST_F(SoundTest, ClickSoundPlaysItsClipThroughTheManager) {
    auto* button = dr::GameObject::Create("Button")->AddComponent<ClickSound>();
    // A button without a clip must stay quiet rather than fail.
    button->PlaySound();  // no clip: nothing
    button->Sound = sm_->GetClip("click");
    dr::PointerEventData click;
    button->OnPointerClick(click);
    EXPECT_EQ(Rec().OneShots("click"), 1);
    sm_->EnableSfx(false);
    // The button goes through the manager, so the effects switch mutes it too and the count stays
    // at 1.
    button->PlaySound();
    EXPECT_EQ(Rec().OneShots("click"), 1);
}

namespace {

// Volumes: stored in percent beside the switches, applied to every player, kept over a
// relaunch; a switch still mutes without losing the volume.
TEST_F(SoundTest, VolumesAreStoredAppliedToEveryPlayerAndSurviveARelaunch) {
    sm_->Init();
    // Volumes without a stored key read as 100 percent, a gain of 1.
    EXPECT_EQ(sm_->bgmVolume(), 100);
    EXPECT_EQ(sm_->sfxVolume(), 100);
    EXPECT_FLOAT_EQ(Bgm().volume(), 1.f);
    EXPECT_FALSE(dr::Prefs::HasKey(SoundManager::BgmVolumeKey)) << "Init writes nothing";

    sm_->SetBgmVolume(50);
    sm_->SetSfxVolume(30);
    EXPECT_FLOAT_EQ(Bgm().volume(), SoundManager::Gain(50));
    EXPECT_FLOAT_EQ(sm_->oneShotAudio->volume(), SoundManager::Gain(30));
    // The effects volume reaches the one-shot player and the looping ones; the last looping player
    // stands for the rest.
    EXPECT_FLOAT_EQ(Loop(2).volume(), SoundManager::Gain(30));
    EXPECT_EQ(dr::Prefs::GetInt(SoundManager::BgmVolumeKey), 50);

    // A drag shows the volume at once and stores it when let go.
    sm_->SetSfxVolume(70, /*store=*/false);
    EXPECT_FLOAT_EQ(sm_->oneShotAudio->volume(), SoundManager::Gain(70));
    // The players already use 70 while the preference still says 30. The plain call that follows
    // stores 70, the value expected after the relaunch.
    EXPECT_EQ(dr::Prefs::GetInt(SoundManager::SfxVolumeKey), 30);
    sm_->SetSfxVolume(70);

    // Music is off across the relaunch to show that its volume is kept and applied even while
    // muted.
    sm_->EnableBgm(false);
    Relaunch();
    Build();
    sm_->Init();
    EXPECT_EQ(sm_->bgmVolume(), 50);
    EXPECT_EQ(sm_->sfxVolume(), 70);
    EXPECT_FLOAT_EQ(Bgm().volume(), SoundManager::Gain(50));
    EXPECT_FALSE(sm_->enableBgm());
    sm_->EnableBgm(true);
    EXPECT_EQ(sm_->bgmVolume(), 50) << "the switch does not touch the volume";
}

TEST_F(SoundTest, VolumesOutOfRangeAreClampedAndTheCurveRunsFromSilenceToFull) {
    dr::Prefs::SetInt(SoundManager::BgmVolumeKey, 250);
    dr::Prefs::SetInt(SoundManager::SfxVolumeKey, -4);
    sm_->Init();
    // Stored values are clamped on reading: 250 becomes 100 and -4 becomes 0. The setter clamps as
    // well, turning 101 into 100.
    EXPECT_EQ(sm_->bgmVolume(), 100);
    EXPECT_EQ(sm_->sfxVolume(), 0);
    sm_->SetBgmVolume(101);
    EXPECT_EQ(sm_->bgmVolume(), 100);
    EXPECT_FLOAT_EQ(SoundManager::Gain(0), 0.f);
    EXPECT_FLOAT_EQ(SoundManager::Gain(100), 1.f);
    // Half the percentage gives a quarter of the gain, so the curve is not a straight line between
    // its ends.
    EXPECT_FLOAT_EQ(SoundManager::Gain(50), 0.25f);
    EXPECT_LT(SoundManager::Gain(10), SoundManager::Gain(11));
}

}  // namespace
